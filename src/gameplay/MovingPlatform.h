// A platform that moves at a constant velocity: back and forth within a distance of where it
// started, or on until it runs into something sideways and bounces back. Under a switch it waits
// for the switch to come on.
#pragma once

#include "objects/PropertyComponent.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class Collision;
class OBB;
class RigidBody;
class Switch;
class Transform;

class MovingPlatform : public PropertyComponent<MovingPlatform>
{
  public:
    static constexpr float riderKick = 1.3f; // of the movement, given to riders when it turns

    static const PropertyTable<MovingPlatform>& Properties();
    void Initialize() override;
    void Update() override;
    void OnCollisionEnter(Collision* other) override;
    void DumpFields(JsonWriter& json) const override;

    // Only 1 turns the distance bound on.
    bool BoundByDistance() const { return moveByDistance == 1; }
    // Whether the drive gives the body the movement force (no switch, or the switch is on).
    bool Moving() const;

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    OBB* obb = nullptr;
    Switch* platformSwitch = nullptr;            // the parent object's
    D3DXVECTOR3 movementForce{0.0f, 0.0f, 0.0f}; // "MovementForce": the body's velocity
    std::int32_t moveByDistance = 0;             // "MoveByDistance"
    D3DXVECTOR3 distance{0.0f, 0.0f, 0.0f};      // "Distance": from origin, per axis (z limits nothing)
    D3DXVECTOR3 origin{0.0f, 0.0f, 0.0f};        // where it started
    bool switchState = false;
    bool reversedX = false;
    bool sideKickDone = false;

  private:
    void KeepWithinDistance();
    void KickRiders();
};
