#include "gameplay/MovementBehavior.h"

#include "gameplay/CharacterRequests.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/InfoPrinter.h"
#include "physics/OBB.h"

MovementBehavior::MovementBehavior()
{
    label = "MovementBehavior";
}

OBB* MovementBehavior::FindOwnerOBB() const
{
    return owner ? owner->colliders.Find<OBB>() : nullptr;
}

SkinnedMesh* MovementBehavior::Animator()
{
    Renderable* renderable = owner ? owner->renderable.Get() : nullptr;
    if (!renderable) return nullptr;
    if (renderable->mesh && renderable->mesh->meshType == MESH_SKINNED) return renderable->GetSkinnedMesh();
    if (!reportedNoSkin) renderable->GetSkinnedMesh(); // shows the message
    reportedNoSkin = true;
    return nullptr;
}

void MovementBehavior::PlayIdleAnimation(bool carrying, float speed)
{
    SkinnedMesh* mesh = Animator();
    if (!mesh || !mesh->controller || mesh->playMode == PLAY_ONCE) return;
    mesh->PlayAnimation(carrying ? "Player_LiftIdle" : "Player_Idle", speed, 0.5f, 0.5f, 0.5f);
}

bool MovementBehavior::Carries(const ILiftRequests* lift)
{
    return lift && lift->IsCarrying();
}

void MovementBehavior::CopyBaseTo(MovementBehavior& copy) const
{
    copy.Component::active = Component::active;
}

void MovementBehavior::PrintHeader() const
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoText(label + " : " + TypeName(), true);
    printer.AddInfoText("=============================", true);
}
