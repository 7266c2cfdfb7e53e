// Effect files ("Art Assets/Shaders/*.fx"): the reader of their techniques, passes, parameters
// and stages (building the programs needs a graphics device and is the driver's).
#include "FuzzQuiet.h"
#include "platform/gfx/Effect.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    std::string errors;
    gfx::ParseEffectText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.fx", &errors);
    return 0;
}
