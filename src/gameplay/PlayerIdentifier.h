// Which of the two characters an object is: 0 floats and lifts, 1 is the spring.
#pragma once

#include "objects/PropertyComponent.h"

#include <cstdint>

class PlayerIdentifier : public PropertyComponent<PlayerIdentifier>
{
  public:
    static const PropertyTable<PlayerIdentifier>& Properties();
    // "Player" is 0 or 1; any other number is refused with a line and 0 kept.
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void DumpFields(JsonWriter& json) const override;

    std::int32_t playerNumber = 0; // "Player"
};
