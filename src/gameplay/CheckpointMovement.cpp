/*
 * Pushes a rigid body back and forth by adding forces each frame while the parent's switch is on.
 * Initialize records the start and which side of the line from the origin to the end point the
 * body is on; Update recomputes that side from the sign of a dot product, and a change of side
 * calls Reverse. Reverse swaps the end points, flips the force and sets up the side test for the
 * way back.
 */
#include "gameplay/CheckpointMovement.h"

#include "core/StateDump.h"
#include "gameplay/Switch.h"
#include "objects/GameObject.h"
#include "physics/RigidBody.h"

#include <cstdio>

namespace
{
D3DXVECTOR2 Normalised2D(float x, float y)
{
    const D3DXVECTOR2 v(x, y);
    D3DXVECTOR2 out;
    D3DXVec2Normalize(&out, &v);
    return out;
}
D3DXVECTOR2 Across(const D3DXVECTOR3& end)
{
    // A quarter turn of the end point: (10, 0) gives (0, 1), so positions above that line have a
    // positive dot and those below it a negative one.
    return Normalised2D(-end.y, end.x);
}
} // namespace

const PropertyTable<CheckpointMovement>& CheckpointMovement::Properties()
{
    static const PropertyTable<CheckpointMovement> table{
        "CheckpointMovement",
        {
            prop::Vector("EndPos", &CheckpointMovement::endPosition),
            prop::Vector("MovementForce", &CheckpointMovement::movementForce),
            prop::Flag("GravityONorOFF", "bool", &CheckpointMovement::gravityOn),
        }};
    return table;
}

void CheckpointMovement::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    if (!transform)
    {
        std::printf("Error: CheckpointMovement's GameObject does not have a Transform Component!\n");
        return;
    }
    if (!rigidBody)
    {
        std::printf("Error: CheckpointMovement's GameObject does not have a Rigidbody Component!\n");
        return;
    }
    startPosition = currentPosition = transform->position;
    mass = rigidBody->mass;
    // Worked out once from the mass at this moment; a mass of 2 gives an upward force of 19.6. A
    // later change of the body's mass is not followed.
    antiGravityForce = D3DXVECTOR3(0.0f, mass * 9.8f, 0.0f);
    direction = Normalised2D(currentPosition.x, currentPosition.y);
    perpendicular = Across(endPosition);
    dot = D3DXVec2Dot(&perpendicular, &direction);
    startedBelow = dot < 0.0f;
    // Without a switch above it the mover stays where it is.
    parentSwitch = Switch::OfParent(owner);
}

void CheckpointMovement::Update()
{
    if (!transform || !rigidBody || !owner->enabled) return;
    switchOn = parentSwitch && parentSwitch->activated;
    // With the switch off neither the push nor the gravity compensation is added; the velocity the
    // body already has is left alone.
    if (!switchOn) return;

    currentPosition = transform->position;
    direction = Normalised2D(currentPosition.x, currentPosition.y);
    dot = D3DXVec2Dot(&perpendicular, &direction);
    if (!gravityOn)
    {
        rigidBody->force += antiGravityForce;
        rigidBody->Wake();
    }
    // With the end at (10, 0) and a start at (8, -6) the first dot is -0.6, so the turn comes on
    // the first frame the dot is above 0.
    if ((startedBelow && dot > 0.0f) || (!startedBelow && dot <= 0.0f)) Reverse();
    rigidBody->force += movementForce;
    rigidBody->Wake();
}

void CheckpointMovement::Reverse()
{
    // The old start must be saved before the next line overwrites it. From the first turn on, the
    // end points are the places where the body really was, not the configured end.
    endPosition = startPosition;
    startPosition = currentPosition;
    // A force alone would carry it as far past the turn as it came, and further every trip;
    // it stops at the turn instead, so it shuttles between its two points.
    const float pushed = D3DXVec3Length(&movementForce);
    if (pushed > 0.0f)
    {
        const D3DXVECTOR3 along = movementForce / pushed;
        // Takes out only the part of the velocity along the force: with a force of (0, 20, 0), a
        // velocity of (3, 5, 0) becomes (3, 0, 0).
        rigidBody->linearVelocity -= D3DXVec3Dot(&rigidBody->linearVelocity, &along) * along;
    }
    movementForce = -movementForce;
    // The target has changed, so the line and the starting side must be taken anew, or the next
    // Update would compare against the old line.
    perpendicular = Across(endPosition);
    dot = D3DXVec2Dot(&perpendicular, &direction);
    startedBelow = dot < 0.0f;
    ++reversals;
}

void CheckpointMovement::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CheckpointMovement");
    json.Field("switchOn", switchOn);
    json.BeginArray("direction");
    json.Value(static_cast<double>(direction.x));
    json.Value(static_cast<double>(direction.y));
    json.EndArray();
    json.Vec3("movementForce", movementForce.x, movementForce.y, movementForce.z);
    json.Vec3("startPosition", startPosition.x, startPosition.y, startPosition.z);
    json.Vec3("endPosition", endPosition.x, endPosition.y, endPosition.z);
    json.Field("gravityOn", gravityOn);
    json.Field("reversals", reversals);
    json.EndObject();
}
