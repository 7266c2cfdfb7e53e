#include "gameplay/RespawnCharacters.h"

#include "audio/SoundSystem.h"
#include "gameplay/RespawnGroup.h"

const PropertyTable<RespawnCharacters>& RespawnCharacters::Properties()
{
    static const PropertyTable<RespawnCharacters> table{"RespawnCharacters", {}};
    return table;
}

void RespawnCharacters::OnCollisionEnter(Collision* other)
{
    // Callbacks reach inactive behaviours too: a defeated turret switches this one off.
    if (!active) return;
    if (HurtAndRespawn(other)) PlayEffect("Respawn");
}
