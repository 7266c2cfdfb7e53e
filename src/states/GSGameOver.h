// The ending: ten ending pages, each for 5 s or until Space or Enter, then the game-complete
// picture with its text, which waits for Space or Enter and returns to the main menu.
#pragma once

#include "core/IGameState.h"

#include <array>

class UIDisplay;

class GSGameOver : public IGameState
{
  public:
    static constexpr int PageCount = 10; // page PageCount is the complete picture
    static constexpr float PageSeconds = 5.0f;

    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;

    UIDisplay* completeText = nullptr;
    std::array<UIDisplay*, PageCount> endPages{};
    UIDisplay* completeScreen = nullptr;
    bool widgetsCreated = false;
    float endTimer = 0.0f; // seconds the page has been shown
    int endPage = 0;       // 0 to 9 an ending page, 10 the complete picture

  private:
    void CreateWidgets();
    void ShowPage(bool visible);
    void NextPage();
};
