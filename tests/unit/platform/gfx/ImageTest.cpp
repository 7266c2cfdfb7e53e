#include "GfxTestContext.h"

#include "platform/gfx/Image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

using namespace gfx;

TEST(Image, LoadsAPictureWithItsSizeAndFullMipChainThroughTheResolver)
{
    std::unique_ptr<Device> device = gfxtest::MakeDevice(32, 32);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qw_image_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "Tiny.png").string();
    unsigned char pixels[6 * 4 * 4] = {};
    for (int i = 0; i < 24; ++i)
        pixels[i * 4] = pixels[i * 4 + 3] = 255;
    ASSERT_TRUE(os::WritePng(file, 6, 4, pixels));

    // Written with a backslash and other case, as the game's content names files.
    const std::string asWritten = folder.string() + "\\tiny.PNG";
    ImageInfo info;
    ASSERT_TRUE(GetImageInfoFromFile(asWritten, &info));
    EXPECT_EQ(info.Width, 6u);
    EXPECT_EQ(info.Height, 4u);
    std::unique_ptr<Texture> texture = CreateTextureFromFile(device.get(), asWritten);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 6u);
    EXPECT_EQ(texture->GetLevelCount(), 3u); // 6x4, 3x2, 1x1

    EXPECT_FALSE(CreateTextureFromFile(device.get(), (folder / "missing.png").string()));
    std::FILE* junk = std::fopen((folder / "junk.png").string().c_str(), "wb");
    std::fputs("not a picture", junk);
    std::fclose(junk);
    EXPECT_FALSE(CreateTextureFromFile(device.get(), (folder / "junk.png").string()));
    EXPECT_FALSE(GetImageInfoFromFile((folder / "junk.png").string(), &info));
    std::filesystem::remove_all(folder);
}

// A picture's header may claim any size, and the decoder makes room for it before it reads a
// pixel: a size the file cannot hold, or past the largest side, is refused with a line naming the
// file; the picture as written still decodes. A picture that is a folder or a pipe is no file.
TEST(Image, SizesTheFileCannotHoldAreRefusedBeforeDecoding)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qw_image_size_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "Tiny.png").string();
    unsigned char pixels[6 * 4 * 4] = {};
    ASSERT_TRUE(os::WritePng(file, 6, 4, pixels));
    std::string bytes;
    {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        for (int c; (c = std::fgetc(in)) != EOF;) bytes += static_cast<char>(c);
        std::fclose(in);
    }
    // The size is the first eight bytes of the header chunk, after the signature and its length
    // and name; stb_image does not check the chunk's sum.
    const auto claiming = [&bytes](unsigned width, unsigned height) {
        std::string claim = bytes;
        for (int i = 0; i < 4; ++i)
        {
            claim[16 + i] = static_cast<char>(width >> (24 - 8 * i));
            claim[20 + i] = static_cast<char>(height >> (24 - 8 * i));
        }
        return claim;
    };
    const struct
    {
        unsigned width, height;
        const char* says; // nullptr: decodes
    } cases[] = {
        {6, 4, nullptr},
        {60000, 2, "Picture big.png is 60000 x 2, larger than 16384 a side: not read\n"},
        {16000, 16000, "Picture big.png claims 16000 x 16000 pixels in"},
    };
    for (const auto& c : cases)
    {
        int width = 0, height = 0;
        testing::internal::CaptureStdout();
        unsigned char* decoded = DecodeImage(claiming(c.width, c.height), "big.png", width, height);
        const std::string said = testing::internal::GetCapturedStdout();
        if (!c.says)
        {
            ASSERT_NE(decoded, nullptr);
            EXPECT_EQ(width, 6);
            EXPECT_EQ(said, "");
            FreeImage(decoded);
            continue;
        }
        EXPECT_EQ(decoded, nullptr) << c.width;
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
    }
    // A data chunk whose length claims two gigabytes (the size is honest): refused before the
    // decoder makes room for it. The first data chunk follows the 25-byte header chunk.
    std::string longChunk = bytes;
    ASSERT_EQ(longChunk.compare(37, 4, "IDAT"), 0);
    longChunk.replace(33, 4, std::string("\x78\x5b\x3a\x79", 4));
    int width = 0, height = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(DecodeImage(longChunk, "long.png", width, height), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Picture long.png has a part longer than the file: not read\n");

    std::filesystem::create_directories(folder / "Folder.png");
    ImageInfo info;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GetImageInfoFromFile((folder / "Folder.png").string(), &info));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Folder.png is a folder, not a file: not read"),
              std::string::npos);
    std::filesystem::remove_all(folder);
}

