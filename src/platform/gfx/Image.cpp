// Picture files to textures through stb_image.
#include "platform/gfx/Image.h"

#include "platform/gfx/Device.h"
#include "platform/os/Paths.h"

#include <stb/stb_image.h>

#include <cstdio>

namespace gfx
{
bool GetImageInfoFromFile(const std::string& path, ImageInfo* info)
{
    FILE* file = os::OpenFile(path, "rb");
    if (!file) return false;
    int width = 0, height = 0, channels = 0;
    const bool ok = stbi_info_from_file(file, &width, &height, &channels) != 0;
    std::fclose(file);
    if (!ok || width <= 0 || height <= 0) return false;
    if (info) *info = {static_cast<UINT>(width), static_cast<UINT>(height)};
    return true;
}

std::unique_ptr<Texture> CreateTextureFromFile(Device* device, const std::string& path, ImageInfo* info)
{
    if (!device) return nullptr;
    FILE* file = os::OpenFile(path, "rb");
    if (!file) return nullptr;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_file(file, &width, &height, &channels, 4);
    std::fclose(file);
    if (!pixels) return nullptr;
    std::unique_ptr<Texture> texture =
        device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 0, 0, Format::A8R8G8B8);
    if (texture) texture->SetPixels(pixels);
    stbi_image_free(pixels);
    if (texture && info) *info = {static_cast<UINT>(width), static_cast<UINT>(height)};
    return texture;
}
} // namespace gfx
