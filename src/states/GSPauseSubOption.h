// The pause menu's options page.
#pragma once

#include "core/IGameState.h"

class GSPauseSubOption : public IGameState
{
  public:
    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;
};
