// The pits: on the group object, whose own height is the floor of the level. A character below
// it costs the pair a hit point and both come back at the group's spawn.
#pragma once

#include "objects/PropertyComponent.h"

class Transform;

class RespawnChildren : public PropertyComponent<RespawnChildren>
{
  public:
    static const PropertyTable<RespawnChildren>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;

    Transform* transform = nullptr; // the group's; its children are the characters
    int falls = 0;                  // falls caught so far
};
