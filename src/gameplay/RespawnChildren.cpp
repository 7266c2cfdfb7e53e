/*
 * Watches the group's children and treats a character below the group's own height as fallen.
 * Update takes the hit point and then has RespawnGroup move the characters, which ends the fall as
 * long as the spawn lies above that height.
 */
#include "gameplay/RespawnChildren.h"

#include "audio/SoundSystem.h"
#include "core/StateDump.h"
#include "gameplay/Health.h"
#include "gameplay/ParentSpawnLocation.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/RespawnGroup.h"
#include "objects/GameObject.h"

#include <cstdio>

const PropertyTable<RespawnChildren>& RespawnChildren::Properties()
{
    static const PropertyTable<RespawnChildren> table{"RespawnChildren", {}};
    return table;
}

void RespawnChildren::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    falls = 0;
    // Without a spawn a fallen character could never be brought back, and would cost a hit
    // point every frame it lies below.
    if (owner && !Sibling<ParentSpawnLocation>())
        std::printf("RespawnChildren of \"%s\" has no ParentSpawnLocation; falls are not caught\n",
                    owner->name.c_str());
}

void RespawnChildren::Update()
{
    if (!transform || !Sibling<ParentSpawnLocation>()) return;
    for (const Transform* child : transform->children)
    {
        const GameObject* member = child ? child->owner : nullptr;
        // The test is strict: with the group at -50, a character at -50 is left alone and one at
        // -51 has fallen.
        if (!member || !member->GetComponent<PlayerInput>() || child->position.y >= transform->position.y)
            continue;
        ++falls;
        // One point covers the frame even when both characters are below, since the respawn moves
        // both and the loop then ends.
        if (Health* health = Health::OfGroup(owner)) health->TakeDamage(1);
        const int placed = RespawnGroup(owner, RespawnWho::Characters);
        // The sound is played once for each character placed, so two brought back play it twice.
        for (int i = 0; i < placed; ++i)
            PlayEffect("Respawn");
        return; // one fall a frame
    }
}

void RespawnChildren::DumpFields(JsonWriter& json) const
{
    json.BeginObject("RespawnChildren");
    json.Field("falls", falls);
    json.EndObject();
}
