/*
 * Turns the left and right requests into velocity, facing and animation. Update picks one
 * direction a frame, lets ApplyRun speed the body up and TurnToward step the yaw. The trigger
 * callback sets pushing, which ApplyRun reads so that walking does not replace the push animation.
 * Requests stay on until their setter is called with false, so whoever sets one must also withdraw
 * it.
 */
#include "gameplay/Run.h"

#include "audio/SoundSystem.h"
#include "core/StateDump.h"
#include "gameplay/Floating.h"
#include "gameplay/Throw.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <cmath>

namespace
{
// Finds the marker by its name, so the Pushable header is not needed here. A null shape or one
// without an owner counts as not pushable.
bool HasPushable(const Collision* shape)
{
    return shape && shape->owner && shape->owner->behaviours.FindBase("Pushable");
}
} // namespace

const PropertyTable<Run>& Run::Properties()
{
    static const PropertyTable<Run> table{"Run",
                                          {
                                              prop::Float("MoveForce", "force", &Run::moveForce),
                                          }};
    return table;
}

void Run::Initialize()
{
    floating = Sibling<Floating>();
    transform = owner ? owner->transform.Get() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    obb = FindOwnerOBB();
    lift = Sibling<ILiftRequests>();
    pushedCollider = nullptr;
    facing = FACING_RIGHT;
}

void Run::Update()
{
    // A crate come down on the head goes off the back as the character sets off.
    if (moveLeft || moveRight)
        if (RigidBody* load = LoadOnHead()) TipOff(load, moveLeft ? 1.0f : -1.0f, Throw::tipOffRise);
    // Left wins when both are held.
    if (moveLeft)
    {
        direction = D3DXVECTOR3(-1.0f, 0.0f, 0.0f);
        ApplyRun(moveForce, -1.0f, 0.0f, 0.0f);
        facing = FACING_LEFT;
        TurnToward(FACING_LEFT);
        return;
    }
    if (moveRight)
    {
        direction = D3DXVECTOR3(1.0f, 0.0f, 0.0f);
        ApplyRun(moveForce, 1.0f, 0.0f, 0.0f);
        facing = FACING_RIGHT;
    }
    // Shared by running right and standing still: a turn takes several frames and has to go on
    // after the key is let go.
    TurnToward(facing);
}

void Run::ApplyRun(float force, float dx, float dy, float dz)
{
    if (!obb) return;
    const D3DXVECTOR3 increment(force * dx, force * dy, force * dz);

    if (SkinnedMesh* mesh = Animator())
    {
        // The carrying walk needs a Floating that is switched off. A loaded character that floats,
        // or has no Floating, goes on to the test for walking and running, which asks for ground
        // below.
        if (Carries(lift) && floating && !floating->floating)
            mesh->ForceAnimation("Player_LiftWalk", 1.0f, 0.5f, 0.5f, 0.5f);
        else if (!pushing && obb->FindContactBelow() && rigidBody)
            mesh->PlayAnimation(std::fabs(rigidBody->linearVelocity.x) <= walkAnimationSpeed ? "Player_Walk"
                                                                                             : "Player_Run",
                                1.0f, 0.5f, 0.5f, 0.5f);
    }

    if (!rigidBody) return;
    // Per frame, not per second; a change of direction always gets through.
    if (std::fabs(rigidBody->linearVelocity.x) >= runSpeedCap && increment == lastIncrement) return;
    // The cap is tested before adding, so the speed can pass it by less than one increment: at 68
    // with a force of 5 the body reaches 73, and the next equal increment is refused. Turning
    // round gives a different increment, which is let through and brings 73 down to 68.
    lastIncrement = increment;
    rigidBody->linearVelocity += increment;
}

void Run::TurnToward(std::int32_t towards)
{
    if (!transform) return;
    const float angle = transform->angleY;
    switch (towards)
    {
    case FACING_LEFT: // target 90
        // Coming from 270, the yaw drops by 25 a call to 95 and then 70, and the following call
        // sets it to exactly 90. Yaws from 0 to 90 are set at once, so the turn cannot swing back
        // and forth about its target.
        if (angle > 90.0f && angle <= 270.0f)
            transform->RotateY(-25.0f);
        else if (angle <= 90.0f)
            transform->SetRotationY(90.0f);
        else
            transform->RotateY(25.0f);
        break;
    case FACING_RIGHT: // target 270
        // From 90 the yaw goes down past 0, the same sense of turning as from right to left. Yaws
        // from 240 to 270 are set straight to 270, so 215 steps to 240 and the next call finishes
        // the turn.
        if (angle <= 90.0f || angle > 270.0f)
            transform->RotateY(-25.0f);
        else if (angle < 240.0f)
            transform->RotateY(25.0f);
        else
            transform->SetRotationY(270.0f);
        break;
    case FACING_FRONT: // target 0
        if (angle >= 270.0f)
        {
            transform->RotateY(10.0f);
            if (transform->angleY > 0.0f) transform->SetRotationY(0.0f);
        }
        else if (angle > 0.0f && angle <= 90.0f)
        {
            transform->RotateY(-10.0f);
            if (transform->angleY > 360.0f) transform->SetRotationY(0.0f);
        }
        break;
    default:
        break;
    }
}

void Run::OnTriggerStay(Collision* other)
{
    // Pushing has to be earned again on each call: it is dropped first, and an early return leaves
    // it off.
    pushing = false;
    // A character standing on the block is in contact with it too, so the block is asked whether
    // this collider is the one above it.
    if (!HasPushable(other) || !obb || other->FindContactAbove() == obb) return;
    if (!lift || lift->IsCarrying()) return;
    // Being within the trigger is not enough; a pushable block has to touch the collider on its
    // left or right.
    if (!HasPushable(obb->FindContactLeft()) && !HasPushable(obb->FindContactRight())) return;
    if (!moveLeft && !moveRight) return;
    PlayEffect("Push");
    if (SkinnedMesh* mesh = Animator()) mesh->PlayAnimation("Player_Push", 1.0f, 0.5f, 0.5f, 0.5f);
    pushing = true;
    pushedCollider = other;
}

void Run::OnCollisionExit(Collision* other)
{
    // Leaving some other shape, such as the floor, does not end the push.
    if (other == pushedCollider) pushing = false;
}

void Run::PrintDebugInfo()
{
    PrintHeader();
    IInfoPrinter& printer = InfoPrinter();
    Properties().Print(*this, printer);
    printer.AddInfoInt("Facing    : ", facing, true);
    printer.AddInfoBool("Pushing   : ", pushing, true);
}

Component* Run::Clone(GameObject* newOwner)
{
    (void)newOwner;
    Run* copy = NewCopy<Run>();
    if (!copy) return nullptr;
    Properties().Copy(*this, *copy);
    // facing and direction are not in the property table, so they are copied by hand. The requests
    // and the pushing state are not copied.
    copy->facing = facing;
    copy->direction = direction;
    return copy;
}

void Run::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Run");
    json.Field("facing", static_cast<int>(facing));
    json.Field("moveLeft", moveLeft);
    json.Field("moveRight", moveRight);
    json.Field("pushing", pushing);
    json.Vec3("direction", direction.x, direction.y, direction.z);
    json.EndObject();
}
