// The floating character's coin multiplier: a coin collected while floating is worth Float's
// multiplier, otherwise one.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>

class ComboManager;
class Floating;
template <typename T> class PropertyTable;

class RidazCombo : public MonoBehaviour
{
  public:
    static const PropertyTable<RidazCombo>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    ComboManager* comboManager = nullptr; // the group's
    Floating* floating = nullptr;
    std::int32_t multiplier = 1;      // what a coin collected now is worth
    std::int32_t floatMultiplier = 1; // "Float" "multiplier"
};
