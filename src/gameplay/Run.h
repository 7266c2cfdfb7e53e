// Running left and right: a fixed speed increment per frame up to the running speed, the walk
// and run animations, turning the character to face its way, and pushing blocks.
#pragma once

#include "gameplay/CharacterRequests.h"
#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class Collision;
class Floating;
class ILiftRequests;
class OBB;
class Renderable;
class RigidBody;
class Transform;

class Run : public PropertyComponent<Run, MovementBehavior>, public IRunRequests
{
  public:
    static constexpr float runSpeedCap = 70.0f; // no further increment in the same direction
    static constexpr float walkAnimationSpeed = 25.0f;

    enum Facing : std::int32_t
    {
        FACING_LEFT = 0,
        FACING_RIGHT = 1,
        FACING_FRONT = 2,
    };

    static const PropertyTable<Run>& Properties();

    void Initialize() override;
    void Update() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;
    void OnTriggerStay(Collision* other) override;
    void OnCollisionExit(Collision* other) override;

    void SetMoveLeft(bool on) override { moveLeft = on; }
    void SetMoveRight(bool on) override { moveRight = on; }

    // Adds force x (dx, dy, dz) to the body's velocity, per frame, unless the character already
    // runs that way at the running speed; plays the matching animation.
    void ApplyRun(float force, float dx, float dy, float dz);
    // One step of the yaw towards the facing's angle: 90 left, 270 right, 0 front.
    void TurnToward(std::int32_t towards);

    Floating* floating = nullptr;
    Transform* transform = nullptr;
    Renderable* renderable = nullptr;
    RigidBody* rigidBody = nullptr;
    OBB* obb = nullptr;
    ILiftRequests* lift = nullptr; // the Throw
    Collision* pushedCollider = nullptr;
    std::int32_t facing = FACING_RIGHT;
    D3DXVECTOR3 direction{0.0f, 0.0f, 0.0f}; // of the last run input
    float moveForce = 0.0f;                  // "MoveForce": speed added per frame
    D3DXVECTOR3 lastIncrement{0.0f, 0.0f, 0.0f};
    bool moveLeft = false; // requests, written by the input behaviours
    bool moveRight = false;
    bool pushing = false;
};
