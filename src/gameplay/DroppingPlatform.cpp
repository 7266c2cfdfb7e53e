/*
 * Moves a slab by writing its velocity to the rigid body every frame, zero until the parent's
 * switch is activated. Update picks falling or landing from the contact below, and landed makes
 * the fall a single event.
 */
#include "gameplay/DroppingPlatform.h"

#include "audio/SoundSystem.h"
#include "core/StateDump.h"
#include "gameplay/Switch.h"
#include "objects/GameObject.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

const PropertyTable<DroppingPlatform>& DroppingPlatform::Properties()
{
    static const PropertyTable<DroppingPlatform> table{
        "DroppingPlatform",
        {
            prop::Float("DroppingSpeed", "Speed", &DroppingPlatform::droppingSpeed),
        }};
    return table;
}

void DroppingPlatform::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
    platformSwitch = Switch::OfParent(owner);
    velocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    landed = dropSoundPlayed = false;
}

bool DroppingPlatform::Dropped() const
{
    return platformSwitch && platformSwitch->activated;
}

void DroppingPlatform::Update()
{
    // Without a switch the body is left entirely alone.
    if (!platformSwitch) return;

    if (platformSwitch->activated && obb && !landed)
    {
        // With a speed of 300 the slab moves at -300 until the first contact, then at +10 while
        // the contact lasts, then at 0.
        if (obb->FindContactBelow())
        {
            landed = true;
            velocity.y = landingLift;
        }
        else
        {
            velocity.y = -droppingSpeed;
            if (!dropSoundPlayed)
            {
                dropSoundPlayed = true;
                PlayEffect("TileDrop");
            }
        }
    }
    if (!rigidBody) return;
    // Comes after the landing test, so the lift is kept until the slab has left what it landed on.
    if (landed && obb && !obb->FindContactBelow()) velocity.y = 0.0f;
    // Written even when zero, which overrides any speed the body picked up and holds the slab in
    // place.
    rigidBody->linearVelocity = velocity;
    rigidBody->Wake();
}

void DroppingPlatform::DumpFields(JsonWriter& json) const
{
    json.BeginObject("DroppingPlatform");
    json.Field("dropped", Dropped());
    json.Vec3("velocity", velocity.x, velocity.y, velocity.z);
    json.Field("droppingSpeed", static_cast<double>(droppingSpeed));
    json.Field("landed", landed);
    json.Field("dropSoundPlayed", dropSoundPlayed);
    json.EndObject();
}
