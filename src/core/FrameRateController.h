// Frame timing: frameTime for the pass and the cap of about 60 passes per second.
#pragma once

#include "core/Singleton.h"

class FrameRateController : public Singleton<FrameRateController>
{
  public:
    // Shortest pass the cap allows, in seconds (deliberately a little under 1/60).
    static constexpr double minFrameTime = 0.01666;
    // The last part of a wait is spun rather than slept, so the sleep's wake-up delay
    // does not lengthen the frame.
    static constexpr double spinTime = 0.001;

    // Zeroes the clock and takes the first reading.
    void Initialize();
    // frameTime = time since the previous pass started (the fixed step when one is set).
    void StartFrame();
    // Holds the pass to at least minFrameTime, then adds its duration to totalTime.
    void EndFrame();

    double frameStart = 0.0; // clock at the start of the current pass
    double frameNow = 0.0;   // latest clock reading
    double totalTime = 0.0;  // sum of all finished passes
};
