// Milliseconds per frame of level 1's replay with every frame drawn, at low and at high graphics
// quality in the same run, with the peak memory of each. Each quality plays in a child process of
// its own (the game starts once per process), through the game's own start-up and passes in a
// scratch copy of the game folder; the first passes (level loading, the driver building its
// shaders) are not timed. Under Mesa's software rasteriser set LP_NUM_THREADS to the cores it may
// use: the figure depends on it, and the "threads" counter reports it. "main_ms" is the processor
// time of the thread that runs the game and feeds the driver: on a software rasteriser that thread
// is the frame's critical path, and its time varies far less with the machine's load than the
// frame's. QW_FRAMES_ONLY=low (or high) plays one quality, for quick comparisons.
//
//   LP_NUM_THREADS=4 build/release/bench/level_frames
#include "ScratchGame.h"
#include "app/Game.h"
#include "core/Globals.h"
#include "core/RunControl.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kWarmUpPasses = 60;

struct Figures
{
    double meanMs = 0, medianMs = 0, slowestTenthMs = 0, cpuMsPerFrame = 0, mainThreadMsPerFrame = 0;
    int frames = 0;
};

struct Run
{
    Figures figures;
    double peakMb = -1;
};

double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string Replay()
{
    return std::string(QW_SOURCE_DIR) + "/tests/replays/level1.txt";
}

// The replay's length: its last line says where it ends.
int ReplayPasses()
{
    std::ifstream script(Replay());
    for (std::string line; std::getline(script, line);)
        if (line.rfind("# the end: pass ", 0) == 0) return std::stoi(line.substr(16)) + 1;
    return 1200;
}

// In the child: the game plays the replay at this quality and the timed passes are summed up.
Figures PlayInThisProcess(const std::string& quality, int passes)
{
    const std::string folder = ScratchGame("frames_" + quality);
    std::vector<std::string> args = {"level_frames", "--headless",
                                     "--seed",       "1",
                                     "--data",       folder,
                                     "--level",      "1",
                                     "--fixed-step", "0.0166667",
                                     "--input",      Replay(),
                                     "--frames",     std::to_string(passes),
                                     "--quality",    quality};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    Figures figures;
    RunControl& run = RunControl::Current();
    if (!run.Prepare(static_cast<int>(argv.size()), argv.data()) || !StartGame(run.Options())) return figures;
    std::vector<double> times;
    double cpuStart = 0, mainStart = 0;
    for (int pass = 0; !quitRequested; ++pass)
    {
        if (pass == kWarmUpPasses)
        {
            cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            mainStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
        }
        const double start = Seconds(CLOCK_MONOTONIC);
        RunPass(&run);
        if (pass >= kWarmUpPasses) times.push_back((Seconds(CLOCK_MONOTONIC) - start) * 1000.0);
    }
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    const double main = Seconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    StopGame();
    std::filesystem::remove_all(folder);
    if (times.empty()) return figures;
    figures.frames = static_cast<int>(times.size());
    for (double t : times)
        figures.meanMs += t;
    figures.meanMs /= static_cast<double>(times.size());
    figures.cpuMsPerFrame = cpu * 1000.0 / static_cast<double>(times.size());
    figures.mainThreadMsPerFrame = main * 1000.0 / static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    figures.medianMs = times[times.size() / 2];
    figures.slowestTenthMs = times[times.size() * 9 / 10];
    return figures;
}

Run Play(const std::string& quality, int passes)
{
    Run result;
    int channel[2];
    if (pipe(channel) != 0) return result;
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0)
    {
        close(channel[0]);
        const Figures figures = PlayInThisProcess(quality, passes);
        const bool sent = write(channel[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        _exit(sent && figures.frames > 0 ? 0 : 1);
    }
    close(channel[1]);
    Figures figures;
    const bool received = read(channel[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !received)
        return result;
    result.figures = figures;
    result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return result;
}

void LevelOneFrames(benchmark::State& state)
{
    const int passes = ReplayPasses();
    Run low, high;
    const char* only = std::getenv("QW_FRAMES_ONLY");
    const std::string one = only ? only : "";
    for (auto _ : state)
    {
        if (one != "high") low = Play("low", passes);
        if (one != "low") high = Play("high", passes);
    }
    if (one == "low") high = low;
    if (one == "high") low = high;
    if (low.peakMb < 0 || high.peakMb < 0)
    {
        state.SkipWithError("the game did not play the replay to its end");
        return;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["threads"] = threads ? std::atof(threads) : std::thread::hardware_concurrency();
    state.counters["frames"] = low.figures.frames;
    state.counters["low_ms"] = low.figures.meanMs;
    state.counters["low_median_ms"] = low.figures.medianMs;
    state.counters["low_p90_ms"] = low.figures.slowestTenthMs;
    state.counters["low_cpu_ms"] = low.figures.cpuMsPerFrame;
    state.counters["low_main_ms"] = low.figures.mainThreadMsPerFrame;
    state.counters["low_peak_MB"] = low.peakMb;
    state.counters["high_ms"] = high.figures.meanMs;
    state.counters["high_median_ms"] = high.figures.medianMs;
    state.counters["high_p90_ms"] = high.figures.slowestTenthMs;
    state.counters["high_cpu_ms"] = high.figures.cpuMsPerFrame;
    state.counters["high_main_ms"] = high.figures.mainThreadMsPerFrame;
    state.counters["high_peak_MB"] = high.peakMb;
    state.counters["low_over_high"] = low.figures.meanMs / high.figures.meanMs;
}
} // namespace

BENCHMARK(LevelOneFrames)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
