// The hit points the two characters share, kept on their group object: damage lowers them,
// makes both characters blink for about a second and, at none left, ends the game. The HUD
// shows a heart with the count beside it.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>

class PlayerIdentifier;
class Renderable;
template <typename T> class PropertyTable;

class Health : public MonoBehaviour
{
  public:
    // Frames of blinking after a hit: about a second at the game's 60 frames a second.
    static constexpr double BlinkFrames = 60.0;

    static const PropertyTable<Health>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    void PausedUpdate() override;
    void Free() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    // Takes amount hit points; at none left the game is over.
    void TakeDamage(int amount);
    // The Health of object's group: on object itself or the nearest object above it; nullptr
    // when there is none.
    static Health* OfGroup(const GameObject* object);

    Renderable* renderable = nullptr; // the group object's
    PlayerIdentifier* playerIdentifier = nullptr;
    std::int32_t maxHitPoints = 0; // "HP"
    std::int32_t hitPoints = 0;
    double blinkCounter = -1.0; // frames of blinking left; 0 and below: not blinking

  private:
    void Blink();
    // The renderables that blink: the group's own and every character under it.
    template <typename Visit> void ForEachBlinking(Visit visit) const;
    bool firstUpdateDone = false;
    bool gameOverRequested = false;
};
