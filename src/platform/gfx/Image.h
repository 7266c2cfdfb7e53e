// Pictures from files (PNG, BMP, TGA, JPEG through stb_image) as textures with a full mip
// chain. Paths go through the asset path resolver.
#pragma once

#include "platform/gfx/Texture.h"

#include <memory>
#include <string>

namespace gfx
{
class Device;

struct ImageInfo
{
    UINT Width = 0, Height = 0;
};

// Width and height of a picture file; false when it cannot be read.
bool GetImageInfoFromFile(const std::string& path, ImageInfo* info);
// An A8R8G8B8 texture of the file's own size with every mip level; nullptr when the file is
// missing or not a picture (the caller reports it).
std::unique_ptr<Texture> CreateTextureFromFile(Device* device, const std::string& path,
                                               ImageInfo* info = nullptr);
} // namespace gfx
