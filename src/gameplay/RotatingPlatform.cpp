/*
 * Drives a body round a centre by setting its velocity each frame, leaving the change of position
 * to the physics. Initialize takes the circle's size from the starting distance, and Update builds
 * the velocity from the current position. OnCollisionStay separately hands the velocity on to a
 * rider.
 */
#include "gameplay/RotatingPlatform.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/PlatformPhysics.h"
#include "gameplay/Switch.h"
#include "objects/GameObject.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <cmath>

namespace
{
// (x, y) scaled to length, or zero when it has no direction.
D3DXVECTOR3 Along(float x, float y, float length)
{
    const float norm = std::sqrt(x * x + y * y);
    if (norm == 0.0f) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return D3DXVECTOR3(x / norm * length, y / norm * length, 0.0f);
}
} // namespace

const PropertyTable<RotatingPlatform>& RotatingPlatform::Properties()
{
    static const PropertyTable<RotatingPlatform> table{
        "RotatingPlatform",
        {
            prop::Vector("Center", &RotatingPlatform::centre),
            prop::Float("Velocity", "speed", &RotatingPlatform::speed),
        }};
    return table;
}

void RotatingPlatform::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    if (transform)
    {
        // Update steers in x and y only, so the diameter fits the travelled circle when centre has
        // the platform's z. A start at (30, 40) from the centre gives a diameter of 100.
        const D3DXVECTOR3 r = transform->position - centre;
        diameter = 2.0f * D3DXVec3Length(&r);
    }
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
    platformSwitch = Sibling<Switch>();
}

void RotatingPlatform::Update()
{
    if (!transform || !rigidBody) return;
    // A platform that starts on its own centre has no circle to travel: it stands still.
    if (!(diameter > 0.0f))
    {
        rigidBody->linearVelocity.x = rigidBody->linearVelocity.y = 0.0f;
        rigidBody->Wake();
        return;
    }
    const float rx = transform->position.x - centre.x, ry = transform->position.y - centre.y;
    // (ry, -rx) is the radius turned a quarter clockwise: at (10, 0) from the centre the tangent
    // is (0, -speed), straight down. A negative speed reverses it.
    const D3DXVECTOR3 tangent = Along(ry, -rx, speed);
    // Bends the straight step of this frame back onto the circle.
    const D3DXVECTOR3 inward = Along(-rx, -ry, speed * speed / diameter * static_cast<float>(frameTime));
    // The inward part uses half of speed² / radius, because a step under that acceleration falls
    // inward by half of it times the frame time squared. At speed 10, diameter 20 and a frame of
    // 0.02 s it is 0.1, or 0.002 units in that frame.
    rigidBody->linearVelocity.x = tangent.x + inward.x;
    rigidBody->linearVelocity.y = tangent.y + inward.y;
    rigidBody->Wake();
}

void RotatingPlatform::OnCollisionStay(Collision* other)
{
    if (!obb || (platformSwitch && !platformSwitch->activated)) return;
    // Only the shape found on top is carried, so one that touches a side or the underside is not
    // dragged along.
    if (other && other == obb->FindContactAbove()) PlatformPhysics::HandOnVelocity(rigidBody, other);
}

void RotatingPlatform::DumpFields(JsonWriter& json) const
{
    json.BeginObject("RotatingPlatform");
    json.Field("speed", static_cast<double>(speed));
    json.Vec3("centre", centre.x, centre.y, centre.z);
    json.Field("diameter", static_cast<double>(diameter));
    json.EndObject();
}