namespace
{
// Draws the texture over the whole 32 x 32 back buffer through the fixed-function stage.
void DrawFilling(Device& device, Texture* texture)
{
    device.SetRenderState(RenderState::Lighting, FALSE);
    device.SetRenderState(RenderState::CullMode, CULL_NONE);
    device.SetTexture(0, texture);
    device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    struct Vertex
    {
        float x, y, z, rhw;
        DWORD colour;
        float uv[12];
    };
    const Vertex quad[4] = {{31.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, {1, 0}},
                            {31.5f, 31.5f, 0.5f, 1, 0xFFFFFFFF, {1, 1}},
                            {-0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, {0, 0}},
                            {-0.5f, 31.5f, 0.5f, 1, 0xFFFFFFFF, {0, 1}}};
    device.SetFVF(VertexFormat::TransformedDiffuseTex6);
    device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(Vertex));
}

std::filesystem::path ScratchFolder(const std::string& name)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qw_image_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}
} // namespace

// A picture file's texture holds no storage until a frame draws with it; then it reads the
// file, samples its pixels and knows whether they are all opaque. A file that has gone by then
// gives one line and an empty texture, not a crash.
TEST(Image, APictureIsReadWhenItIsFirstDrawn)
{
    std::unique_ptr<Device> device = gfxtest::MakeDevice(32, 32);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qw_image_drawn_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "Green.png").string();
    unsigned char pixels[4 * 4 * 4] = {};
    for (int i = 0; i < 16; ++i)
        pixels[i * 4 + 1] = pixels[i * 4 + 3] = 255;
    ASSERT_TRUE(os::WritePng(file, 4, 4, pixels));

    std::unique_ptr<Texture> texture = CreateTextureFromFile(device.get(), file);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 4u);
    EXPECT_EQ(texture->GlName(), 0u) << "nothing is read before a frame draws with it";
    EXPECT_FALSE(texture->Opaque());
    DrawFilling(*device, texture.get());
    EXPECT_NE(texture->GlName(), 0u);
    EXPECT_TRUE(texture->Opaque());
    EXPECT_NEAR(gfxtest::Read(*device, device->GetBackBuffer()).At(16, 16).g, 1.0f, 0.02f);

    ASSERT_TRUE(os::WritePng((folder / "Gone.png").string(), 4, 4, pixels));
    std::unique_ptr<Texture> gone = CreateTextureFromFile(device.get(), (folder / "Gone.png").string());
    ASSERT_TRUE(gone);
    std::filesystem::remove(folder / "Gone.png");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(gone->Ready());
    EXPECT_FALSE(gone->Ready());
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Gone.png"), std::string::npos) << said;
    EXPECT_EQ(said.find("Gone.png"), said.rfind("Gone.png")) << "said once: " << said;
    device->SetTexture(0, nullptr);
    std::filesystem::remove_all(folder);
}

