// Picture files to textures through stb_image.
#include "platform/gfx/Image.h"

#include "platform/gfx/Device.h"
#include "platform/os/Paths.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>

namespace gfx
{
namespace
{
// Reads a picture file whole; what is no regular file is refused (with a line) before opening.
bool ReadPicture(const std::string& path, std::string& bytes)
{
    const std::string resolved = os::ResolvePath(path);
    std::string why;
    if (!os::FileExists(resolved)) return false;
    if (!os::ReadRegularFile(resolved, bytes, why))
    {
        std::printf("Picture %s %s: not read\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}
} // namespace

bool CheckImageSize(std::size_t fileBytes, int width, int height, std::string& why)
{
    // stb_image makes room for the size in the header before it decodes a byte; a header may
    // claim any size. Deflate packs at most some 1,000 bytes into one, and a PNG row of one-bit
    // pixels holds eight to a byte, so more than 8,192 pixels a byte of file is no picture.
    const unsigned long long pixels = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
    if (width <= 0 || height <= 0)
        why = "has no size";
    else if (width > kMaxImageSide || height > kMaxImageSide)
        why = "is " + std::to_string(width) + " x " + std::to_string(height) + ", larger than " +
              std::to_string(kMaxImageSide) + " a side";
    else if (pixels > (static_cast<unsigned long long>(fileBytes) + 1024) * 8192)
        why = "claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels in " +
              std::to_string(fileBytes) + " bytes";
    else
        return true;
    return false;
}

unsigned char* DecodeImage(const std::string& bytes, const std::string& path, int& width, int& height)
{
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return nullptr;
    std::string why;
    if (!CheckImageSize(bytes.size(), width, height, why))
    {
        std::printf("Picture %s %s: not read\n", path.c_str(), why.c_str());
        return nullptr;
    }
    return stbi_load_from_memory(data, size, &width, &height, &channels, 4);
}

void FreeImage(unsigned char* pixels) { stbi_image_free(pixels); }

std::vector<unsigned char> ShrinkPixels(const unsigned char* rgba, int width, int height, int toWidth,
                                        int toHeight)
{
    toWidth = std::clamp(toWidth, 1, std::max(1, width));
    toHeight = std::clamp(toHeight, 1, std::max(1, height));
    std::vector<unsigned char> out(static_cast<size_t>(toWidth) * static_cast<size_t>(toHeight) * 4);
    if (!rgba || width <= 0 || height <= 0) return out;
    for (int y = 0; y < toHeight; ++y)
    {
        // Rows y0 to y1 of the picture (at least one) make row y; columns likewise.
        const int y0 = y * height / toHeight, y1 = std::max(y0 + 1, (y + 1) * height / toHeight);
        for (int x = 0; x < toWidth; ++x)
        {
            const int x0 = x * width / toWidth, x1 = std::max(x0 + 1, (x + 1) * width / toWidth);
            unsigned sum[4] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += rgba[(static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 4 + static_cast<size_t>(c)];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            unsigned char* pixel = &out[(static_cast<size_t>(y) * static_cast<size_t>(toWidth) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 4; ++c)
                pixel[c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

bool GetImageInfoFromFile(const std::string& path, ImageInfo* info)
{
    std::string bytes, why;
    if (!ReadPicture(path, bytes)) return false;
    int width = 0, height = 0, channels = 0;
    const bool ok = stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels) != 0;
    if (!ok || !CheckImageSize(bytes.size(), width, height, why)) return false;
    if (info) *info = {static_cast<UINT>(width), static_cast<UINT>(height)};
    return true;
}

unsigned char* LoadImagePixels(const std::string& path, int& width, int& height)
{
    std::string bytes;
    if (!ReadPicture(path, bytes)) return nullptr;
    return DecodeImage(bytes, path, width, height);
}

std::unique_ptr<Texture> CreateTextureFromFile(Device* device, const std::string& path, ImageInfo* info,
                                               bool halved)
{
    ImageInfo size;
    if (!device || !GetImageInfoFromFile(path, &size)) return nullptr;
    std::unique_ptr<Texture> texture =
        Texture::CreateFromFile(size.Width, size.Height, os::ResolvePath(path), halved);
    if (texture && info) *info = size;
    return texture;
}
} // namespace gfx
