// The pause menu's options screen: music and effects volume with their sliders, the full-screen
// switch and back. The volumes are the game's own, shared with the main menu's options.
#pragma once

#include "core/IGameState.h"
#include "ui/MenuControls.h"

#include <array>

class UIButton;
class UIComponent;
class UIDisplay;

class GSPauseSubOption : public IGameState
{
  public:
    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;

    bool widgetsCreated = false;
    UIDisplay* panel = nullptr;
    UIDisplay* musicSlider = nullptr;
    UIDisplay* musicKnob = nullptr;
    UIButton* musicPlusButton = nullptr;
    UIButton* musicMinusButton = nullptr;
    UIDisplay* effectsSlider = nullptr;
    UIDisplay* effectsKnob = nullptr;
    UIButton* effectsPlusButton = nullptr;
    UIButton* effectsMinusButton = nullptr;
    UIButton* fullScreenButton = nullptr;
    UIButton* backButton = nullptr;

  private:
    void CreateWidgets();
    void LayOut();
    void Show(bool visible);
    // The eleven widgets in the order they are made.
    std::array<UIComponent*, 11> Widgets() const;
    VolumeControl music, effects;
    int laidOutWidth = 0, laidOutHeight = 0;
};
