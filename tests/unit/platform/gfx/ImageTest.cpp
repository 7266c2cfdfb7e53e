#include "GfxTestContext.h"

#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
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
    std::filesystem::create_directories(folder / "Folder.png");
    ImageInfo info;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GetImageInfoFromFile((folder / "Folder.png").string(), &info));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Folder.png is a folder, not a file: not read"),
              std::string::npos);
    std::filesystem::remove_all(folder);
}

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
    // Drawn through the fixed-function stage: the picture fills the back buffer.
    device->SetRenderState(RenderState::Lighting, FALSE);
    device->SetRenderState(RenderState::CullMode, CULL_NONE);
    device->SetTexture(0, texture.get());
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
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
    device->SetFVF(VertexFormat::TransformedDiffuseTex6);
    device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(Vertex));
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
