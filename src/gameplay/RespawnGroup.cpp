/*
 * Moves a group's children back to its spawn and, for hazards, takes a hit point first.
 * HurtAndRespawn narrows the touching shape down to a character, finds its group and hands on to
 * RespawnGroup, which RespawnChildren calls directly for falls. RespawnGroup walks the children
 * once, choosing them by their components.
 */
#include "gameplay/RespawnGroup.h"

#include "gameplay/CameraMovement.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/ChildOffSetSpawnLocation.h"
#include "gameplay/Health.h"
#include "gameplay/ParentSpawnLocation.h"
#include "gameplay/PlayerDamageEffects.h"
#include "gameplay/PlayerInput.h"
#include "objects/GameObject.h"
#include "physics/Collision.h"
#include "physics/RigidBody.h"

int RespawnGroup(GameObject* group, RespawnWho who)
{
    const ParentSpawnLocation* spawn = group ? group->GetComponent<ParentSpawnLocation>() : nullptr;
    if (!spawn || !group->transform) return 0;
    int placed = 0;
    for (Transform* child : group->transform->children)
    {
        GameObject* member = child ? child->owner : nullptr;
        if (!member) continue;
        const ChildOffSetSpawnLocation* offset = member->GetComponent<ChildOffSetSpawnLocation>();
        const bool character = member->GetComponent<PlayerInput>() != nullptr;
        // A character is never left behind in the pit for want of an offset.
        if (!(who == RespawnWho::Characters ? character : offset || character)) continue;
        // A missing offset counts as (0, 0). With the spawn at (100, 40) and an offset of (-10,
        // 5), the child lands at (90, 45).
        const float dx = offset ? offset->spawnOffsetX : 0.0f, dy = offset ? offset->spawnOffsetY : 0.0f;
        child->position =
            D3DXVECTOR3(spawn->spawnPosition.x + dx, spawn->spawnPosition.y + dy, spawn->spawnPosition.z);
        if (RigidBody* body = member->rigidBody.Get())
        {
            // The speed of a fall would otherwise carry on from the spawn.
            body->linearVelocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
            body->Wake();
        }
        // The camera glides back with the character it follows instead of chasing it for seconds.
        if (CameraMovement* follow = member->GetComponent<CameraMovement>(); follow && follow->tracking)
            follow->StartCatchUp();
        ++placed;
    }
    return placed;
}

bool HurtAndRespawn(const Collision* other)
{
    GameObject* character = other && !other->isTrigger ? other->owner : nullptr;
    if (!character || !character->GetComponent<PlayerInput>()) return false;
    GameObject* group = GroupOf(character);
    if (Health* health = Health::OfGroup(character)) health->TakeDamage(1);
    if (const PlayerDamageEffects* effects = character->GetComponent<PlayerDamageEffects>())
        effects->DamagedMesh();
    // The partner goes back too, not just the character that was hurt. The count is ignored, so
    // the caller gets true even when the group has no spawn and nobody was moved.
    RespawnGroup(group, RespawnWho::WithOffset);
    return true;
}
