#include "core/FrameRateController.h"

#include "core/Globals.h"
#include "platform/os/Platform.h"

#include <chrono>
#include <thread>

void FrameRateController::Initialize()
{
    frameStart = frameNow = totalTime = 0.0;
    frameTime = 0.0;
    StartFrame();
    // The first reading only sets the start; nothing has run yet, so no frame has passed.
    frameTime = 0.0;
}

void FrameRateController::StartFrame()
{
    frameNow = os::GetTime();
    frameTime = os::FixedStep() > 0.0 ? os::FixedStep() : frameNow - frameStart;
    frameStart = frameNow;
}

void FrameRateController::EndFrame()
{
    // A fixed step stands for a whole frame of game time; its clock only moves between passes.
    if (os::FixedStep() > 0.0)
    {
        totalTime += frameTime;
        return;
    }
    // Measure this pass itself, not the previous one, so every pass is held to the minimum.
    frameNow = os::GetTime();
    frameTime = frameNow - frameStart;
    while (frameTime < minFrameTime)
    {
        const double wait = minFrameTime - frameTime;
        if (wait > spinTime) std::this_thread::sleep_for(std::chrono::duration<double>(wait - spinTime));
        frameNow = os::GetTime();
        frameTime = frameNow - frameStart;
    }
    totalTime += frameTime;
}
