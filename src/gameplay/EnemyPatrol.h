// The older patrolling enemy: walks between two bounds or idles facing the camera, picked at
// random every few seconds; attacks a character in its trigger, knocks away one that runs into
// its side, and lies stunned for a while when stomped.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/PropertyComponent.h"

class RigidBody;
class Transform;

class EnemyPatrol : public PropertyComponent<EnemyPatrol, MovementBehavior>
{
  public:
    enum class State
    {
        Idle,
        Patrol,
        Attack,
        Stunned,
    };
    static constexpr float speed = 5.0f;        // added to the body's x speed every frame
    static constexpr float pickInterval = 3.0f; // seconds between picks of idle or patrol
    static constexpr float knockSpeed = 100.0f; // of a character that runs into its side
    static constexpr int maxRepeats = 2;        // equal picks in a row before the other is forced

    static const PropertyTable<EnemyPatrol>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;
    void OnCollisionExit(Collision* other) override;
    void OnTriggerEnter(Collision* other) override;
    void OnTriggerExit(Collision* other) override;
    void OnTriggerStay(Collision* other) override;

    static const char* StateName(State state);

    // Shared by every patrol enemy.
    static bool playerAtSide;
    static bool stunAnimStarted;

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    State state = State::Patrol;
    State previousState = State::Patrol;
    int repeatCount = 0;
    float stateTimer = 0.0f;
    bool headingLeft = true;
    float leftBound = 0.0f;
    float rightBound = 0.0f;
    float movementDistance = 0.0f; // "MovementDistance": either side of the start
    int aiSwitch = 0;              // "AISwitch": kept for the file
    float facing = 90.0f;
    D3DXVECTOR3 collisionDir{0.0f, 0.0f, 0.0f};
    float attackSpeed = 0.0f;
    float stunTimer = 0.0f;
    float stunLength = 5.0f;

  private:
    void PickIdleOrPatrol();
    void RunIdle();
    void RunPatrol();
    void RunAttack();
    void RunStunned();
    // One 15-degree step of the Y angle towards 90, 270 or 360.
    void TurnTowards(float goal);
    void Face(float angle);
    float AngleY() const;
    void CollisionDirFromSphere();
};
