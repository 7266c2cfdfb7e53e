// The pause menu's how-to-play screen: eight half-screen pages over the frozen level, with
// next, previous and back. The page last shown is shown again on the next visit.
#pragma once

#include "core/IGameState.h"

#include <vector>

class UIButton;
class UIDisplay;

class GSPauseSubHTP : public IGameState
{
  public:
    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;

    // Shows the current page alone, with the arrows that lead somewhere and the back button.
    void ShowPage();

    bool widgetsCreated = false;
    std::vector<UIDisplay*> pages; // in reading order
    int page = 0;                  // index of the page shown
    UIButton* nextButton = nullptr;
    UIButton* prevButton = nullptr;
    UIButton* backButton = nullptr;

  private:
    void CreateWidgets();
    void LayOut();
    int laidOutWidth = 0, laidOutHeight = 0;
};
