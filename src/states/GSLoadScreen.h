// The loading screen: shows the loading picture for one drawn frame, then enters the level.
// The level selection sets the current level and switches here.
#pragma once

#include "core/IGameState.h"

class GSLoadScreen : public IGameState
{
  public:
    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string&) override {}
    void OnResume(const std::string&) override {}
};

// The loading picture, hidden until the loading screen shows it; made once at start-up.
void CreateLoadScreenPicture();
