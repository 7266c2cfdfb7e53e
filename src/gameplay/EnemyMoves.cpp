/*
 * Holds stateless helpers called by the enemy behaviours. A half turn lives in two floats owned by
 * the caller: StartHalfTurn loads them and AdvanceHalfTurn, called once a frame, spends them until
 * turnRemaining is zero.
 */
#include "gameplay/EnemyMoves.h"

#include "gameplay/PlayerInput.h"
#include "graphics/SkinnedMesh.h"
#include "objects/GameObject.h"
#include "physics/Collision.h"
#include "physics/RigidBody.h"

#include <cstdlib>

namespace enemy
{
namespace
{
constexpr float animationSpeed = 1.0f;
constexpr float fadeOut = 0.5f;
constexpr float fadeIn = 0.5f;
constexpr float weight = 0.5f;
constexpr float turnDone = 0.000001f; // a remainder this small counts as none
} // namespace

void StartHalfTurn(float& facing, float& turnRemaining)
{
    // From 270 the facing becomes -90 and twelve 15-degree steps end on exactly 90; from 90 they
    // end on exactly 270. Callers compare facing with == and depend on that.
    if (facing + 180.0f > 360.0f) facing -= 360.0f;
    turnRemaining = 180.0f;
}

void AdvanceHalfTurn(float& facing, float& turnRemaining)
{
    if (turnRemaining <= turnDone)
    {
        turnRemaining = 0.0f;
        return;
    }
    const float step = turnRemaining < turnStep ? turnRemaining : turnStep;
    facing += step;
    turnRemaining -= step;
    if (turnRemaining <= turnDone) turnRemaining = 0.0f;
}

void Loop(SkinnedMesh* mesh, const std::string& name)
{
    // The mesh itself passes over a request while a play-once runs or for the set it plays.
    if (mesh) mesh->PlayAnimation(name, animationSpeed, fadeOut, fadeIn, weight);
}

void Once(SkinnedMesh* mesh, const std::string& name)
{
    if (mesh) mesh->PlayAnimationOnce(name, animationSpeed, fadeOut, fadeIn, weight);
}

bool PickPatrol()
{
    return std::rand() % 2 == 1;
}

PlayerInput* PlayerOf(const Collision* other)
{
    // A non-null result also proves other and other->owner, which callers then use without a test.
    return other && other->owner ? other->owner->GetComponent<PlayerInput>() : nullptr;
}

void SetActive(Component* component, bool on)
{
    if (component) component->active = on;
}

void AddVelocity(RigidBody* body, const D3DXVECTOR3& v)
{
    if (!body) return;
    body->linearVelocity += v;
    body->Wake();
}
} // namespace enemy
