// The coin counter at the top of the screen: a coin picture, an "x" and the coins of every
// character under its object, added up. Hidden while the game is paused.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>
#include <vector>

class PlayerInput;
template <typename T> class PropertyTable;

class CoinUI : public MonoBehaviour
{
  public:
    static const PropertyTable<CoinUI>& Properties();
    void Serialize(tinyxml2::XMLElement*& element) override;
    // Finds the characters under its object; makes the coin picture (once per run).
    void Initialize() override;
    void Update() override;
    void PausedUpdate() override;
    void Free() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    std::int32_t total = 0;
    std::vector<PlayerInput*> players;
};
