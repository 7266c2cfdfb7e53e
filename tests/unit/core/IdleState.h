// A game state that does nothing, for tests that need a state stack.
#pragma once

#include "core/IGameState.h"

#include <string>

class IdleState : public IGameState
{
  public:
    void OnEnter(const std::string&) override {}
    void Update() override {}
    void OnExit(const std::string&) override {}
    void OnOverride(const std::string&) override {}
    void OnResume(const std::string&) override {}
};
