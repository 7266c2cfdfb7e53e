// The squirrel: idles and patrols back and forth on its timers, chases a character that comes
// into its trigger, and lies stunned when stomped, when it can be carried and thrown.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

class AbleToPickUp;
class EnemyRespawnCharacters;
class OBB;
class PlayerInput;
class Renderable;
class RigidBody;
class Transform;

class EnemySquirrel : public PropertyComponent<EnemySquirrel, MovementBehavior>
{
  public:
    enum class State
    {
        Idle,
        Patrol,
        Chase,
        Stunned,
    };
    static constexpr float stompBounce = 150.0f; // upward speed of the character that stomps it
    static constexpr float attackRange2 = 50.0f; // squared distance of the attack

    static const PropertyTable<EnemySquirrel>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;
    void OnCollisionStay(Collision* other) override;
    void OnTriggerEnter(Collision* other) override;
    void OnTriggerExit(Collision* other) override;
    void OnTriggerStay(Collision* other) override;

    static const char* StateName(State state);

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    Renderable* renderable = nullptr;
    OBB* obb = nullptr;
    AbleToPickUp* ableToPickUp = nullptr;
    EnemyRespawnCharacters* respawn = nullptr; // hurts a character it touches
    State state = State::Idle;
    bool entering = true;
    float facing = 270.0f;
    float turnRemaining = 0.0f;
    float velocityX = 0.0f;
    double idleTimer = 0.0;
    double patrolTimer = 0.0;
    double nextTurnAt = 0.0; // patrolTimer value of the next reversal
    double lapTime = 0.0;
    double stunTimer = 0.0;
    PlayerInput* target = nullptr;

    float stunTime = 1.0f; // "Stun" "time", seconds
    float idleTime = 1.0f;
    float patrolTime = 1.0f;
    int laps = 2;
    float walkSpeed = 1.0f; // units per second
    float chaseSpeed = 1.0f;

  private:
    void RunIdle();
    void RunPatrol();
    void RunChase();
    void RunStunned();
    // Idle or patrol at random, entered afresh.
    void PickIdleOrPatrol();
    void Chase(PlayerInput* player);
    void Steer();
};
