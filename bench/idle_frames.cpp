// Processor time the game takes while idling at 60 passes per second: the main loop's steps
// with the menu doing nothing, over 3 s of wall time. Reported as cpu_per_wall (1.0 = one
// whole core; a spinning frame cap would sit at 1.0).
#include "core/FrameRateController.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "app/SystemManager.h"
#include "core/WindowsApp.h"
#include "platform/os/Platform.h"
#include "states/GameStates.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <ctime>

namespace
{
double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool StartHeadlessGame()
{
    os::PlatformConfig config;
    config.headless = true;
    os::Configure(config);
    int bits = 32;
    if (!os::InitSystem() || !os::SetVideoMode(800, 600, false, bits)) return false;
    os::SetWindowProcedure(WindowProcedure);
    SystemManager::Instance()->Initialize();
    GameStateManager::Instance()->Initialize();
    RegisterGameStates();
    return true;
}

// One pass of the main loop as it stands with no renderer: the frame is cleared and
// presented, or, with draw false, skipped as under --no-draw.
void IdlePass(bool draw)
{
    SystemManager::Instance()->Update();
    WindowsApp::Instance()->PumpMessages();
    GameStateManager::Instance()->Update();
    if (draw)
    {
        glViewport(0, 0, screenWidth, screenHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        os::SwapBuffers();
    }
    FrameRateController::Instance()->EndFrame();
}

void IdleFrames(benchmark::State& state)
{
    static const bool started = StartHeadlessGame();
    if (!started)
    {
        state.SkipWithError("no headless window");
        return;
    }
    const bool draw = state.range(0) != 0;
    for (auto _ : state)
    {
        const double wallStart = Seconds(CLOCK_MONOTONIC);
        const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        long passes = 0;
        while (Seconds(CLOCK_MONOTONIC) - wallStart < 3.0)
        {
            IdlePass(draw);
            ++passes;
        }
        const double wall = Seconds(CLOCK_MONOTONIC) - wallStart;
        const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        state.counters["cpu_per_wall"] = cpu / wall;
        state.counters["passes_per_s"] = static_cast<double>(passes) / wall;
    }
}
} // namespace

BENCHMARK(IdleFrames)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
