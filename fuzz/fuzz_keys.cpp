// The keys file "keys.txt": whatever it says, each action has a key the file can name, and what
// the game writes back reads as the same bindings without a problem.
#include "FuzzQuiet.h"
#include "input/KeyBindings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    std::vector<std::string> problems;
    const KeyBindings read = ParseKeyBindings(std::string(reinterpret_cast<const char*>(data), size), problems);
    problems.clear();
    const KeyBindings again = ParseKeyBindings(FormatKeyBindings(read), problems);
    if (!problems.empty() || again.keys != read.keys) __builtin_trap();
    return 0;
}
