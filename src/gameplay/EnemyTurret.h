// The card turret: a standing playing card that turns to face the character it has seen, winds
// up and fires its arrow, then waits out its delay. A stomp or a thrown object defeats it, and it
// fades away.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

class EnemyTurretArrow;
class OBB;
class PlayerInput;
class RespawnCharacters;
class Renderable;
class RigidBody;
class Transform;

class EnemyTurret : public PropertyComponent<EnemyTurret, MovementBehavior>
{
  public:
    enum class State
    {
        Active,
        Defeated,
    };
    static constexpr double windUp = 0.75;       // seconds from "Card_Fire" to the shot
    static constexpr float stompBounce = 150.0f; // upward speed of the character that stomps it

    static const PropertyTable<EnemyTurret>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;
    void OnTriggerEnter(Collision* other) override;

    // Launches the arrow from the side the target is on.
    void Fire();

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    Renderable* renderable = nullptr;
    OBB* obb = nullptr;
    EnemyTurretArrow* arrow = nullptr;
    RespawnCharacters* respawn = nullptr; // hurts a character that runs into it
    State state = State::Active;
    bool entering = true;
    float facing = 90.0f;
    float turnRemaining = 0.0f;
    D3DXVECTOR3 direction{0.0f, 0.0f, 0.0f}; // "Direction": the arrow's launch velocity
    float delay = 0.0f;                      // "Delay": seconds from a shot to the next wind-up
    double cooldown = 0.0;
    double fireTimer = 0.0;
    PlayerInput* target = nullptr;

  private:
    void RunActive();
    void RunDefeated();
    void Defeat();
    void TurnToTarget();
};
