/*
 * Gives derived behaviours a shared way to reach the owner's box and skinned mesh, play the idle
 * loop, and find and shed a body resting on the head. The lookups run afresh on every call instead
 * of being cached, and they yield nullptr when a link is missing, so callers must test the result.
 * The only state kept here is the flag that limits the missing-skin message to one showing.
 */
#include "gameplay/MovementBehavior.h"

#include "gameplay/AbleToPickUp.h"
#include "gameplay/CharacterRequests.h"
#include "gameplay/Throw.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/InfoPrinter.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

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
    // The mesh type is tested first, so a renderable with another kind of mesh reaches
    // GetSkinnedMesh() only once, for its message.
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

RigidBody* MovementBehavior::LoadOnHead() const
{
    const OBB* obb = FindOwnerOBB();
    const Collision* above = obb ? obb->FindContactAbove() : nullptr;
    // The contact has to be mutual: the thing above must also name this box as what it rests on. A
    // box was found through owner, so owner is not null from here on.
    if (!above || !above->owner || above->owner == owner || above->FindContactBelow() != obb) return nullptr;
    // What the owner lifts is its own business.
    if (const Throw* lifter = owner->GetComponent<Throw>(); lifter && lifter->carriedObject == above->owner)
        return nullptr;
    RigidBody* body = above->owner->rigidBody;
    // An inverse mass of zero stands for an immovable body, which no velocity could tip off.
    if (!body || body->kinematic || body->characterController || body->inverseMass <= 0.0f) return nullptr;
    const bool loose =
        above->owner->GetComponent<AbleToPickUp>() || above->owner->behaviours.FindBase("Pushable");
    return loose ? body : nullptr;
}

// Replaces the load's whole velocity, so its falling speed is lost too; load must not be null.
void MovementBehavior::TipOff(RigidBody* load, float side, float rise)
{
    load->linearVelocity = D3DXVECTOR3(side * Throw::tipOffSpeed, rise, 0.0f);
    load->Wake();
}

void MovementBehavior::CopyBaseTo(MovementBehavior& copy) const
{
    // Only the update flag travels here; a derived Clone has to copy its own properties.
    copy.Component::active = Component::active;
}

void MovementBehavior::PrintHeader() const
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoText(label + " : " + TypeName(), true);
    printer.AddInfoText("=============================", true);
}
