/*
 * Moves the shared spawn point to this checkpoint when a character first enters its trigger.
 * Initialize hides the mesh; OnTriggerEnter does the rest once, guarded by activated, and reacts
 * only to objects with a PlayerInput.
 */
#include "gameplay/CheckPoints.h"

#include "audio/SoundSystem.h"
#include "core/StateDump.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/ParentSpawnLocation.h"
#include "gameplay/PlayerInput.h"
#include "graphics/Mesh.h"
#include "graphics/Particles.h"
#include "graphics/Renderable.h"
#include "physics/Collision.h"

const PropertyTable<CheckPoints>& CheckPoints::Properties()
{
    static const PropertyTable<CheckPoints> table{"CheckPoints", {}};
    return table;
}

void CheckPoints::Initialize()
{
    if (owner && owner->renderable && owner->renderable->mesh) owner->renderable->mesh->visible = false;
}

void CheckPoints::OnTriggerEnter(Collision* other)
{
    GameObject* character = other ? other->owner : nullptr;
    if (activated || !character || !character->GetComponent<PlayerInput>()) return;
    const D3DXVECTOR3 at = owner && owner->transform ? owner->transform->position : D3DXVECTOR3(0, 0, 0);
    // The spawn sits on the characters' group, so both share it. It takes x and y from the
    // checkpoint but keeps the character's own z. OnGroup reaches the group through the
    // character's transform, so that is not null here.
    if (ParentSpawnLocation* spawn = OnGroup<ParentSpawnLocation>(character))
        spawn->spawnPosition = D3DXVECTOR3(at.x, at.y, character->transform->position.z);
    activated = true;
    if (asap::ParticleEmitter* glitter = asap::CreateEmitter(asap::PARTICLE_MAGIC, at.x, at.y, at.z))
        glitter->held = false;
    PlayEffect("CheckPoint");
}

void CheckPoints::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CheckPoints");
    json.Field("activated", activated);
    json.EndObject();
}
