// A character's place beside the group's spawn: where it stands, relative to the spawn, when the
// pair comes back.
#pragma once

#include "objects/PropertyComponent.h"

class ChildOffSetSpawnLocation : public PropertyComponent<ChildOffSetSpawnLocation>
{
  public:
    static const PropertyTable<ChildOffSetSpawnLocation>& Properties();
    void DumpFields(JsonWriter& json) const override;

    float spawnOffsetY = 0.0f; // "OffSet" y
    float spawnOffsetX = 0.0f; // "OffSet" x
};
