#include "gameplay/EnemyRespawnCharacters.h"

#include "gameplay/RespawnGroup.h"
#include "objects/GameObject.h"

const PropertyTable<EnemyRespawnCharacters>& EnemyRespawnCharacters::Properties()
{
    static const PropertyTable<EnemyRespawnCharacters> table{"EnemyRespawnCharacters", {}};
    return table;
}

void EnemyRespawnCharacters::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
}

void EnemyRespawnCharacters::OnCollisionStay(Collision* other)
{
    // Callbacks reach inactive behaviours too; a stunned or defeated enemy switches this off.
    if (active) HurtAndRespawn(other);
}
