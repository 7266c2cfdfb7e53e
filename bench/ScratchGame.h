// A scratch copy of the game folder for a benchmark to run the game in, so the progress file the
// game writes stays out of the repository: the "Data" folder copied, the asset folders linked.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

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
