// A platform that shuttles between where it starts and `endPosition`, pushed by `movementForce`,
// while the switch of its parent object is on. It turns back when it crosses the line from the
// world's origin through the point it heads for, coming to rest there before it sets off back.
#pragma once

#include "objects/PropertyComponent.h"
#include "platform/math/D3DXMath.h"

class RigidBody;
class Switch;
class Transform;

class CheckpointMovement : public PropertyComponent<CheckpointMovement>
{
  public:
    static const PropertyTable<CheckpointMovement>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    D3DXVECTOR3 startPosition{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 currentPosition{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 endPosition{0.0f, 0.0f, 0.0f};   // "EndPos": the point it heads for
    D3DXVECTOR3 movementForce{0.0f, 0.0f, 0.0f}; // "MovementForce", added every frame
    bool gravityOn = false;                      // "GravityONorOFF": gravity left uncompensated
    float mass = 0.0f;
    D3DXVECTOR3 antiGravityForce{0.0f, 0.0f, 0.0f}; // cancels gravity for a multiplier of 1
    D3DXVECTOR2 direction{0.0f, 0.0f};              // of the position, seen from the origin
    D3DXVECTOR2 perpendicular{0.0f, 0.0f};          // across the line through endPosition
    float dot = 0.0f;
    bool startedBelow = false; // the dot was negative: the crossing makes it positive
    Switch* parentSwitch = nullptr;
    bool switchOn = false;
    int reversals = 0;

  private:
    void Reverse();
};
