// The floor of the world for one object: below `limitY` it is put back at its spawn location in
// the same frame, keeping its velocity.
#pragma once

#include "objects/MonoBehaviour.h"

class SpawnLocation;
class Transform;
template <typename T> class PropertyTable;

class DeathBoundary : public MonoBehaviour
{
  public:
    static const PropertyTable<DeathBoundary>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    float limitY = 0.0f; // "Position" y
    Transform* transform = nullptr;
    SpawnLocation* spawnLocation = nullptr; // of its own object
};