// A picture made smaller keeps its shape and its colours: every pixel is the mean of the block it
// covers, whatever the sizes (odd ones too), and the whole keeps its average.
TEST(Image, AShrunkPictureKeepsItsAspectAndAverageColour)
{
    struct Case
    {
        int width, height, toWidth, toHeight;
    };
    for (const Case c : {Case{8, 4, 4, 2}, Case{5, 3, 2, 1}, Case{7, 7, 3, 3}, Case{1, 1, 1, 1}, Case{2, 1, 1, 1}})
    {
        // Columns alternate red and blue on the left half, green on the right; alpha falls down the rows.
        std::vector<unsigned char> pixels(static_cast<size_t>(c.width * c.height) * 4);
        double sum[4] = {};
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                unsigned char* p = &pixels[static_cast<size_t>(y * c.width + x) * 4];
                p[0] = x < c.width / 2 && x % 2 == 0 ? 255 : 0;
                p[1] = x >= c.width / 2 ? 200 : 0;
                p[2] = x < c.width / 2 && x % 2 == 1 ? 255 : 0;
                p[3] = static_cast<unsigned char>(255 - 20 * y);
                for (int i = 0; i < 4; ++i)
                    sum[i] += p[i];
            }
        const std::vector<unsigned char> small = ShrinkPixels(pixels.data(), c.width, c.height, c.toWidth, c.toHeight);
        ASSERT_EQ(small.size(), static_cast<size_t>(c.toWidth * c.toHeight) * 4) << c.width << "x" << c.height;
        double smallSum[4] = {};
        for (size_t i = 0; i < small.size(); ++i)
            smallSum[i % 4] += small[i];
        for (int i = 0; i < 4; ++i)
        {
            const double mean = sum[i] / (c.width * c.height), smallMean = smallSum[i] / (c.toWidth * c.toHeight);
            // Exact when the blocks are equal; odd sizes give their last block a row or column more.
            EXPECT_NEAR(smallMean, mean, c.width % c.toWidth || c.height % c.toHeight ? 40.0 : 1.0)
                << c.width << "x" << c.height << " channel " << i;
        }
    }
    // An 8 x 4 picture halved: the left half's red and blue columns blend to purple, the right stays green.
    std::vector<unsigned char> pixels(8 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
        {
            unsigned char* p = &pixels[static_cast<size_t>(y * 8 + x) * 4];
            p[0] = x < 4 && x % 2 == 0 ? 255 : 0;
            p[1] = x >= 4 ? 200 : 0;
            p[2] = x < 4 && x % 2 == 1 ? 255 : 0;
            p[3] = 255;
        }
    const std::vector<unsigned char> half = ShrinkPixels(pixels.data(), 8, 4, 4, 2);
    EXPECT_EQ(half[0], 128);
    EXPECT_EQ(half[2], 128);
    EXPECT_EQ(half[3 * 4 + 1], 200);
    EXPECT_EQ(ShrinkPixels(pixels.data(), 8, 4, 16, 0).size(), 8u * 1u * 4u) << "never larger than it is, at least 1";
}

// A halved picture's texture is half the file's size each way with the mip chain of that size,
// and draws the file's colours.
TEST(Image, AHalvedPictureKeepsItsShapeAndColour)
{
    std::unique_ptr<Device> device = gfxtest::MakeDevice(32, 32);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    const std::filesystem::path folder = ScratchFolder("halved");
    const std::string file = (folder / "Wide.png").string();
    std::vector<unsigned char> pixels(16 * 8 * 4, 0);
    for (int i = 0; i < 16 * 8; ++i)
    {
        pixels[static_cast<size_t>(i) * 4 + (i % 16 < 8 ? 0 : 2)] = 255; // left red, right blue
        pixels[static_cast<size_t>(i) * 4 + 3] = 255;
    }
    ASSERT_TRUE(os::WritePng(file, 16, 8, pixels.data()));
    ImageInfo info;
    std::unique_ptr<Texture> texture = CreateTextureFromFile(device.get(), file, &info, true);
    ASSERT_TRUE(texture);
    EXPECT_EQ(info.Width, 16u) << "the file's own size";
    EXPECT_EQ(texture->Width(), 8u);
    EXPECT_EQ(texture->Height(), 4u);
    EXPECT_EQ(texture->GetLevelCount(), 4u) << "8, 4, 2 and 1 wide";
    DrawFilling(*device, texture.get());
    const gfxtest::Picture drawn = gfxtest::Read(*device, device->GetBackBuffer());
    EXPECT_NEAR(drawn.At(4, 16).r, 1.0f, 0.02f);
    EXPECT_NEAR(drawn.At(28, 16).b, 1.0f, 0.02f);
    device->SetTexture(0, nullptr);
    std::filesystem::remove_all(folder);
}

