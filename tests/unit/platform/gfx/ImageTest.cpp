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
