/*
 * Exercises a store that hands out textures by name: what it keeps when a load fails, which
 * texture a name keeps, when large pictures are halved and when a picture's storage is given back.
 * The tests that draw on a graphics device make it first and skip themselves when there is none.
 * Their manager lives in an inner block, with the clean-up of the working directory and temporary
 * folder placed after it, so the manager is gone before its files are.
 */
#include "MeshTestFolder.h"
#include "unit/platform/gfx/GfxTestContext.h"

#include "graphics/TextureManager.h"
#include "platform/gfx/Texture.h"
#include "platform/os/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

TEST(TextureManagerTest, AFailedLoadIsStoredSoItComplainsOnce)
{
    TextureManager textures;
    testing::internal::CaptureStderr();
    EXPECT_EQ(textures.GetOrLoad("Art Assets\\Textures\\nothing_here.png"), nullptr);
    // The second request for the same name must be silent. The captured text is compared whole, so
    // a second error line would fail the test just as a missing one would.
    EXPECT_EQ(textures.GetOrLoad("Art Assets\\Textures\\nothing_here.png"), nullptr);
    // The line names the file, so the one to mend can be found.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GraphicsManager Error] Error loading texture Art Assets\\Textures\\nothing_here.png\n");
    // Has is true although the stored texture is null, so a name being known does not mean there
    // is a texture to use.
    EXPECT_TRUE(textures.Has("Art Assets\\Textures\\nothing_here.png"));

    // An empty name asks for nothing and stores nothing.
    EXPECT_EQ(textures.GetOrLoad(""), nullptr);
    EXPECT_FALSE(textures.Has(""));
    // Get only looks a name up. Unlike GetOrLoad it takes an unknown name as a plain miss, and the
    // answer is null.
    EXPECT_EQ(textures.Get("never asked"), nullptr);
}

TEST(TextureManagerTest, DefaultsLoadUnderTheirKeysAndANameKeepsItsFirstTexture)
{
    std::unique_ptr<gfx::Device> device = gfxtest::MakeDevice(32, 32);
    // GTEST_SKIP returns from the test at once, so it comes before the working directory is
    // changed and there is nothing to undo.
    if (!device) GTEST_SKIP() << "no OpenGL context";
    // The working directory belongs to the whole process, so the old one is kept here and put back
    // for the tests that run later.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(QW_GAME_DIR);
    {
        TextureManager textures;
        textures.LoadDefaults();
        for (const char* key : {"DefaultPrimitiveTex", "DefaultRedTex", "DefaultBlueTex", "DefaultGreenTex",
                                "DefaultQuad2DTex", "FireParticle", "SmokeParticle", "SnowParticle",
                                "GlitterParticle", "Butterfly", "MagicVfx", "RandomNormalTex"})
            EXPECT_NE(textures.Get(key), nullptr) << key;

        gfx::Texture* first = textures.Get("DefaultRedTex");
        // Adding under a taken key does not replace the texture there: the key still answers with
        // the first pointer, not the new 4 x 4 one.
        textures.Add("DefaultRedTex", device->CreateTexture(4, 4, 1, 0, gfx::Format::A8R8G8B8));
        EXPECT_EQ(textures.Get("DefaultRedTex"), first);
        textures.ReleaseAll();
        EXPECT_FALSE(textures.Has("DefaultRedTex"));
    }
    std::filesystem::current_path(previous);
}

namespace
{
// Writes an opaque white picture, four bytes of 255 to a pixel, and returns its full path, which
// the tests then use as the texture's name. The write is checked with EXPECT because ASSERT cannot
// be used in a function that returns a value.
std::string WriteBlankPng(const std::filesystem::path& folder, const std::string& name, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    const std::string file = (folder / name).string();
    EXPECT_TRUE(os::WritePng(file, width, height, pixels.data()));
    return file;
}
} // namespace

