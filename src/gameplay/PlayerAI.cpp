/*
 * Makes the owner a springboard for its partner: when the character with player number 0 comes
 * down on top of its box, that character is thrown upwards and the owner is squashed. Initialize
 * looks up the transform and the box that the collision handler depends on. The squash lives in
 * the transform's scale.y, which the handler lowers and Update raises again frame by frame until
 * it is back at 1.
 */
#include "gameplay/PlayerAI.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/PlayerIdentifier.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <algorithm>

const PropertyTable<PlayerAI>& PlayerAI::Properties()
{
    static const PropertyTable<PlayerAI> table{"PlayerAI",
                                               {
                                                   prop::Float("SpringJump", "value", &PlayerAI::springJump),
                                               }};
    return table;
}

void PlayerAI::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    obb = FindOwnerOBB();
    if (transform)
    {
        // The owner starts turned a quarter circle about the vertical axis and without leftover
        // velocity.
        transform->SetRotationY(90.0f);
        transform->velocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    }
    idleRequested = false;
    if (SkinnedMesh* mesh = Animator()) mesh->PlayAnimation("Player_Idle", 0.8f, 0.5f, 0.5f, 0.5f);
}

void PlayerAI::Update()
{
    // Recovering from the squash; stops at full height.
    if (transform && transform->scale.y < 1.0f)
        transform->scale.y =
            std::min(1.0f, transform->scale.y + recoveryRate * static_cast<float>(frameTime));
    if (idleRequested)
        if (SkinnedMesh* mesh = Animator()) mesh->PlayAnimation("Player_Idle", 1.0f, 0.5f, 0.5f, 0.5f);
}

void PlayerAI::OnCollisionEnter(Collision* other)
{
    GameObject* partner = other ? other->owner : nullptr;
    const PlayerIdentifier* identifier = partner ? partner->GetComponent<PlayerIdentifier>() : nullptr;
    // Being the box's contact above is what separates a landing from a bump at the side, which
    // must not launch anyone.
    if (!identifier || identifier->playerNumber != 0 || !obb || obb->FindContactAbove() != other) return;

    if (RigidBody* body = partner->rigidBody)
    {
        // The fall is cancelled before the jump is added, so the launch speed does not depend on
        // the height of the drop: landing at -300 gives 0 first, then exactly springJump. A
        // partner already rising at 0.1 or more gets no boost.
        if (body->linearVelocity.y < 0.0f)
            body->linearVelocity += D3DXVECTOR3(0.0f, -body->linearVelocity.y, 0.0f);
        if (body->linearVelocity.y < 0.1f) body->linearVelocity += D3DXVECTOR3(0.0f, springJump, 0.0f);
    }
    if (Renderable* renderable = partner->renderable)
        if (renderable->mesh && renderable->mesh->meshType == MESH_SKINNED)
            renderable->GetSkinnedMesh()->PlayAnimationOnce("Player_SpringUp", 1.0f, 0.1f, 0.1f, 0.5f);
    PlayEffect("SpringUp");
    // Below half height no further squash is applied, so repeated landings cannot keep flattening
    // the owner.
    if (transform && transform->scale.y >= 0.5f)
        transform->scale.y -= squashRate * static_cast<float>(frameTime);
}

void PlayerAI::PrintDebugInfo()
{
    PrintHeader();
    IInfoPrinter& printer = InfoPrinter();
    Properties().Print(*this, printer);
    printer.AddInfoBool("Idle       : ", idleRequested, true);
}

void PlayerAI::DumpFields(JsonWriter& json) const
{
    json.BeginObject("PlayerAI");
    json.Field("idleRequested", idleRequested);
    // Without a transform the dump reports full height.
    json.Field("scaleY", static_cast<double>(transform ? transform->scale.y : 1.0f));
    json.EndObject();
}
