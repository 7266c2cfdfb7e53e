// The arrow that bounces over the character the player steers, for a few seconds after the
// level starts and after every switch, turning as it bounces and fading out at the end.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>
#include <vector>

class CharacterSwitch;
class PlayerInput;
class Renderable;
class Transform;
template <typename T> class PropertyTable;

class CharacterArrowIndicator : public MonoBehaviour
{
  public:
    static constexpr int LastBounce = 4;   // bounces while bounceCount is at most this
    static constexpr int FadingBounce = 3; // the fade-out starts from this bounce on
    static constexpr float BounceHeight = 15.0f;
    static constexpr float BounceStep = 0.5f;   // per frame
    static constexpr float TurnPerFrame = 8.0f; // degrees about y
    static constexpr float FadeRate = 1.0f;     // alpha per second

    static const PropertyTable<CharacterArrowIndicator>& Properties();
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    // Bounces from the start again, fully shown.
    void Restart();

    std::vector<PlayerInput*> players; // of the characters beside it, in child order
    Transform* transform = nullptr;
    Renderable* renderable = nullptr;
    std::int32_t bounceCount = 0;
    float height = 0.0f; // above the character's head
    bool rising = true;

  private:
    // The index into players of the character the arrow points at.
    int Target() const;
    void Bounce();
    int lastTarget = -1;
};
