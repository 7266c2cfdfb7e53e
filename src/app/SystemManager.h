// Frame timing, input roll-over and the start-up and per-pass housekeeping that must happen
// before any game logic runs.
#pragma once

#include "audio/SoundBank.h"
#include "core/IManager.h"
#include "core/Singleton.h"

class SystemManager : public Singleton<SystemManager>, public IManager
{
  public:
    void Initialize() override;
    // Top of every pass: the Tab toggle, the input roll-over and the frame clock.
    void Update() override;
    void Free() override;

    SoundBank soundBank; // created by Initialize, released by Free
};
