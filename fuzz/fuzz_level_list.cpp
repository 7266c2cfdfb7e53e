// The level list "Data/Settings/LevelSetting.xml".
#include "FuzzQuiet.h"
#include "objects/LevelManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the input as a level list, looks up every order up to the count, then the last level's
// music and ambient.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    LevelManager& levels = *LevelManager::Instance();
    levels.LoadLevelSettingsText(std::string(reinterpret_cast<const char*>(data), size));
    for (int order = 1; order <= levels.GetLevelCount(); ++order)
        if (!levels.FindLevel(order)) __builtin_trap(); // the levels played are 1 to N
    // A count of 0 skips the loop, yet both lookups still run, with level 0.
    levels.currentLevel = levels.GetLevelCount();
    (void)levels.GetCurrentMusic();
    (void)levels.GetCurrentAmbient();
    // The instance outlives this call, so one input's levels could otherwise reach the next.
    LevelManager::Destroy();
    return 0;
}
