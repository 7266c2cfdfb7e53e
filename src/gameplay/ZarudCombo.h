// The throwable character's coin multiplier: a coin collected in flight after a throw is worth
// Thrown's multiplier, otherwise one. The flight ends when the character lands on something.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>

class ComboManager;
class OBB;
template <typename T> class PropertyTable;

class ZarudCombo : public MonoBehaviour
{
  public:
    static const PropertyTable<ZarudCombo>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    void OnCollisionEnter(Collision* other) override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    ComboManager* comboManager = nullptr; // the group's
    OBB* obb = nullptr;
    std::int32_t multiplier = 1;       // what a coin collected now is worth
    std::int32_t thrownMultiplier = 1; // "Thrown" "multiplier"
    bool thrown = false;               // set by the throw, cleared on landing
};
