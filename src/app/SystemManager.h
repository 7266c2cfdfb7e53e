// Frame timing, input roll-over and the start-up and per-pass housekeeping that must happen
// before any game logic runs. It has no data of its own: it drives the frame clock, the input
// roll-over, the graphics start-up and the sound bank.
#pragma once

#include "core/IManager.h"
#include "core/Singleton.h"

class SystemManager : public Singleton<SystemManager>, public IManager
{
  public:
    // Key tables, cursor, frame clock, graphics, console, sound bank.
    void Initialize() override;
    // Top of every pass: the Tab toggle, the input roll-over and the frame clock.
    void Update() override;
    void Free() override;
};
