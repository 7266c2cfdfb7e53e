/*
 * Runs a four-state enemy. Changing state sets entering, which tells the Idle, Patrol and Stunned
 * handlers to load their timers and play their opening sounds. Idle and Patrol end on their timers
 * with a random pick, the trigger callbacks start and stop Chase, and a landing from above brings
 * Stunned. Patrol and Chase decide velocityX, Steer writes it to the body, and Update turns the
 * model to match it.
 */
#include "gameplay/EnemySquirrel.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/AbleToPickUp.h"
#include "gameplay/EnemyMoves.h"
#include "gameplay/EnemyRespawnCharacters.h"
#include "gameplay/PlayerInput.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

namespace
{
// Timers and speeds must be positive; a file's zero or less means the default.
void PositiveOr(float& value, float fallback)
{
    if (value <= 0.0f) value = fallback;
}
} // namespace

const PropertyTable<EnemySquirrel>& EnemySquirrel::Properties()
{
    static const PropertyTable<EnemySquirrel> table{
        "EnemySquirrel",
        {
            prop::Float("Stun", "time", &EnemySquirrel::stunTime),
            prop::Float("Idle", "time", &EnemySquirrel::idleTime),
            prop::Float("Patrol", "time", &EnemySquirrel::patrolTime),
            prop::Int("Patrol", "lap", &EnemySquirrel::laps),
            prop::Float("WalkSpeed", "x", &EnemySquirrel::walkSpeed),
            prop::Float("ChaseSpeed", "x", &EnemySquirrel::chaseSpeed),
        }};
    return table;
}

void EnemySquirrel::Deserialize(const tinyxml2::XMLElement* first)
{
    // The file's values are read first and corrected after, so the later division by laps and the
    // countdowns work with positive numbers.
    Properties().Read(*this, first);
    PositiveOr(stunTime, 1.0f);
    PositiveOr(idleTime, 1.0f);
    PositiveOr(patrolTime, 1.0f);
    PositiveOr(walkSpeed, 1.0f);
    PositiveOr(chaseSpeed, 1.0f);
    // No laps, or a negative count, would turn it every frame.
    if (laps <= 0) laps = 2;
}

void EnemySquirrel::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    obb = FindOwnerOBB();
    ableToPickUp = Sibling<AbleToPickUp>();
    respawn = Sibling<EnemyRespawnCharacters>();
    state = enemy::PickPatrol() ? State::Patrol : State::Idle;
    entering = true;
    if (rigidBody) rigidBody->freezeFlags |= FREEZE_ROT_X | FREEZE_ROT_Y | FREEZE_ROT_Z;
    facing = enemy::facingRight;
    turnRemaining = 0.0f;
    target = nullptr;
    if (ableToPickUp) ableToPickUp->pickable = false;
}

void EnemySquirrel::Update()
{
    switch (state)
    {
    case State::Idle:
        RunIdle();
        break;
    case State::Patrol:
        RunPatrol();
        break;
    case State::Chase:
        RunChase();
        break;
    case State::Stunned:
        RunStunned();
        break;
    }

    // Walking the other way than it faces starts a half turn.
    if (state != State::Stunned && ((velocityX < 0.0f && facing == enemy::facingRight) ||
                                    (velocityX > 0.0f && facing == enemy::facingLeft)))
        enemy::StartHalfTurn(facing, turnRemaining);
    // Outside the test above, so a stunned squirrel still completes a turn it had begun but starts
    // no new one.
    enemy::AdvanceHalfTurn(facing, turnRemaining);
    if (transform) transform->SetRotationY(facing);
}

void EnemySquirrel::PickIdleOrPatrol()
{
    state = enemy::PickPatrol() ? State::Patrol : State::Idle;
    entering = true;
}

void EnemySquirrel::Steer()
{
    if (!rigidBody) return;
    rigidBody->linearVelocity.x = velocityX;
    rigidBody->Wake();
}

void EnemySquirrel::RunIdle()
{
    enemy::Loop(Animator(), "idle1");
    if (entering)
    {
        idleTimer = idleTime;
        PlayEffect("Squirrel_Idle1");
        entering = false;
    }
    // Tested before the subtraction, so the pick comes on the frame after the timer runs out.
    // Picking Idle again sets entering, which reloads the timer and replays the sound.
    if (idleTimer <= 0.0) PickIdleOrPatrol();
    idleTimer -= frameTime;
}

void EnemySquirrel::RunPatrol()
{
    if (entering)
    {
        patrolTimer = patrolTime;
        velocityX = walkSpeed; // the first leg goes towards +x
        // With the defaults of 1 second and 2 laps, lapTime is 0.5: the first reversal comes with
        // 0.5 seconds left and the second at 0, in the call that also picks the next state.
        lapTime = static_cast<double>(patrolTime) / laps;
        nextTurnAt = patrolTime - lapTime;
        PlayEffect("Squirrel_Idle1");
        entering = false;
    }
    enemy::Loop(Animator(), "walk");
    // The last reversal falls at the end of the patrol.
    if (nextTurnAt >= patrolTimer)
    {
        velocityX = -velocityX;
        // When the squirrel faces 90, Update's own check starts this turn a second time before any
        // step is taken, which only sets the same values again.
        enemy::StartHalfTurn(facing, turnRemaining);
        nextTurnAt -= lapTime;
    }
    Steer();
    if (patrolTimer <= 0.0) PickIdleOrPatrol();
    patrolTimer -= frameTime;
}

