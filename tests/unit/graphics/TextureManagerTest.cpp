#include "MeshTestFolder.h"
#include "unit/platform/gfx/GfxTestContext.h"

#include "graphics/TextureManager.h"
#include "platform/gfx/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(TextureManagerTest, AFailedLoadIsStoredSoItComplainsOnce)
{
    TextureManager textures;
    testing::internal::CaptureStderr();
    EXPECT_EQ(textures.GetOrLoad("Art Assets\\Textures\\nothing_here.png"), nullptr);
    EXPECT_EQ(textures.GetOrLoad("Art Assets\\Textures\\nothing_here.png"), nullptr);
    // The line names the file, so the one to mend can be found.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GraphicsManager Error] Error loading texture Art Assets\\Textures\\nothing_here.png\n");
    EXPECT_TRUE(textures.Has("Art Assets\\Textures\\nothing_here.png"));

    // An empty name asks for nothing and stores nothing.
    EXPECT_EQ(textures.GetOrLoad(""), nullptr);
    EXPECT_FALSE(textures.Has(""));
    EXPECT_EQ(textures.Get("never asked"), nullptr);
}

TEST(TextureManagerTest, DefaultsLoadUnderTheirKeysAndANameKeepsItsFirstTexture)
{
    std::unique_ptr<gfx::Device> device = gfxtest::MakeDevice(32, 32);
    if (!device) GTEST_SKIP() << "no OpenGL context";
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
        textures.Add("DefaultRedTex", device->CreateTexture(4, 4, 1, 0, gfx::Format::A8R8G8B8));
        EXPECT_EQ(textures.Get("DefaultRedTex"), first);
        textures.ReleaseAll();
        EXPECT_FALSE(textures.Has("DefaultRedTex"));
    }
    std::filesystem::current_path(previous);
}
