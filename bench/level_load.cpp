// Loading level 1 as the player waits for it: from the level state's OnEnter (the file read, the
// objects loaded and initialised, the music started) to its first drawn frame, finished by the
// driver. The game starts headless in a scratch copy of its folder, so the progress file it
// writes stays out of the repository. "cold" is the very first load (meshes and textures read
// from disk); the timed iterations are the loads that follow, as after F11 or a transition.
// With rasterised:0 the frame is submitted but the driver draws nothing, which separates the
// game's own work from the software rasteriser's.
#include "ScratchGame.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObjectManager.h"
#include "objects/LevelManager.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace
{
bool StartHeadlessGame()
{
    if (!StartScratchGame("level_load")) return false;
    frameTime = 1.0 / 60.0;
    GameStateManager::Instance()->Update(); // the menu is entered
    return LevelManager::Instance()->GetLevelCount() > 0;
}

// One pass of the state manager that enters the level: OnEnter, then the level's update and
// its drawn frame.
double EnterLevel()
{
    GameStateManager* states = GameStateManager::Instance();
    LevelManager::Instance()->currentLevel = 1;
    states->ChangeState("GSLevel", 0, false);
    const auto start = std::chrono::steady_clock::now();
    states->Update();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void LeaveLevel()
{
    GameStateManager::Instance()->ChangeState("GSMenu", 0, false);
    GameStateManager::Instance()->Update();
}

void LoadLevelOne(benchmark::State& state)
{
    static const bool started = StartHeadlessGame();
    if (!started)
    {
        state.SkipWithError("no headless window or no level list");
        return;
    }
    static const double cold = EnterLevel();
    LeaveLevel();
    const bool rasterised = state.range(0) != 0;
    graphicsManager.device->SetDrawingSuppressed(!rasterised);
    double worst = 0.0;
    size_t objects = 0;
    for (auto _ : state)
    {
        const double seconds = EnterLevel();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        objects = GameObjectManager::Instance()->objects.size();
        LeaveLevel();
    }
    state.counters["cold_ms"] = cold * 1000.0;
    state.counters["worst_ms"] = worst * 1000.0;
    state.counters["objects"] = static_cast<double>(objects);
    graphicsManager.device->SetDrawingSuppressed(false);
}
} // namespace

BENCHMARK(LoadLevelOne)
    ->ArgName("rasterised")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
