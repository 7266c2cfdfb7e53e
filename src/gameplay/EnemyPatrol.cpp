/*
 * Drives one enemy through four states: Update makes a timed random pick between Idle and Patrol,
 * then runs the handler of the current state. The collision and trigger callbacks change the state
 * from outside and record what RunAttack needs: collisionDir from the bounding sphere and the
 * playerAtSide flag. Movement adds to the body's velocity, while the angle goes through
 * TurnTowards, which also decides headingLeft. playerAtSide and stunAnimStarted are static, so a
 * change made by one enemy is seen by all of them.
 */
#include "gameplay/EnemyPatrol.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/EnemyMoves.h"
#include "gameplay/Health.h"
#include "gameplay/PlayerIdentifier.h"
#include "objects/GameObject.h"
#include "physics/BoundingSphere.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

bool EnemyPatrol::playerAtSide = false;
bool EnemyPatrol::stunAnimStarted = false;

namespace
{
bool IsPlayer(const Collision* other)
{
    return other && other->owner && other->owner->GetComponent<PlayerIdentifier>();
}
} // namespace

const PropertyTable<EnemyPatrol>& EnemyPatrol::Properties()
{
    static const PropertyTable<EnemyPatrol> table{
        "EnemyPatrol",
        {
            prop::Int("AISwitch", "value", &EnemyPatrol::aiSwitch),
            prop::Float("MovementDistance", "value", &EnemyPatrol::movementDistance),
        }};
    return table;
}

void EnemyPatrol::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    const float x = transform ? transform->position.x : 0.0f;
    // The bounds are fixed around the starting x, so movementDistance must have its value before
    // this runs. A start of 20 with a distance of 15 gives a walk between 5 and 35.
    leftBound = x - movementDistance;
    rightBound = x + movementDistance;
    if (transform) transform->SetRotationY(facing);
    playerAtSide = false;
    stunAnimStarted = false;
    stunTimer = 0.0f;
    stunLength = 5.0f;
}

float EnemyPatrol::AngleY() const
{
    return transform ? transform->angleY : facing;
}

void EnemyPatrol::Face(float angle)
{
    facing = angle;
    if (transform) transform->SetRotationY(angle);
}

void EnemyPatrol::TurnTowards(float goal)
{
    // From 270 the angle rises towards the left goal and from 90 it falls towards the right goal,
    // so both turns go round by the camera side. The goals are tested with ==, so angles have to
    // stay on multiples of 15. headingLeft changes only on a call that finds the goal already
    // reached.
    const float a = AngleY();
    if (goal == enemy::facingLeft)
    {
        if (a == enemy::facingLeft)
        {
            Face(a);
            headingLeft = true;
        }
        else
            Face(a <= 90.0f || a >= 270.0f ? a + enemy::turnStep : a - enemy::turnStep);
    }
    else if (goal == enemy::facingRight)
    {
        if (a == enemy::facingRight)
        {
            Face(a);
            headingLeft = false;
        }
        else
            Face(a > 90.0f && a < 270.0f ? a + enemy::turnStep : a - enemy::turnStep);
    }
    else if (a != 360.0f)
        Face(a > 180.0f && a < 360.0f ? a + enemy::turnStep : a - enemy::turnStep);
}

void EnemyPatrol::PickIdleOrPatrol()
{
    previousState = state;
    State pick = enemy::PickPatrol() ? State::Patrol : State::Idle;
    // Counts picks equal to the state they replace. From a count of 0, an enemy in Patrol that
    // draws patrol three times goes to 1, 2 and then 3, which is above maxRepeats, so the third
    // draw becomes Idle.
    repeatCount = pick == previousState ? repeatCount + 1 : 0;
    if (repeatCount > maxRepeats)
    {
        pick = pick == State::Patrol ? State::Idle : State::Patrol;
        // The forced state starts a run of its own.
        repeatCount = 0;
    }
    state = pick;
}

void EnemyPatrol::Update()
{
    if (!owner || !owner->enabled) return;

    // 1. A fresh pick every few seconds, unless busy with a character.
    if (state != State::Attack && state != State::Stunned)
    {
        // The timer stands still during Attack and Stunned and goes on from its old value
        // afterwards.
        stateTimer += static_cast<float>(frameTime);
        if (stateTimer > pickInterval)
        {
            PickIdleOrPatrol();
            stateTimer = 0.0f;
        }
    }

    // 2. The state.
    switch (state)
    {
    case State::Idle:
        RunIdle();
        break;
    case State::Patrol:
        RunPatrol();
        break;
    case State::Attack:
        RunAttack();
        break;
    case State::Stunned:
        RunStunned();
        break;
    }
}

void EnemyPatrol::RunIdle()
{
    TurnTowards(360.0f);
    enemy::Loop(Animator(), "idle1");
}

void EnemyPatrol::RunPatrol()
{
    enemy::Loop(Animator(), "walk");
    const float x = transform ? transform->position.x : 0.0f;
    // Velocity is added only once the enemy faces its heading exactly; until then the frame is
    // spent on a turning step.
    if (x > leftBound && headingLeft)
    {
        if (AngleY() == enemy::facingLeft)
            enemy::AddVelocity(rigidBody, D3DXVECTOR3(-speed, 0.0f, 0.0f));
        else
            TurnTowards(enemy::facingLeft);
    }
    else if (headingLeft)
        TurnTowards(enemy::facingRight);

    // A separate test, not an else: if the call above has just cleared headingLeft, the walk to
    // the right starts in this same frame.
    if (x < rightBound && !headingLeft)
    {
        if (AngleY() == enemy::facingRight)
            enemy::AddVelocity(rigidBody, D3DXVECTOR3(speed, 0.0f, 0.0f));
        else
            TurnTowards(enemy::facingRight);
    }
    else if (!headingLeft)
        TurnTowards(enemy::facingLeft);
}

