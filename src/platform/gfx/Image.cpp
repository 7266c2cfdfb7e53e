// Picture files to textures through stb_image, and PNGs a band of rows at a time through libpng.
#include "platform/gfx/Image.h"

#include "platform/gfx/Device.h"
#include "platform/os/Paths.h"

#include <png.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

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

namespace
{
// Whether every chunk of a PNG's bytes holds no more than the file has left: stb_image makes room
// for a chunk's claimed length before it reads it, and a length may claim gigabytes.
bool PngChunksFit(const std::string& bytes)
{
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<const unsigned char*>(bytes.data()), 0, 8) != 0)
        return true; // no PNG: nothing to walk
    for (size_t at = 8; at + 8 <= bytes.size();)
    {
        const auto byte = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(bytes[at + i])); };
        const size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        if (length > bytes.size() - at - 8) return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0) break;
        at += 12 + length;
    }
    return true;
}
} // namespace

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
    if (!PngChunksFit(bytes))
    {
        std::printf("Picture %s has a part longer than the file: not read\n", path.c_str());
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

namespace
{
constexpr int kBandRows = 32;

// The rows of a shrink: source rows (or columns) first..last-1 make output row (column) i, as
// ShrinkPixels takes them.
struct Span
{
    int first, last;
};
Span SpanOf(int i, int from, int to)
{
    const int first = i * from / to;
    return {first, std::max(first + 1, (i + 1) * from / to)};
}

// Gathers decoded rows into output rows and output rows into bands.
class BandMaker
{
  public:
    BandMaker(int width, int height, int toWidth, int toHeight, const RowBand& band)
        : width(width), height(height), toWidth(toWidth), toHeight(toHeight), band(band),
          sums(static_cast<size_t>(toWidth) * 4), out(static_cast<size_t>(toWidth) * 4 * kBandRows)
    {
        columns.reserve(static_cast<size_t>(toWidth));
        for (int x = 0; x < toWidth; ++x)
            columns.push_back(SpanOf(x, width, toWidth));
    }

    void AddRow(int sourceRow, const unsigned char* rgba)
    {
        for (int x = 0; x < toWidth; ++x)
            for (int sx = columns[static_cast<size_t>(x)].first; sx < columns[static_cast<size_t>(x)].last; ++sx)
                for (int c = 0; c < 4; ++c)
                    sums[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)] += rgba[static_cast<size_t>(sx) * 4 + static_cast<size_t>(c)];
        const Span rows = SpanOf(outRow, height, toHeight);
        if (sourceRow + 1 < rows.last) return;
        unsigned char* pixel = &out[static_cast<size_t>(outRow - bandFirst) * static_cast<size_t>(toWidth) * 4];
        for (int x = 0; x < toWidth; ++x)
        {
            const Span& cols = columns[static_cast<size_t>(x)];
            const unsigned count = static_cast<unsigned>((rows.last - rows.first) * (cols.last - cols.first));
            for (int c = 0; c < 4; ++c)
            {
                unsigned& sum = sums[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)];
                *pixel++ = static_cast<unsigned char>((sum + count / 2) / count);
                sum = 0;
            }
        }
        ++outRow;
        if (outRow - bandFirst == kBandRows || outRow == toHeight) Flush();
    }
    bool Complete() const { return outRow == toHeight; }

  private:
    void Flush()
    {
        band(bandFirst, outRow - bandFirst, out.data());
        bandFirst = outRow;
    }

    int width, height, toWidth, toHeight;
    const RowBand& band;
    std::vector<Span> columns;
    std::vector<unsigned> sums;
    std::vector<unsigned char> out;
    int outRow = 0, bandFirst = 0;
};

struct PngSource
{
    const unsigned char* data;
    size_t size, at;
};

void ReadFromMemory(png_structp png, png_bytep to, size_t count)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->size - source->at < count) png_error(png, "the file ends early");
    std::memcpy(to, source->data + source->at, count);
    source->at += count;
}

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// The decoding proper. Everything it owns lives with the caller: libpng leaves it by longjmp
// when the file is broken, past any destructor of this frame.
StreamedImage DecodePngRows(png_structp png, png_infop info, PngSource* source, int width, int height,
                            std::vector<unsigned char>* row, BandMaker* maker)
{
    if (setjmp(png_jmpbuf(png))) return StreamedImage::Broken;
    png_set_read_fn(png, source, ReadFromMemory);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return StreamedImage::NotStreamed;
    if (static_cast<int>(png_get_image_width(png, info)) != width ||
        static_cast<int>(png_get_image_height(png, info)) != height)
        return StreamedImage::Broken;
    // To 8-bit RGBA as stb_image gives it: palettes and grey expanded, transparency to alpha,
    // 16-bit channels to their high byte, opaque alpha added where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return StreamedImage::Broken;
    row->resize(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y)
    {
        png_read_row(png, row->data(), nullptr);
        maker->AddRow(y, row->data());
    }
    return maker->Complete() ? StreamedImage::Read : StreamedImage::Broken;
}
} // namespace

StreamedImage StreamImageBytes(const std::string& bytes, int width, int height, int toWidth, int toHeight,
                               const RowBand& band)
{
    std::string why;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || png_sig_cmp(data, 0, 8) != 0) return StreamedImage::NotStreamed;
    if (!CheckImageSize(bytes.size(), width, height, why)) return StreamedImage::Broken;
    toWidth = std::clamp(toWidth, 1, width);
    toHeight = std::clamp(toHeight, 1, height);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return StreamedImage::Broken;
    }
    PngSource source{data, bytes.size(), 0};
    std::vector<unsigned char> row;
    BandMaker maker(width, height, toWidth, toHeight, band);
    const StreamedImage result = DecodePngRows(png, info, &source, width, height, &row, &maker);
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

bool ReadImageRows(const std::string& path, int width, int height, int toWidth, int toHeight,
                   const RowBand& band)
{
    std::string bytes;
    if (!ReadPicture(path, bytes)) return false;
    const StreamedImage streamed = StreamImageBytes(bytes, width, height, toWidth, toHeight, band);
    if (streamed != StreamedImage::NotStreamed) return streamed == StreamedImage::Read;
    // Another format, or an interlaced PNG: decoded whole from the same bytes, handed on as one band.
    int w = 0, h = 0;
    unsigned char* pixels = DecodeImage(bytes, path, w, h);
    const bool fits = pixels && w == width && h == height;
    if (fits)
    {
        toWidth = std::clamp(toWidth, 1, width);
        toHeight = std::clamp(toHeight, 1, height);
        if (toWidth == width && toHeight == height)
            band(0, height, pixels);
        else
            band(0, toHeight, ShrinkPixels(pixels, w, h, toWidth, toHeight).data());
    }
    if (pixels) FreeImage(pixels);
    return fits;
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
