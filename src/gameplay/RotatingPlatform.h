// A platform that travels round a circle about a centre point in the characters' plane, staying
// level, and carries what stands on it. A switch on the same object decides whether riders are
// carried; the platform itself always turns.
#pragma once

#include "objects/PropertyComponent.h"
#include "platform/math/D3DXMath.h"

class Collision;
class OBB;
class RigidBody;
class Switch;
class Transform;

class RotatingPlatform : public PropertyComponent<RotatingPlatform>
{
  public:
    static const PropertyTable<RotatingPlatform>& Properties();
    void Initialize() override;
    void Update() override;
    void OnCollisionStay(Collision* other) override;
    void DumpFields(JsonWriter& json) const override;

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    OBB* obb = nullptr;
    Switch* platformSwitch = nullptr;     // its own object's
    float speed = 0.0f;                   // "Velocity": units per second along the circle, > 0 clockwise
    D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f}; // "Center"
    float diameter = 0.0f;                // of its circle, from where it started
};
