// The exit door. One character waiting in its trigger gets a picture above it saying who waits;
// when both are in, they stop and cheer, their coins count up on the screen, a fresh Space opens
// the door, and after two seconds both walk in and the level ends.
#pragma once

#include "objects/MonoBehaviour.h"

#include <cstdint>

class Animated3DSprite;
class Collision;
class Renderable;
class SkinnedMesh;
class Transform;
template <typename T> class PropertyTable;

class Door : public MonoBehaviour
{
  public:
    static const PropertyTable<Door>& Properties();
    // What the door is doing, for the state dump and the tests.
    enum class Phase
    {
        Waiting,         // for both characters
        Counting,        // the coins up
        WaitingForSpace, // the count is done
        Opening,         // the door opens; nothing moves yet
        WalkingIn,       // the characters walk in
    };

    static constexpr float countInterval = 0.05f; // seconds per coin counted
    static constexpr float walkInDelay = 2.0f;    // seconds from Space to the walk
    static constexpr float indicatorSize = 50.0f;
    static constexpr float indicatorOffset = 20.0f; // right of and above the waiting character
    static constexpr float fadeRate = 0.5f;         // of a thrown thing left in the doorway

    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;
    void OnTriggerEnter(Collision* other) override;
    void OnTriggerStay(Collision* other) override;
    void OnTriggerExit(Collision* other) override;

    Phase CurrentPhase() const;

    bool player1Inside = false;
    bool player0Inside = false;
    bool winSequence = false;
    bool exiting = false;
    SkinnedMesh* doorMesh = nullptr;
    GameObject* player1 = nullptr;
    GameObject* player0 = nullptr;
    Transform* doorTransform = nullptr; // the door model's
    std::int32_t coinCount = 0;         // counted up so far
    float timer = 0.0f;                 // count-up interval, then the wait before the walk
    Animated3DSprite* indicator = nullptr;
    Transform* indicatorTransform = nullptr;
    Renderable* indicatorRenderable = nullptr;

    // What the frame put on the screen: the number (-1 for none) at its size, and the prompt.
    int shownCount = -1;
    float shownSize = 0.0f;
    bool promptShown = false;

  private:
    void StartVictory();
    bool CountUpCoins(std::int32_t target, float interval);
    void UpdateVictory();
    void UpdateExit();
    void FinishLevel();
    void ShowIndicator(bool shown);
    void FadeOutCarriable(Collision* other);

    bool levelLeft = false; // the state change has been asked for
};
