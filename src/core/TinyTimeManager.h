// Stopwatches advanced by frameTime while they run. The main loop does not advance them:
// the states that use timers update the manager themselves, so timers stand still elsewhere.
#pragma once

#include "core/IManager.h"
#include "core/Singleton.h"

#include <memory>
#include <vector>

class TinyTime
{
  public:
    void Update();

    // Users start, stop, read and reset a timer through these directly.
    bool running = false;
    float elapsed = 0.0f; // seconds
};

class TinyTimeManager : public Singleton<TinyTimeManager>, public IManager
{
  public:
    // A stopped timer, owned by the manager.
    TinyTime* CreateTimer();

    void Initialize() override {}
    // Every timer, in creation order.
    void Update() override;
    // Deletes every timer.
    void Free() override;

    size_t TimerCount() const { return timers.size(); }

  private:
    std::vector<std::unique_ptr<TinyTime>> timers;
};
