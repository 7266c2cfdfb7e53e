// Turns a charger that something else moves to face the way it runs: every charger shares one
// phase, which flips when one of them has gone 30 units that way. Touching it hurts.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

class Transform;

class EnemyCharging : public PropertyComponent<EnemyCharging, MovementBehavior>
{
  public:
    static constexpr float legLength = 30.0f; // units run before the shared phase flips

    static const PropertyTable<EnemyCharging>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionStay(Collision* other) override;

    // Shared by every charger.
    static bool facingLeftPhase;

    Transform* transform = nullptr;
    int aiSwitch = 0;        // "AISwitch": only 1 switches the behaviour on
    float referenceX = 0.0f; // where the leg started; 0 while unset
};
