// The win picture with its two texts over the stopped level; a left click returns to the main
// menu.
#pragma once

#include "core/IGameState.h"

struct ScreenSprite;

class GSLevelClear : public IGameState
{
  public:
    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;

    // Owned by the UI until its next Clear.
    ScreenSprite* winPicture = nullptr;
    ScreenSprite* winText = nullptr;
    ScreenSprite* coinsPicture = nullptr;
};
