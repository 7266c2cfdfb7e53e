// Pictures (PNG, BMP, TGA, JPEG): the size check and the decoder every texture goes through.
// stb_image itself is built into the target (stb_image_build.c), with the fuzzer's coverage.
#include "FuzzQuiet.h"
#include "platform/gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    int width = 0, height = 0;
    unsigned char* pixels =
        gfx::DecodeImage(std::string(reinterpret_cast<const char*>(data), size), "fuzz.png", width, height);
    if (pixels)
    {
        // Every row is there: touch the last pixel.
        volatile unsigned char last = pixels[static_cast<std::size_t>(width) * height * 4 - 1];
        (void)last;
        gfx::FreeImage(pixels);
    }
    return 0;
}
