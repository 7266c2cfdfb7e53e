// A screen of the game. A state lives for the whole run and is entered and left many times,
// so it resets itself in OnEnter.
#pragma once

#include <string>

class IGameState
{
  public:
    virtual ~IGameState() = default;
    // Becomes the top: otherState is the state it covers or replaces, its own name on a
    // restart, empty on the first entry.
    virtual void OnEnter(const std::string& otherState) = 0;
    // Every pass while stacked, covered or not.
    virtual void Update() = 0;
    // Leaves the stack: otherState is the state that takes over, empty at program end.
    virtual void OnExit(const std::string& otherState) = 0;
    // Another state was pushed on top of this one.
    virtual void OnOverride(const std::string& coveringState) = 0;
    // The state above was popped and this one is the top again.
    virtual void OnResume(const std::string& poppedState) = 0;
};
