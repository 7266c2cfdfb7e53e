// Coin combos of the character group: coins collected close together count up a combo; once
// the group's timer has run bonusTime without a coin, the best rating reached pays its bonus
// coins (one a frame) and its ribbon shows for three seconds. Coins worth more while floating
// or thrown show their own bonus ribbon.
#pragma once

#include "objects/MonoBehaviour.h"

#include <climits>
#include <cstdint>

class PlayerInput;
class Timer;
template <typename T> class PropertyTable;

class ComboManager : public MonoBehaviour
{
  public:
    // A rating row missing from the file is never reached.
    static constexpr int NeverReached = INT_MAX;
    static constexpr double RatingShowTime = 3.0; // seconds

    enum Rating
    {
        NoRating = 0,
        NotBad = 1,
        Good = 2,
        Excellent = 3,
        Awesome = 4,
    };

    static const PropertyTable<ComboManager>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    // Finds the timer and the first character; makes the combo pictures (once per run).
    void Initialize() override;
    void Update() override;
    void PausedUpdate() override;
    void Free() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    // A character of the group collected a coin.
    void AddComboCoin();
    // A coin was worth more for being collected while floating, or while thrown.
    void FlagFloatBonus();
    void FlagThrowBonus();

    Timer* timer = nullptr;             // the group's
    PlayerInput* firstPlayer = nullptr; // the first character's: the bonus coins go to it
    std::int32_t comboCount = 0;
    std::int32_t pendingBonus = 0; // the bonus of the best row reached in this combo
    std::int32_t payoutFrames = 0; // bonus coins still to hand out, one a frame
    std::int32_t rating = NoRating;
    std::int32_t shownRating = NoRating;
    float bonusTime = 0.0f; // "Bonus" "time": seconds without a coin that end a combo
    // "NotBad", "Good", "Excellent", "Awesome": "min" coins in a combo for the row, "bonus" coins it pays.
    std::int32_t notBadMin = NeverReached, notBadBonus = 0;
    std::int32_t goodMin = NeverReached, goodBonus = 0;
    std::int32_t excellentMin = NeverReached, excellentBonus = 0;
    std::int32_t awesomeMin = NeverReached, awesomeBonus = 0;
    bool ratingShown = false;
    bool floatBonusShown = false;
    bool throwBonusShown = false;
    double ratingTimer = 0.0;  // seconds the rating ribbon is still shown
    double specialTimer = 0.0; // seconds the float or throw ribbon is still shown

  private:
    void ShowRibbons();
    void HideRibbons();
    float ratingGrowth = 0.0f; // 0 hidden .. 1 full size: the rating ribbon grows in and shrinks out
};