void EnemyPatrol::RunAttack()
{
    const float d = collisionDir.x;
    if (d < 0.0f && !playerAtSide)
    {
        // Unlike in RunPatrol, the push does not wait for the turn to finish. attackSpeed is kept
        // for OnCollisionExit.
        attackSpeed = -speed;
        enemy::Loop(Animator(), "walk");
        TurnTowards(enemy::facingLeft);
        enemy::AddVelocity(rigidBody, D3DXVECTOR3(attackSpeed, 0.0f, 0.0f));
    }
    else if (d > 0.0f && !playerAtSide)
    {
        attackSpeed = speed;
        enemy::Loop(Animator(), "walk");
        TurnTowards(enemy::facingRight);
        enemy::AddVelocity(rigidBody, D3DXVECTOR3(attackSpeed, 0.0f, 0.0f));
    }
    else if (AngleY() == enemy::facingRight || (AngleY() == enemy::facingLeft && playerAtSide))
    {
        PlayEffect("Squirrel_Attack");
        enemy::Loop(Animator(), "attack");
    }
}

void EnemyPatrol::RunStunned()
{
    // Holds at the start of a stun and again after OnCollisionExit has cleared both values, so a
    // character stepping off restarts the animation and the full stunLength.
    if (!stunAnimStarted && stunTimer == 0.0f)
    {
        enemy::Once(Animator(), "stunexit");
        stunAnimStarted = true;
    }
    stunTimer += static_cast<float>(frameTime);
    if (stunTimer > stunLength)
    {
        state = State::Patrol;
        enemy::Loop(Animator(), "walk");
        stunAnimStarted = false;
        stunTimer = 0.0f;
    }
}

void EnemyPatrol::CollisionDirFromSphere()
{
    if (const BoundingSphere* sphere = owner ? owner->colliders.Find<BoundingSphere>() : nullptr)
        collisionDir = sphere->collisionDirection;
}

void EnemyPatrol::OnTriggerEnter(Collision* other)
{
    if (!IsPlayer(other) || state == State::Stunned) return;
    state = State::Attack;
    CollisionDirFromSphere();
}

void EnemyPatrol::OnTriggerStay(Collision* other)
{
    // Follows the character's side without setting Attack, so a state changed by OnCollisionExit
    // stays changed while the character remains inside.
    if (IsPlayer(other) && state != State::Stunned) CollisionDirFromSphere();
}

void EnemyPatrol::OnTriggerExit(Collision* other)
{
    if (IsPlayer(other) && state != State::Stunned) state = State::Idle;
}

void EnemyPatrol::OnCollisionEnter(Collision* other)
{
    OBB* obb = FindOwnerOBB();
    if (!IsPlayer(other) || !obb) return;

    // 1. Stomped, or run into from the side.
    const bool side = obb->FindContactLeft() || obb->FindContactRight();
    // Decided before the side, so a contact both above and beside counts as a stomp and costs no
    // hit point.
    if (obb->FindContactAbove())
        state = State::Stunned;
    else if (side && state != State::Stunned)
        playerAtSide = true;
    // 2. Only a side hit on an enemy that is up hurts.
    if (!side || state == State::Stunned) return;
    // 3. The pair loses a hit point and the character is knocked away.
    if (Health* health = Health::OfGroup(other->owner)) health->TakeDamage(1);
    RigidBody* body = other->owner->rigidBody.Get();
    if (obb->FindContactLeft()) enemy::AddVelocity(body, D3DXVECTOR3(-knockSpeed, 0.0f, 0.0f));
    if (obb->FindContactRight()) enemy::AddVelocity(body, D3DXVECTOR3(knockSpeed, 0.0f, 0.0f));
}

void EnemyPatrol::OnCollisionExit(Collision* other)
{
    if (!IsPlayer(other)) return;
    enemy::Once(Animator(), "walk");
    if (state != State::Stunned)
    {
        // The last chase velocity is given once more; it is zero if no chase has run yet.
        enemy::AddVelocity(rigidBody, D3DXVECTOR3(attackSpeed, 0.0f, 0.0f));
        state = State::Patrol;
    }
    playerAtSide = false;
    stunTimer = 0.0f;
    stunAnimStarted = false;
}

const char* EnemyPatrol::StateName(State state)
{
    switch (state)
    {
    case State::Idle:
        return "idle";
    case State::Patrol:
        return "patrol";
    case State::Attack:
        return "attack";
    case State::Stunned:
        return "stunned";
    }
    return "patrol";
}

void EnemyPatrol::DumpFields(JsonWriter& json) const
{
    json.BeginObject("EnemyPatrol");
    json.Field("state", std::string(StateName(state)));
    json.Field("repeatCount", repeatCount);
    json.Field("stateTimer", static_cast<double>(stateTimer));
    json.Field("headingLeft", headingLeft);
    json.Field("leftBound", static_cast<double>(leftBound));
    json.Field("rightBound", static_cast<double>(rightBound));
    json.Field("facing", static_cast<double>(facing));
    json.Field("attackSpeed", static_cast<double>(attackSpeed));
    json.Field("stunTimer", static_cast<double>(stunTimer));
    json.Field("playerAtSide", playerAtSide);
    json.EndObject();
}
