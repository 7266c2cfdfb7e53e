// A place an object is put back to, with a height offset for the behaviours that want one (the
// death boundary puts its object back here).
#pragma once

#include "objects/PropertyComponent.h"
#include "platform/math/D3DXMath.h"

class SpawnLocation : public PropertyComponent<SpawnLocation>
{
  public:
    static const PropertyTable<SpawnLocation>& Properties();
    void DumpFields(JsonWriter& json) const override;

    D3DXVECTOR3 spawnPosition{0.0f, 0.0f, 0.0f}; // "Position"
    float heightOffset = 0.0f;                   // "OffSet" y
};
