// One pause flag, carried by the managers the pause menu freezes.
#pragma once

class PauseHelper
{
  public:
    virtual ~PauseHelper() = default;
    bool paused = false;
};
