// A slab held in the air until its switch comes on; then it falls, with a crack, until it lands on
// something, rises off it a little and stays.
#pragma once

#include "objects/PropertyComponent.h"
#include "platform/math/D3DXMath.h"

class OBB;
class RigidBody;
class Switch;
class Transform;

class DroppingPlatform : public PropertyComponent<DroppingPlatform>
{
  public:
    static constexpr float landingLift = 10.0f; // units per second off what it landed on

    static const PropertyTable<DroppingPlatform>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;

    // Its switch is on: it falls, or has fallen.
    bool Dropped() const;

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    OBB* obb = nullptr;
    Switch* platformSwitch = nullptr;       // the parent object's
    D3DXVECTOR3 velocity{0.0f, 0.0f, 0.0f}; // given to the body every frame
    float droppingSpeed = 0.0f;             // "DroppingSpeed": units per second down
    bool landed = false;
    bool dropSoundPlayed = false;
};
