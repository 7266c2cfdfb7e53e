// Input scripts (--input): parsed, then played into the message queue pass by pass.
#include "FuzzQuiet.h"
#include "platform/os/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    os::InputScript script;
    std::string error;
    if (!os::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), script, error)) return 0;
    for (std::size_t i = 1; i < script.events.size(); ++i)
        if (script.events[i].pass < script.events[i - 1].pass) __builtin_trap(); // played in pass order
    return 0;
}
