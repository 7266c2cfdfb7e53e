// A scratch copy of the game folder for a benchmark to run the game in, so the progress file the
// game writes stays out of the repository: the "Data" folder copied, the asset folders linked.
// StartScratchGame brings the game up there through the game's own start-up.
#pragma once

#include "app/Game.h"
#include "core/RunControl.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

inline std::string ScratchGame(const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("qw_bench_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path game = QW_GAME_DIR;
    fs::copy(game / "Data", folder / "Data", fs::copy_options::recursive);
    fs::remove(folder / "Data" / "data.dat");
    for (const char* assets : {"Art Assets", "Sound Assets"})
        fs::create_directory_symlink(game / assets, folder / assets);
    return folder.string();
}

// The game started headless and windowed in a scratch folder, as `quillwick --headless --seed 1
// --data FOLDER` starts; false when it could not start.
inline bool StartScratchGame(const std::string& name)
{
    std::vector<std::string> args = {name, "--headless", "--seed", "1", "--data", ScratchGame(name)};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    RunControl& run = RunControl::Current();
    return run.Prepare(static_cast<int>(argv.size()), argv.data()) && StartGame(run.Options());
}
