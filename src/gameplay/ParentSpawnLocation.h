// Where the two characters come back after a fall or a hazard: kept on their group object and
// moved on by every checkpoint they reach.
#pragma once

#include "objects/PropertyComponent.h"
#include "platform/math/D3DXMath.h"

class Transform;

class ParentSpawnLocation : public PropertyComponent<ParentSpawnLocation>
{
  public:
    static const PropertyTable<ParentSpawnLocation>& Properties();
    void Initialize() override;
    void DumpFields(JsonWriter& json) const override;

    D3DXVECTOR3 spawnPosition{0.0f, 0.0f, 0.0f}; // "Position"; then the last checkpoint reached
    Transform* transform = nullptr;              // the group's
};
