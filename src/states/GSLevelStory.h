// The introduction: fourteen story pages, each for 6.4 s or until Space or Enter, with a vine
// swaying at each side. Escape skips the rest; the level selection follows.
#pragma once

#include "core/IGameState.h"

#include <array>

class UIDisplay;

class GSLevelStory : public IGameState
{
  public:
    static constexpr int PageCount = 14;
    static constexpr float PageSeconds = 6.4f;

    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;

    bool widgetsCreated = false;
    std::array<UIDisplay*, PageCount> storyPages{};
    int storyPage = 0;             // index of the page shown
    float pageTimer = PageSeconds; // seconds the page has left

  private:
    void CreateWidgets();
    void TurnPage();
};
