// Pictures from files (PNG, BMP, TGA, JPEG through stb_image; PNG textures through libpng, a band
// of rows at a time) as textures with a full mip chain. Paths go through the asset path resolver.
#pragma once

#include "platform/gfx/Texture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class Device;

struct ImageInfo
{
    UINT Width = 0, Height = 0;
};

// No picture of the game is larger than this a side.
constexpr int kMaxImageSide = 16384;

// False, with the reason in why, when a picture's claimed size cannot be honest for a file of
// fileBytes bytes, or is beyond kMaxImageSide.
bool CheckImageSize(std::size_t fileBytes, int width, int height, std::string& why);
// A picture file's bytes decoded to 8-bit RGBA rows (free with FreeImage); nullptr when they are
// no picture, or (with a line naming path) when its size is refused by CheckImageSize.
unsigned char* DecodeImage(const std::string& bytes, const std::string& path, int& width, int& height);
void FreeImage(unsigned char* pixels);
// 8-bit RGBA rows of width x height made smaller, to toWidth x toHeight (no larger than they
// are): each pixel the mean of the block of the picture it covers, so the picture keeps its
// colours and its average.
std::vector<unsigned char> ShrinkPixels(const unsigned char* rgba, int width, int height, int toWidth,
                                        int toHeight);

// Finished rows of a picture read a band at a time: `count` rows of 8-bit RGBA from row `first`
// down (the top row is row 0).
using RowBand = std::function<void(int first, int count, const unsigned char* rgba)>;
enum class StreamedImage
{
    Read,       // every row was handed on
    NotStreamed, // no PNG this reader takes (another format, interlaced): nothing was handed on
    Broken      // no picture of width x height, or it broke off: some rows may have been handed on
};
// A PNG file's bytes, of a picture of width x height, read row by row, made toWidth x toHeight
// on the way (the same means as ShrinkPixels, to the value) and handed on in bands of a few dozen
// rows. Only the file and a band are ever held, never the whole picture, so a screen-sized picture
// costs the memory of its texture alone while it is read.
StreamedImage StreamImageBytes(const std::string& bytes, int width, int height, int toWidth, int toHeight,
                               const RowBand& band);

// A picture file of width x height read once and handed on as toWidth x toHeight in bands: a PNG
// through StreamImageBytes, any other picture (or an interlaced PNG) decoded whole and handed on
// as one band. False when it no longer reads as that picture (some rows may have been handed on).
bool ReadImageRows(const std::string& path, int width, int height, int toWidth, int toHeight,
                   const RowBand& band);
// Width and height of a picture file; false when it cannot be read.
bool GetImageInfoFromFile(const std::string& path, ImageInfo* info);
// An A8R8G8B8 texture of the file's own size (halved: half of it each way) with every mip
// level; nullptr when the file is missing or not a picture (the caller reports it). Only the
// file's header is read now: the pixels are read when the texture is first drawn (Texture::Ready).
// info receives the file's size.
std::unique_ptr<Texture> CreateTextureFromFile(Device* device, const std::string& path,
                                               ImageInfo* info = nullptr, bool halved = false);
} // namespace gfx