void EnemySquirrel::RunChase()
{
    entering = false;
    // Without a usable target the last velocityX stays in force. The attack test compares squares:
    // 3 and 4 units apart in x and y make 25, below 50, while 6 and 4 make 52 and it keeps
    // walking.
    if (target && transform && target->owner && target->owner->transform)
    {
        const D3DXVECTOR3 to = target->owner->transform->position - transform->position;
        velocityX = transform->position.x < target->owner->transform->position.x ? chaseSpeed : -chaseSpeed;
        if (D3DXVec3LengthSq(&to) < attackRange2)
        {
            PlayEffect("Squirrel_Attack");
            enemy::Loop(Animator(), "attack");
        }
        else
            enemy::Loop(Animator(), "walk");
    }
    Steer();
}

void EnemySquirrel::RunStunned()
{
    if (entering)
    {
        enemy::Once(Animator(), "stunenter");
        stunTimer = stunTime;
        entering = false;
        if (ableToPickUp) ableToPickUp->pickable = true;
        enemy::SetActive(respawn, false);
        PlayEffect("Squirrel_Death");
    }
    // Undoes both switches made on entry before another state takes over; leaving Stunned any
    // other way would keep pickable on and respawn off.
    if (stunTimer <= 0.0)
    {
        if (ableToPickUp) ableToPickUp->pickable = false;
        enemy::SetActive(respawn, true);
        PickIdleOrPatrol();
    }
    stunTimer -= frameTime;
}

void EnemySquirrel::Chase(PlayerInput* player)
{
    state = State::Chase;
    entering = true;
    target = player;
}

void EnemySquirrel::OnTriggerEnter(Collision* other)
{
    PlayerInput* player = enemy::PlayerOf(other);
    if (!target && player && state != State::Stunned) Chase(player);
}

void EnemySquirrel::OnTriggerStay(Collision* other)
{
    PlayerInput* player = enemy::PlayerOf(other);
    // Catches a character who is already inside when a stun ends or when the former target leaves;
    // OnTriggerEnter handles arrivals.
    if (player && state != State::Stunned && state != State::Chase) Chase(player);
}

void EnemySquirrel::OnTriggerExit(Collision* other)
{
    if (target && enemy::PlayerOf(other) == target && state != State::Stunned)
    {
        PickIdleOrPatrol();
        target = nullptr;
    }
}

void EnemySquirrel::OnCollisionEnter(Collision* other)
{
    // Landed on from above: stunned, and the character bounces off.
    if (!enemy::PlayerOf(other) || state == State::Stunned || !obb || other != obb->FindContactAbove())
        return;
    // Switched off here and not just in RunStunned, since contact callbacks may come before the
    // next Update.
    enemy::SetActive(respawn, false);
    state = State::Stunned;
    entering = true;
    // Subtracting the present y speed makes the result exactly stompBounce: a fall at -40 gets 190
    // added and ends at 150.
    if (RigidBody* body = other->owner->rigidBody.Get())
        enemy::AddVelocity(body, D3DXVECTOR3(0.0f, stompBounce - body->linearVelocity.y, 0.0f));
}

// The timer is raised only while below stunTime, so it stays under stunTime + 1. With a stunTime
// of 1, 0.9 becomes 1.9 and the next raise waits until it is below 1 again.
void EnemySquirrel::OnCollisionStay(Collision* other)
{
    // A character standing on or pushing it keeps it down.
    if (state == State::Stunned && enemy::PlayerOf(other) && stunTimer < stunTime) stunTimer += 1.0;
}

const char* EnemySquirrel::StateName(State state)
{
    switch (state)
    {
    case State::Idle:
        return "idle";
    case State::Patrol:
        return "patrol";
    case State::Chase:
        return "chase";
    case State::Stunned:
        return "stunned";
    }
    return "idle";
}

void EnemySquirrel::DumpFields(JsonWriter& json) const
{
    json.BeginObject("EnemySquirrel");
    json.Field("state", std::string(StateName(state)));
    json.Field("entering", entering);
    json.Field("facing", static_cast<double>(facing));
    json.Field("turnRemaining", static_cast<double>(turnRemaining));
    json.Field("velocityX", static_cast<double>(velocityX));
    json.Field("idleTimer", idleTimer);
    json.Field("patrolTimer", patrolTimer);
    json.Field("nextTurnAt", nextTurnAt);
    json.Field("lapTime", lapTime);
    json.Field("stunTimer", stunTimer);
    json.Field("target", std::string(target && target->owner ? target->owner->name : ""));
    json.EndObject();
}
