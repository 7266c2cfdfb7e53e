// The second jump in the air: once per airtime the upward speed becomes DoubleJumpForce, with a
// puff of smoke; landing arms it again.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

class Renderable;
class RigidBody;

class DoubleJump : public PropertyComponent<DoubleJump, MovementBehavior>
{
  public:
    static const PropertyTable<DoubleJump>& Properties();
    void Initialize() override;
    void Update() override;
    void PrintDebugInfo() override;
    void DumpFields(JsonWriter& json) const override;

    // on: the double jump of this airtime is used (the speed follows at the next update).
    void SetDoubleJump(bool on);
    // Landed: ready again.
    void Rearm();

    Renderable* renderable = nullptr;
    RigidBody* rigidBody = nullptr;
    bool doubleJumpUsed = false;
    bool doubleJumpApplied = false;
    float doubleJumpForce = 0.0f; // "DoubleJumpForce": upward speed of the double jump
};