// With halving on (low quality), a picture of the world larger than 512 a side is kept at half its
// size; smaller ones and the screen's pictures, shown pixel for pixel, keep theirs.
TEST(TextureManagerTest, LargeWorldPicturesAreHalvedWhenAsked)
{
    std::unique_ptr<gfx::Device> device = gfxtest::MakeDevice(32, 32);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    // The process id in the folder name keeps two test runs at the same time from writing into, or
    // removing, each other's pictures.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qw_texture_halves_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string large = WriteBlankPng(folder, "Large.png", 1024, 6);
    const std::string screen = WriteBlankPng(folder, "Screen.png", 1024, 6);
    const std::string edge = WriteBlankPng(folder, "Edge.png", 512, 512);
    const std::string before = WriteBlankPng(folder, "Before.png", 1024, 6);
    {
        TextureManager textures;
        // Loaded while halving is still off. Its width is checked at the end, after the switch, to
        // show that the setting does not reach back.
        gfx::Texture* loadedBefore = textures.GetOrLoad(before, true);
        textures.SetHalveScaledPictures(true);
        gfx::Texture* world = textures.GetOrLoad(large, true);
        // Same size as the large picture but asked for without the second argument, which is what
        // marks a picture as one of the world. It keeps its 1024.
        gfx::Texture* onScreen = textures.GetOrLoad(screen);
        // Exactly 512 a side is the largest size left alone, while 1024 x 6 becomes 512 x 3: both
        // sides are halved even when just one is over the limit.
        gfx::Texture* atTheEdge = textures.GetOrLoad(edge, true);
        ASSERT_TRUE(world && onScreen && atTheEdge && loadedBefore);
        EXPECT_EQ(world->Width(), 512u);
        EXPECT_EQ(world->Height(), 3u);
        EXPECT_EQ(onScreen->Width(), 1024u);
        EXPECT_EQ(atTheEdge->Width(), 512u);
        EXPECT_EQ(loadedBefore->Width(), 1024u) << "halving applies to pictures loaded from then on";
    }
    std::filesystem::remove_all(folder);
}

// A picture no frame drew for the given number of frames gives its storage back and is read again
// when drawn; one drawn since, a picture never read and the default textures keep theirs.
TEST(TextureManagerTest, PicturesNotDrawnForAWhileAreGivenBack)
{
    std::unique_ptr<gfx::Device> device = gfxtest::MakeDevice(32, 32);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(QW_GAME_DIR);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qw_texture_idle_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        TextureManager textures;
        textures.LoadDefaults();
        gfx::Texture* menu = textures.GetOrLoad(WriteBlankPng(folder, "Menu.png", 8, 8));
        const std::string hudFile = WriteBlankPng(folder, "Hud.png", 8, 8);
        gfx::Texture* hud = textures.GetOrLoad(hudFile);
        gfx::Texture* never = textures.GetOrLoad(WriteBlankPng(folder, "Never.png", 8, 8));
        gfx::Texture* fallback = textures.Get("DefaultPrimitiveTex");
        ASSERT_TRUE(menu && hud && never && fallback);
        // Ready counts as drawing and brings the storage in. It is not called on the never
        // picture, which therefore stays without storage to the end.
        ASSERT_TRUE(menu->Ready() && hud->Ready() && fallback->Ready());
        const size_t before = textures.ResidentPictureBytes();
        for (int frame = 0; frame < 5; ++frame)
        {
            device->Present();
            ASSERT_TRUE(hud->Ready()) << "drawn every frame";
            // The menu picture was last drawn before the first Present. After frame 2 three
            // Presents have passed and it is still kept; the fourth, at frame 3, takes it over the
            // limit. Frame 4 returns 0 because it has already gone.
            EXPECT_EQ(textures.ReleaseIdle(3), frame == 3 ? 1u : 0u) << "frame " << frame;
        }
        EXPECT_FALSE(menu->Resident());
        EXPECT_TRUE(hud->Resident());
        EXPECT_FALSE(never->Resident());
        EXPECT_TRUE(fallback->Resident()) << "effects may keep a default bound";
        // Only the menu picture went, with its whole chain of levels: 64 + 16 + 4 + 1 = 85 pixels
        // of 4 bytes, or 340 bytes.
        EXPECT_EQ(before - textures.ResidentPictureBytes(), (8 * 8 + 4 * 4 + 2 * 2 + 1) * 4u) << "every level";
        // The same pointer is used after the release, so the texture object outlives its storage.
        // The file is read again here, which is why the folder must still exist.
        EXPECT_TRUE(menu->Ready()) << "read again when shown";
        EXPECT_TRUE(menu->Resident());

        // A screen that is left may give its picture back at once.
        EXPECT_TRUE(textures.Release(hudFile));
        EXPECT_FALSE(hud->Resident());
        EXPECT_FALSE(textures.Release(hudFile)) << "nothing left to give";
        // The default is resident at this point and is still refused, so defaults are exempt from
        // a release by name as well as from ReleaseIdle.
        EXPECT_FALSE(textures.Release("DefaultPrimitiveTex"));
        EXPECT_FALSE(textures.Release("never loaded"));
    }
    std::filesystem::remove_all(folder);
    std::filesystem::current_path(previous);
}