// A picture given back holds no storage and is read again when next drawn, drawing the same;
// textures that are no pictures of files have nothing to give back.
TEST(Image, APictureGivenBackIsReadAgainWhenNextDrawn)
{
    std::unique_ptr<Device> device = gfxtest::MakeDevice(32, 32);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    const std::filesystem::path folder = ScratchFolder("given_back");
    const std::string file = (folder / "Teal.png").string();
    unsigned char pixels[4 * 4 * 4] = {};
    for (int i = 0; i < 16; ++i)
        pixels[i * 4 + 1] = pixels[i * 4 + 2] = pixels[i * 4 + 3] = 255;
    ASSERT_TRUE(os::WritePng(file, 4, 4, pixels));
    std::unique_ptr<Texture> texture = CreateTextureFromFile(device.get(), file);
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->Release()) << "nothing read yet";

    DrawFilling(*device, texture.get());
    const gfxtest::Pixel first = gfxtest::Read(*device, device->GetBackBuffer()).At(16, 16);
    EXPECT_NEAR(first.g, 1.0f, 0.02f);
    const unsigned long long drawnAt = texture->LastDrawn();
    device->Present();
    EXPECT_TRUE(texture->Release());
    EXPECT_FALSE(texture->Resident());
    EXPECT_FALSE(texture->Release());

    // Still the stage's texture: the next draw reads the file again.
    DrawFilling(*device, texture.get());
    EXPECT_TRUE(texture->Resident());
    EXPECT_GT(texture->LastDrawn(), drawnAt) << "stamped with the frame that drew it";
    const gfxtest::Pixel again = gfxtest::Read(*device, device->GetBackBuffer()).At(16, 16);
    EXPECT_NEAR(again.r, first.r, 0.01f);
    EXPECT_NEAR(again.g, first.g, 0.01f);
    EXPECT_NEAR(again.b, first.b, 0.01f);
    EXPECT_TRUE(texture->Opaque());

    std::unique_ptr<Texture> target = device->CreateTexture(4, 4, 1, USAGE_RENDERTARGET, Format::A8R8G8B8);
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->Release());
    EXPECT_TRUE(target->Resident());
    device->SetTexture(0, nullptr);
    std::filesystem::remove_all(folder);
}

namespace
{
// A PNG of the given colour type and depth in memory, its samples made from x, y and the channel.
std::string MakePng(int width, int height, int colourType, int bitDepth, bool interlaced)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes, [](png_structp p, png_bytep data, size_t size)
        { static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size); },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
    {
        png_color palette[4] = {{255, 0, 0}, {0, 200, 0}, {0, 0, 255}, {90, 90, 90}};
        png_byte alphas[2] = {0, 128};
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alphas, 2, nullptr);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info), bytesPerSample = bitDepth / 8;
    std::vector<png_byte> row(static_cast<size_t>(width * channels * bytesPerSample));
    for (int pass = 0; pass < (interlaced ? png_set_interlace_handling(png) : 1); ++pass)
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c)
                {
                    const int value = colourType == PNG_COLOR_TYPE_PALETTE ? (x + y) % 4 : (x * 37 + y * 91 + c * 53) % 256;
                    png_byte* at = &row[static_cast<size_t>((x * channels + c) * bytesPerSample)];
                    at[0] = static_cast<png_byte>(value);
                    if (bytesPerSample == 2) at[1] = static_cast<png_byte>(255 - value);
                }
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
} // namespace

