// Lifting, carrying and throwing: a lift request picks up a liftable object beside the character
// on its facing side, or one resting on its head, and moves it onto the head while the character
// stands still; carried, it rides there until a second request throws it along Direction
// (mirrored when facing left) or a wall in its way drops it.
#pragma once

#include "gameplay/CharacterRequests.h"
#include "gameplay/MovementBehavior.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class BoundingSphere;
class Collision;
class Jump;
class OBB;
class PlayerInput;
class Renderable;
class RigidBody;
class Run;
class Transform;
template <typename T> class PropertyTable;

class Throw : public MovementBehavior, public ILiftRequests
{
  public:
    static constexpr float liftPull = 150.0f;     // sideways speed per unit of the lift's progress
    static constexpr float liftRaise = 40.0f;     // upward speed per unit still to rise
    static constexpr float liftDoneSpeed = 3.0f;  // the lift is over once the object is this slow
    static constexpr std::int32_t dropFrames = 2; // frames in a row against a wall before it falls
    static constexpr float tipOffSpeed = 50.0f;   // the speed of an object knocked off the head: back
    static constexpr float tipOffRise = 60.0f;    // and up, so it clears the head

    static const PropertyTable<Throw>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    void Free() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    void RequestLift() override;
    void ClearLiftRequest() override;
    bool IsCarrying() const override { return carrying; }

    // Looks for something to lift and starts lifting it on a request.
    void TryLift();
    void StartLift(Collision* target);
    // One frame of the object's way onto the head.
    void LiftStep();
    // Whether the carried object was dropped for being pushed against something.
    bool CheckDrop();
    void DoThrow();
    // Lets go of the carried object, which falls as a solid object again.
    void Release();

    bool carrying = false;
    bool lifting = false;
    bool liftRequest = false;
    PlayerInput* playerInput = nullptr;
    Transform* transform = nullptr;
    Renderable* renderable = nullptr;
    RigidBody* rigidBody = nullptr;
    OBB* obb = nullptr;
    BoundingSphere* sphere = nullptr; // the trigger around the character that finds what is beside it
    Run* run = nullptr;
    Jump* jump = nullptr;
    GameObject* carriedObject = nullptr;
    RigidBody* carriedBody = nullptr;
    Collision* carriedCollider = nullptr;
    D3DXVECTOR3 throwDirection{0.0f, 0.0f, 0.0f}; // "Direction": throw velocity when facing right
    D3DXVECTOR3 liftAxis{0.0f, 0.0f, 0.0f};       // from the lifter towards the object, along x
    float liftDistance = 0.0f;
    D3DXVECTOR3 liftStartPosition{0.0f, 0.0f, 0.0f};
    std::int32_t blockedFrames = 0;

  private:
    // Twice the box's half height: from the feet to the top of the head.
    float Height() const;
    // A liftable object touching the sphere on that side of the character, or nullptr.
    Collision* LiftableBeside(bool right) const;
    void StopMoving(RigidBody* body) const;
    void PlayLiftAnimation();
    void PlayIdleAfterRelease();

    bool requestUnseen = false;       // set since the last update: the pad's request is not taken back
    std::uint32_t ownFreezeFlags = 0; // the bodies' own locks, given back when the lift ends
    std::uint32_t carriedFreezeFlags = 0;
};
