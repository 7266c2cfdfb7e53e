// The progress file "Data/data.dat": read, and every entry must be one the file can hold again.
#include "FuzzQuiet.h"
#include "objects/GameDataManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    GameDataManager& progress = *GameDataManager::Instance();
    progress.ReadProgress(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [name, cleared] : progress.progress)
        if (name.empty() || name.find_first_of(" \r\n") != std::string::npos) __builtin_trap();
    GameDataManager::Destroy();
    return 0;
}
