// The spring character: when character 0 lands on top of it, the fall is cancelled and the
// partner is launched upward by SpringJump while this one squashes and slowly recovers.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

class Collision;
class OBB;
class Transform;

class PlayerAI : public PropertyComponent<PlayerAI, MovementBehavior>
{
  public:
    static constexpr float recoveryRate = 0.8f; // scale y per second
    static constexpr float squashRate = 25.0f;  // scale y per second, for the one landing frame

    static const PropertyTable<PlayerAI>& Properties();

    void Initialize() override;
    void Update() override;
    void PrintDebugInfo() override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;

    Transform* transform = nullptr;
    float springJump = 0.0f; // "SpringJump": upward speed given to the partner
    bool idleRequested = false;

  private:
    OBB* obb = nullptr;
};
