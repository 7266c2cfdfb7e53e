// A place an object is put back to, with a height offset for the behaviours that want one (the
// death boundary puts its object back here).
#pragma once

#include "objects/MonoBehaviour.h"
#include "platform/math/D3DXMath.h"

template <typename T> class PropertyTable;

class SpawnLocation : public MonoBehaviour
{
  public:
    static const PropertyTable<SpawnLocation>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    D3DXVECTOR3 spawnPosition{0.0f, 0.0f, 0.0f}; // "Position"
    float heightOffset = 0.0f;                   // "OffSet" y
};
