/*
 * Drives a body at a set velocity by writing it afresh every frame, and turns it by flipping the
 * sign of movementForce, which therefore holds the current direction as well as the speed. With
 * the distance bound on, Update does the turning; with it off, OnCollisionEnter does. Initialize
 * has to run first, since it finds the siblings and the parent's switch and records the origin
 * that the bound is measured from.
 */
#include "gameplay/MovingPlatform.h"

#include "core/StateDump.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/Switch.h"
#include "objects/GameObject.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

const PropertyTable<MovingPlatform>& MovingPlatform::Properties()
{
    static const PropertyTable<MovingPlatform> table{
        "MovingPlatform",
        {
            prop::Vector("MovementForce", &MovingPlatform::movementForce),
            prop::Int("MoveByDistance", "value", &MovingPlatform::moveByDistance),
            prop::Vector("Distance", &MovingPlatform::distance),
        }};
    return table;
}

void MovingPlatform::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
    // The swing is centred on wherever the object stands at this moment.
    if (transform) origin = transform->position;
    platformSwitch = Switch::OfParent(owner);
    reversedX = sideKickDone = false;
}

bool MovingPlatform::Moving() const
{
    return !platformSwitch || platformSwitch->activated;
}

// An axis turns only while the platform is past the limit and still heading outwards. With
// origin.x 100, distance.x 50 and a force of 20, passing 150 makes the force -20; the next frame
// may still be past 150, but the sign test keeps it from flipping back. The two axes turn
// independently.
void MovingPlatform::KeepWithinDistance()
{
    if (!transform) return;
    const D3DXVECTOR3& p = transform->position;
    if ((p.x > origin.x + distance.x && movementForce.x > 0.0f) ||
        (p.x < origin.x - distance.x && movementForce.x < 0.0f))
    {
        movementForce.x = -movementForce.x;
        reversedX = true;
    }
    if ((p.y > origin.y + distance.y && movementForce.y > 0.0f) ||
        (p.y < origin.y - distance.y && movementForce.y < 0.0f))
        movementForce.y = -movementForce.y;
}

// sideKickDone is a latch: while a side contact lasts it stays set, so riders get one kick and not
// one per frame. It is released once neither side touches anything.
void MovingPlatform::KickRiders()
{
    if (!obb) return;
    const bool side = obb->FindContactLeft() || obb->FindContactRight();
    if (!sideKickDone)
    {
        // Once as a side contact begins and once on each turn of the swing, so riders keep up.
        if (side || reversedX)
            for (const ContactEntry& rider : obb->restingObjects)
                if (RigidBody* body = rider.other ? rider.other->rigidBody : nullptr)
                    body->linearVelocity += riderKick * movementForce;
        sideKickDone = true;
    }
    else if (!side)
    {
        sideKickDone = false;
        reversedX = false;
    }
}

void MovingPlatform::Update()
{
    // The bound comes before the drive, so a turn reaches the body in the same frame.
    if (BoundByDistance()) KeepWithinDistance();

    if (platformSwitch) switchState = platformSwitch->activated;
    if (rigidBody)
    {
        // A switched-off platform is held at zero velocity, yet movementForce keeps its direction
        // for when it starts again.
        rigidBody->linearVelocity = Moving() ? movementForce : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        rigidBody->Wake();
    }

    KickRiders();
}

void MovingPlatform::OnCollisionEnter(Collision* other)
{
    if (BoundByDistance() || !obb || !other) return;
    // Only side contacts turn it; something landing on top does not.
    if (other != obb->FindContactRight() && other != obb->FindContactLeft()) return;
    // Bounces back from what it runs into, but never from a character it pushes along.
    if (other->owner && other->owner->GetComponent<PlayerInput>()) return;
    // All axes flip together, so a diagonal mover goes back the way it came.
    movementForce = -movementForce;
}

void MovingPlatform::DumpFields(JsonWriter& json) const
{
    json.BeginObject("MovingPlatform");
    // Worked out at the time of the dump, whereas switchState is the copy taken in the last
    // Update.
    json.Field("moving", Moving());
    json.Vec3("movementForce", movementForce.x, movementForce.y, movementForce.z);
    json.Field("moveByDistance", static_cast<int>(moveByDistance));
    json.Vec3("distance", distance.x, distance.y, distance.z);
    json.Vec3("origin", origin.x, origin.y, origin.z);
    json.Field("switchState", switchState);
    json.Field("reversedX", reversedX);
    json.Field("sideKickDone", sideKickDone);
    json.EndObject();
}
