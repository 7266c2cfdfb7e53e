/*
 * Runs a shooter that is either Active or Defeated. While Active, each shot goes through a
 * cooldown, a wait for the arrow to be back, a wind-up and then Fire, which launches the single
 * arrow and starts the next cooldown. OnTriggerEnter chooses the target, which decides both the
 * facing and the side of the shot. A stomp or a thrown object calls Defeat, after which the model
 * fades and its collider is switched off; nothing here makes it Active again.
 */
#include "gameplay/EnemyTurret.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/AbleToPickUp.h"
#include "gameplay/EnemyMoves.h"
#include "gameplay/EnemyTurretArrow.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/RespawnCharacters.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

const PropertyTable<EnemyTurret>& EnemyTurret::Properties()
{
    static const PropertyTable<EnemyTurret> table{"EnemyTurret",
                                                  {
                                                      prop::Vector("Direction", &EnemyTurret::direction),
                                                      prop::Float("Delay", "time", &EnemyTurret::delay),
                                                  }};
    return table;
}

void EnemyTurret::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    obb = FindOwnerOBB();
    arrow = nullptr;
    // Just the first child is looked at, so the arrow has to be placed there; without one the
    // turret idles and never fires.
    if (transform && !transform->children.empty() && transform->children.front() &&
        transform->children.front()->owner)
        arrow = transform->children.front()->owner->GetComponent<EnemyTurretArrow>();
    respawn = Sibling<RespawnCharacters>();
}

void EnemyTurret::Update()
{
    if (state == State::Active)
        RunActive();
    else
        RunDefeated();
    // 3. Face the target.
    if (target && state != State::Defeated) TurnToTarget();
    if (transform) transform->SetRotationY(facing);
}

void EnemyTurret::RunActive()
{
    if (entering)
    {
        entering = false;
        enemy::SetActive(respawn, true);
    }
    PlayEffect("Card_Idle");
    enemy::Loop(Animator(), "Card_Idle");
    // Leaves before the wind-up, so delay and windUp add up between shots, and a longer flight of
    // the arrow extends the gap further.
    if (cooldown > 0.0)
    {
        cooldown -= frameTime;
        return;
    }
    // The wind-up starts only while the arrow is back, and the shot ends it.
    if (arrow && !arrow->flying && fireTimer <= 0.0)
    {
        enemy::Once(Animator(), "Card_Fire");
        fireTimer = windUp;
    }
    if (fireTimer > 0.0)
    {
        fireTimer -= frameTime;
        // The timer is above zero only during a wind-up, so Fire is reached once per wind-up, on
        // the frame that uses it up.
        if (fireTimer <= 0.0) Fire();
    }
}

void EnemyTurret::RunDefeated()
{
    if (entering)
    {
        enemy::Once(Animator(), "Card_Hit");
        entering = false;
    }
    if (!renderable) return;
    // A fully opaque model at 1.0 is gone after about one second; this code leaves its collider on
    // until then.
    renderable->renderAlpha -= static_cast<float>(frameTime);
    if (renderable->renderAlpha <= 0.0f && obb) obb->active = false;
}

void EnemyTurret::TurnToTarget()
{
    const Transform* at = target->owner ? target->owner->transform.Get() : nullptr;
    if (transform && at)
    {
        const bool targetRight = transform->position.x <= at->position.x;
        // Equality holds only when no turn is under way, so a target that changes sides is
        // answered after the current turn ends.
        if ((targetRight && facing == enemy::facingLeft) || (!targetRight && facing == enemy::facingRight))
            enemy::StartHalfTurn(facing, turnRemaining);
    }
    enemy::AdvanceHalfTurn(facing, turnRemaining);
}

void EnemyTurret::Fire()
{
    if (!arrow || !transform || !obb) return;
    arrow->flying = true;
    if (arrow->renderable) arrow->renderable->renderAlpha = 1.0f;
    if (arrow->obb) arrow->obb->active = true;

    const Transform* at = target && target->owner ? target->owner->transform.Get() : nullptr;
    // The target's side counts here, not the facing, so a shot may leave during a turn. Without a
    // target the sign is -1: a direction of (20, 5, 0) becomes (-20, 5, 0).
    const float sign = at && transform->position.x <= at->position.x ? 1.0f : -1.0f;
    if (arrow->transform)
        arrow->transform->position =
            D3DXVECTOR3(transform->position.x + sign * 2.0f * obb->halfExtents.x,
                        transform->position.y + 4.0f * obb->halfExtents.y, transform->position.z);
    if (arrow->rigidBody)
    {
        arrow->rigidBody->linearVelocity = D3DXVECTOR3(direction.x * sign, direction.y, direction.z);
        arrow->rigidBody->Wake();
    }
    arrow->Update();
    cooldown = delay;
}

void EnemyTurret::Defeat()
{
    // RunActive no longer runs after this, so a wind-up in progress ends without a shot.
    state = State::Defeated;
    entering = true;
}

void EnemyTurret::OnCollisionEnter(Collision* other)
{
    if (!other || !other->owner) return;
    // 1. A thrown thing knocks it over.
    const AbleToPickUp* thrown = other->owner->GetComponent<AbleToPickUp>();
    if (thrown && thrown->thrown && state != State::Defeated)
    {
        Defeat();
        enemy::SetActive(respawn, false);
    }
    // 2. So does a character landing on it, and bounces off.
    if (enemy::PlayerOf(other) && obb && other == obb->FindContactAbove())
    {
        enemy::SetActive(respawn, false);
        // Done before the state test below, so a character still bounces off a turret that is
        // fading.
        if (RigidBody* body = other->owner->rigidBody.Get()) body->linearVelocity.y = stompBounce;
        if (state != State::Defeated) Defeat();
    }
}

void EnemyTurret::OnTriggerEnter(Collision* other)
{
    if (PlayerInput* player = enemy::PlayerOf(other)) target = player;
}

void EnemyTurret::DumpFields(JsonWriter& json) const
{
    json.BeginObject("EnemyTurret");
    json.Field("state", std::string(state == State::Active ? "active" : "defeated"));
    json.Field("entering", entering);
    json.Field("facing", static_cast<double>(facing));
    json.Field("turnRemaining", static_cast<double>(turnRemaining));
    json.Field("cooldown", cooldown);
    json.Field("fireTimer", fireTimer);
    json.Field("arrowFlying", arrow && arrow->flying);
    json.Field("target", std::string(target && target->owner ? target->owner->name : ""));
    json.EndObject();
}
