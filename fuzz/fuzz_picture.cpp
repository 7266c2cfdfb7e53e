// Pictures (PNG, BMP, TGA, JPEG): the size check and the two decoders textures go through, the
// whole-picture one and the PNG reader that hands rows on a band at a time.
// stb_image itself is built into the target (stb_image_build.c), with the fuzzer's coverage.
#include "FuzzQuiet.h"
#include "platform/gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int width = 0, height = 0;
    unsigned char* pixels = gfx::DecodeImage(bytes, "fuzz.png", width, height);
    // The size a texture would expect: the picture's own, or any when it is no picture.
    const int w = pixels ? width : 64, h = pixels ? height : 64;
    gfx::StreamImageBytes(bytes, w, h, (w + 1) / 2, (h + 1) / 2,
                          [&](int first, int count, const unsigned char* rgba)
                          {
                              // Every row of the band is there: touch its last pixel.
                              volatile unsigned char last = rgba[static_cast<std::size_t>(count) * ((w + 1) / 2) * 4 - 1];
                              (void)last;
                              (void)first;
                          });
    if (pixels)
    {
        // Every row is there: touch the last pixel.
        volatile unsigned char last = pixels[static_cast<std::size_t>(width) * height * 4 - 1];
        (void)last;
        gfx::FreeImage(pixels);
    }
    return 0;
}