// A PNG read a band of rows at a time, shrunk on the way or not, gives exactly the pixels of the
// whole-picture decoder and ShrinkPixels, in whatever form the file stores them; what this reader
// does not take (another format, interlaced rows) is left to the whole-picture decoder untouched,
// and a file that breaks off or is not the size expected is broken.
TEST(Image, AStreamedPictureHasThePixelsOfTheWholePictureDecoder)
{
    struct Case
    {
        const char* form;
        int colourType, bitDepth, width, height, toWidth, toHeight;
    };
    const Case cases[] = {
        {"RGBA", PNG_COLOR_TYPE_RGBA, 8, 70, 45, 70, 45},
        {"RGBA halved", PNG_COLOR_TYPE_RGBA, 8, 70, 45, 35, 22},
        {"RGB odd shrink", PNG_COLOR_TYPE_RGB, 8, 7, 5, 3, 2},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, 9, 40, 4, 20},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 6, 6, 6, 6},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, 10, 66, 5, 33},
        {"16-bit RGBA", PNG_COLOR_TYPE_RGBA, 16, 12, 3, 6, 1},
        {"one pixel", PNG_COLOR_TYPE_RGB, 8, 1, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        const std::string file = MakePng(c.width, c.height, c.colourType, c.bitDepth, false);
        int w = 0, h = 0;
        unsigned char* whole = DecodeImage(file, c.form, w, h);
        ASSERT_TRUE(whole) << c.form;
        const std::vector<unsigned char> expected = ShrinkPixels(whole, w, h, c.toWidth, c.toHeight);
        FreeImage(whole);
        std::vector<unsigned char> streamed(expected.size(), 7);
        int nextRow = 0;
        const StreamedImage result = StreamImageBytes(
            file, c.width, c.height, c.toWidth, c.toHeight,
            [&](int first, int count, const unsigned char* rgba)
            {
                EXPECT_EQ(first, nextRow) << c.form << ": bands in order, none skipped";
                nextRow = first + count;
                std::copy(rgba, rgba + static_cast<size_t>(count * c.toWidth) * 4,
                          streamed.begin() + static_cast<std::ptrdiff_t>(first * c.toWidth) * 4);
            });
        EXPECT_EQ(result, StreamedImage::Read) << c.form;
        EXPECT_EQ(nextRow, c.toHeight) << c.form;
        EXPECT_EQ(streamed, expected) << c.form;
    }

    int bands = 0;
    const auto count = [&](int, int, const unsigned char*) { ++bands; };
    const std::string good = MakePng(20, 64, PNG_COLOR_TYPE_RGBA, 8, false);
    EXPECT_EQ(StreamImageBytes(MakePng(8, 8, PNG_COLOR_TYPE_RGB, 8, true), 8, 8, 8, 8, count),
              StreamedImage::NotStreamed);
    EXPECT_EQ(StreamImageBytes("BM not a PNG at all", 8, 8, 8, 8, count), StreamedImage::NotStreamed);
    EXPECT_EQ(bands, 0) << "nothing handed on for a file left to the other decoder";
    EXPECT_EQ(StreamImageBytes(good, 21, 64, 21, 64, count), StreamedImage::Broken) << "another size";
    EXPECT_EQ(StreamImageBytes(good.substr(0, good.size() / 2), 20, 64, 20, 64, count), StreamedImage::Broken)
        << "cut off half way";
    std::string corrupt = good;
    corrupt[corrupt.size() / 2] ^= 0x55;
    EXPECT_EQ(StreamImageBytes(corrupt, 20, 64, 20, 64, count), StreamedImage::Broken);
    EXPECT_EQ(StreamImageBytes(good, 20, 64, 10, 32, count), StreamedImage::Read) << "the good one reads";

    // From a file, what the row reader leaves is decoded whole and handed on as one band, shrunk alike.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qw_image_rows_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string interlaced = MakePng(9, 6, PNG_COLOR_TYPE_RGB, 8, true), path = (folder / "Laced.png").string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(interlaced.data(), 1, interlaced.size(), out);
    std::fclose(out);
    int w = 0, h = 0;
    unsigned char* whole = DecodeImage(interlaced, "laced", w, h);
    ASSERT_TRUE(whole);
    const std::vector<unsigned char> expected = ShrinkPixels(whole, w, h, 4, 3);
    FreeImage(whole);
    std::vector<unsigned char> got;
    bands = 0;
    EXPECT_TRUE(ReadImageRows(path, 9, 6, 4, 3, [&](int, int rows, const unsigned char* rgba)
                              { ++bands; got.assign(rgba, rgba + rows * 4 * 4); }));
    EXPECT_EQ(bands, 1);
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(ReadImageRows(path, 8, 6, 4, 3, count)) << "another size";
    EXPECT_FALSE(ReadImageRows((folder / "missing.png").string(), 9, 6, 4, 3, count));
    std::filesystem::remove_all(folder);
}
