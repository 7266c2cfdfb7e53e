// An enemy's touch: every frame a character touches it costs the pair a hit point and brings
// both back to their spawn, so one still touching after the respawn is hurt again.
#pragma once

#include "objects/PropertyComponent.h"

class Transform;

class EnemyRespawnCharacters : public PropertyComponent<EnemyRespawnCharacters>
{
  public:
    static const PropertyTable<EnemyRespawnCharacters>& Properties();
    void Initialize() override;
    void OnCollisionStay(Collision* other) override;

    Transform* transform = nullptr;
};
