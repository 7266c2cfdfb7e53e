// Jumping: standing is learnt from the ground shape's collision callbacks; a jump request on the
// ground (or in the small rebound of a landing) sets the upward speed, in the air it becomes a
// double jump or a float. Also plays the landing animation while falling.
#pragma once

#include "gameplay/CharacterRequests.h"
#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

class Collision;
class DoubleJump;
class Floating;
class ILiftRequests;
class OBB;
class PlayerAI;
class PlayerIdentifier;
class Renderable;
class RigidBody;
class Run;
class Transform;

class Jump : public PropertyComponent<Jump, MovementBehavior>, public IJumpRequests
{
  public:
    static const PropertyTable<Jump>& Properties();
    void Initialize() override;
    void Update() override;
    void PrintDebugInfo() override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;
    void OnCollisionStay(Collision* other) override;
    void OnCollisionExit(Collision* other) override;

    void RequestJump() override { jumpRequested = true; }
    void CancelJump() override { jumpRequested = false; }
    void SetLeftHeld(bool on) override { leftHeld = on; }
    void SetRightHeld(bool on) override { rightHeld = on; }

    // Carries out a request (and clears it): from the ground the upward speed becomes force; in
    // the air a double jump or a float toggle, for a character that has one.
    virtual void DoJump(float force, bool& request);

    Transform* transform = nullptr;
    Renderable* renderable = nullptr;
    RigidBody* rigidBody = nullptr;
    PlayerIdentifier* playerIdentifier = nullptr;
    OBB* obb = nullptr;
    DoubleJump* doubleJump = nullptr;
    Floating* floating = nullptr;
    Run* run = nullptr;
    Collision* groundCollider = nullptr; // what the character stands on
    ILiftRequests* lift = nullptr;       // the Throw
    bool jumpRequested = false;
    bool grounded = false;
    bool leftHeld = false;
    bool rightHeld = false;
    float jumpForce = 0.0f; // "JumpForce": upward speed of a jump from the ground

    // A hard landing rebounds a little off what it lands on; for a few frames after, while the
    // character is near where it lost the ground, a jump press still jumps from the ground.
    static constexpr float reboundSpeed = 80.0f; // rising slower than this when the ground is lost
    static constexpr float reboundHeight = 4.0f; // at most this far from where it was lost
    static constexpr int reboundGrace = 20;      // frames
    bool Rebounding() const;

  private:
    void TakeGround(Collision* other);
    bool LandingBlocked();
    PlayerAI* playerAI = nullptr;
    int reboundFrames = 0;    // left of the rebound's grace; 0 when not rebounding
    float reboundFrom = 0.0f; // the height where the ground was lost
};
