// Processor time the game takes while idling at 60 passes per second: the main loop's passes
// with the main menu doing nothing, over 3 s of wall time. Reported as cpu_per_wall (1.0 = one
// whole core; a spinning frame cap would sit at 1.0).
#include "ScratchGame.h"
#include "app/Game.h"
#include "platform/os/Platform.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace
{
double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The game's own passes in the main menu; with draw false the frames are not drawn, as under
// --no-draw.
void IdlePass(bool draw)
{
    os::PlatformConfig config = os::Config();
    config.noDraw = !draw;
    os::Configure(config);
    RunPass();
}

void IdleFrames(benchmark::State& state)
{
    // Started, with the menu entered and its scene loaded before anything is timed.
    static const bool started = []
    {
        if (!StartScratchGame("idle_frames")) return false;
        for (int pass = 0; pass < 120; ++pass)
            IdlePass(false);
        return true;
    }();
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
