// A floor tile that hurts: brambles or embers take `damage` hit points from the group of whoever
// stands in them, in every frame they stay.
#pragma once

#include "gameplay/ITileBehavior.h"
#include "objects/PropertyComponent.h"

#include <cstdint>

class Collision;

class TileDamage : public PropertyComponent<TileDamage, ITileBehavior>
{
  public:
    static const PropertyTable<TileDamage>& Properties();
    void OnCollisionStay(Collision* other) override;
    void DumpFields(JsonWriter& json) const override;

    std::int32_t damage = 0; // "Damage": hit points per frame of contact
};
