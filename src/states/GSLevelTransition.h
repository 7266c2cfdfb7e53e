// The pause between two levels: marks the finished level completed, moves to the next one and
// shows the loading picture for one drawn frame while it is built.
#pragma once

#include "core/IGameState.h"

class GSLevelTransition : public IGameState
{
  public:
    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string&) override {}
    void OnResume(const std::string&) override {}
};
