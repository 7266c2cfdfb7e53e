// The pause menu over the frozen level: resume, how to play, options and exit. Its widgets are
// made on the first visit and kept; the level's pause flags stay set until the menu is left.
#pragma once

#include "core/IGameState.h"

class JsonWriter;
class UIButton;
class UIDisplay;

class GSInGameMenu : public IGameState
{
  public:
    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;

    bool widgetsCreated = false;
    UIDisplay* pausePicture = nullptr;
    UIButton* resumeButton = nullptr;
    UIButton* howToPlayButton = nullptr;
    UIButton* optionsButton = nullptr;
    UIButton* exitButton = nullptr;

  private:
    void CreateWidgets();
    // Sizes and places the widgets for the screen as it is now.
    void LayOut();
    void Show(bool visible);
    int laidOutWidth = 0, laidOutHeight = 0;
};

// The "pause" member of the state dump: the pause flags of the managers and the page the
// how-to-play screen shows.
void DumpPauseMenu(JsonWriter& json);
