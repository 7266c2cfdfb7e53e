/*
 * Keeps a charger's model turned along its movement; no velocity is set here. Update measures the
 * x distance from referenceX, sets the facing when that distance agrees with the shared
 * facingLeftPhase, and flips the phase after a full leg. Initialize clears referenceX, so the
 * first active Update sets the start of the leg.
 */
#include "gameplay/EnemyCharging.h"

#include "core/StateDump.h"
#include "gameplay/EnemyMoves.h"
#include "gameplay/Health.h"
#include "objects/GameObject.h"
#include "physics/Collision.h"

bool EnemyCharging::facingLeftPhase = false;

const PropertyTable<EnemyCharging>& EnemyCharging::Properties()
{
    static const PropertyTable<EnemyCharging> table{
        "EnemyCharging",
        {
            prop::Int("AISwitch", "value", &EnemyCharging::aiSwitch),
        }};
    return table;
}

void EnemyCharging::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    referenceX = 0.0f;
    enemy::Loop(Animator(), "stunenter");
}

void EnemyCharging::Update()
{
    if (!owner || !owner->enabled || aiSwitch != 1 || !transform) return;
    // 1. The leg starts where the charger is now.
    if (referenceX == 0.0f) referenceX = transform->position.x;
    const float d = transform->position.x - referenceX;
    // 2. and 3. Face the way it runs; a full leg flips the phase for every charger.
    if (d > 0.0f && !facingLeftPhase)
    {
        transform->SetRotationY(enemy::facingRight);
        if (d > legLength)
        {
            facingLeftPhase = true;
            // Zero marks the leg as unset, so the next Update starts it from the new position. A
            // leg begun at x = 10 flips the phase once x is above 40, and the charger turns left
            // when x falls below the new start.
            referenceX = 0.0f;
        }
    }
    else if (d < 0.0f && facingLeftPhase)
    {
        transform->SetRotationY(enemy::facingLeft);
        if (-d > legLength)
        {
            facingLeftPhase = false;
            referenceX = 0.0f;
        }
    }
}

void EnemyCharging::OnCollisionStay(Collision* other)
{
    // The characters share the hit points kept on their group object.
    if (Health* health = other ? Health::OfGroup(other->owner) : nullptr) health->TakeDamage(1);
}

void EnemyCharging::DumpFields(JsonWriter& json) const
{
    json.BeginObject("EnemyCharging");
    json.Field("facingLeftPhase", facingLeftPhase);
    json.Field("referenceX", static_cast<double>(referenceX));
    json.Field("facing", static_cast<double>(transform ? transform->angleY : 0.0f));
    json.EndObject();
}
