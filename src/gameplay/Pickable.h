// A coin: spins where it stands, is collected by a character's touch (worth the collector's combo
// multiplier, else 1, on its PlayerInput's coin count), then rises out of sight spinning faster.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>

class Collision;
class PlayerInput;
class Transform;
template <typename T> class PropertyTable;

class Pickable : public MonoBehaviour
{
  public:
    static constexpr float riseSpeed = 85.0f;      // units per second once collected
    static constexpr float hideHeight = 250.0f;    // risen this far, the coin is gone
    static constexpr float glitterForward = 32.0f; // the sparkle starts this far toward the camera

    static const PropertyTable<Pickable>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;
    void OnTriggerEnter(Collision* other) override;

    Transform* transform = nullptr;
    bool collected = false;
    float startHeight = 0.0f;
    std::int32_t spinSpeed = 0; // "RotateYCW": degrees per frame

  private:
    // What this coin adds to the collector's count: its combo multiplier, else 1.
    int Worth(GameObject* collector) const;
    void Hide();
};
