// Peak memory of the game playing level 1 headless: the real executable, in a scratch copy of
// the game folder, plays the level's replay from start to door with every frame drawn, and the peak resident
// set of the process is read when it ends. Software rendering keeps its textures and render targets in main
// memory and maps its compiler (LLVM) into the process, so the figure is larger than on a graphics card;
// "anon_MB" is the part that is the process's own (heap and mappings), without the shared libraries' code.
#include "ScratchGame.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Peak resident kilobytes of the child, and its largest anonymous resident size seen while it ran.
struct Peak
{
    long residentKb = -1;
    long anonymousKb = 0;
};

long AnonymousKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    return 0;
}

Peak Play(const std::vector<std::string>& args)
{
    Peak peak;
    const pid_t child = fork();
    if (child < 0) return peak;
    if (child == 0)
    {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    for (;;)
    {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (done < 0) return peak;
        peak.anonymousKb = std::max(peak.anonymousKb, AnonymousKb(child));
        usleep(20000);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) peak.residentKb = usage.ru_maxrss;
    return peak;
}

void PlayLevelOne(benchmark::State& state)
{
    const std::string folder = ScratchGame("memory");
    const std::string replay = std::string(QW_SOURCE_DIR) + "/tests/replays/level1.txt";
    // The whole replay when there is one (its last line says where it ends), else 20 s.
    int frames = 1200;
    std::ifstream script(replay);
    for (std::string line; std::getline(script, line);)
        if (line.rfind("# the end: pass ", 0) == 0) frames = std::stoi(line.substr(16)) + 1;
    std::vector<std::string> args = {QW_GAME_EXE, "--headless", "--data",       folder,
                                     "--level",   "1",          "--fixed-step", "0.0166667",
                                     "--seed",    "1",          "--frames",     std::to_string(frames)};
    if (fs::exists(replay))
    {
        args.push_back("--input");
        args.push_back(replay);
    }
    Peak peak;
    for (auto _ : state)
        peak = Play(args);
    if (peak.residentKb < 0)
    {
        state.SkipWithError("the game did not finish cleanly");
        return;
    }
    state.counters["peak_MB"] = static_cast<double>(peak.residentKb) / 1024.0;
    state.counters["anon_MB"] = static_cast<double>(peak.anonymousKb) / 1024.0;
    fs::remove_all(folder);
}
} // namespace

BENCHMARK(PlayLevelOne)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
