// The settings file "settings.txt": every setting read is one the file can hold, and what the
// game writes back reads as itself without a problem.
#include "FuzzQuiet.h"
#include "objects/GameSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    std::string problem;
    int problems = 0;
    const GameSettings read = ParseSettings(std::string(reinterpret_cast<const char*>(data), size), problem, problems);
    for (const float volume : {read.musicVolume, read.effectsVolume})
        if (!(volume >= 0.0f && volume <= 1.0f)) __builtin_trap();
    if ((problems > 0) != !problem.empty()) __builtin_trap(); // the first problem is described
    const std::string written = FormatSettings(read);
    const GameSettings again = ParseSettings(written, problem, problems = 0);
    if (problems != 0 || FormatSettings(again) != written) __builtin_trap();
    return 0;
}
