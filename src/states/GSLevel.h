// Level play: builds the current level from its file, runs objects, physics, particles and the
// frame every pass, answers the pause key and the developer keys, and tears the level down.
#pragma once

#include "core/IGameState.h"

class GSLevel : public IGameState
{
  public:
    void OnEnter(const std::string& otherState) override;
    // Every pass while stacked, also while covered (the objects then get their paused pass).
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;

    bool covered = false; // another state is pushed on top of the level

  private:
    void HandleKeys();
};
