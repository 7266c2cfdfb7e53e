// Which of the two characters an object is: 0 floats and lifts, 1 is the spring.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>
template <typename T> class PropertyTable;

class PlayerIdentifier : public MonoBehaviour
{
  public:
    static const PropertyTable<PlayerIdentifier>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    std::int32_t playerNumber = 0; // "Player"
};
