// A hazard (thorns, spikes): a character that runs into it costs the pair a hit point and both
// come back at their spawn.
#pragma once

#include "objects/PropertyComponent.h"

class RespawnCharacters : public PropertyComponent<RespawnCharacters>
{
  public:
    static const PropertyTable<RespawnCharacters>& Properties();
    void OnCollisionEnter(Collision* other) override;
};
