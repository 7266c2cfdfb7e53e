// The committed pictures the engine loads by fixed name: they must exist under the names the
// code uses, decode, and be laid out the way the sprite and particle code cuts them.
#include "platform/os/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stb/stb_image.h>
#include <string>
#include <vector>

namespace
{
struct Picture
{
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // RGBA of one pixel.
    const unsigned char* At(int x, int y) const { return pixels.get() + (size_t(y) * width + x) * 4; }

    // Largest alpha inside a rectangle.
    int MaxAlpha(int x0, int y0, int w, int h) const
    {
        int best = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                best = std::max(best, int(At(x, y)[3]));
        return best;
    }
};

// Loads a picture by the path the game uses for it, relative to the game folder.
Picture Load(const std::string& gamePath)
{
    Picture picture;
    const std::string path = os::ResolvePath(std::string(QW_GAME_DIR) + "/" + gamePath);
    int channels = 0;
    picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4));
    return picture;
}
} // namespace

TEST(Pictures, EveryDefaultTextureDecodes)
{
    for (const char* name :
         {"default_Primitive_Tex.png", "default_Red_Tex.png", "default_Blue_Tex.png", "default_Green_Tex.png",
          "default_Quad2D_Tex.png", "default_Normal_Tex.png", "MouseIcon.png"})
    {
        const Picture picture = Load(std::string("Art Assets\\Textures\\") + name);
        ASSERT_TRUE(picture.pixels) << name << ": " << stbi_failure_reason();
        EXPECT_GT(picture.width, 0) << name;
    }
}

TEST(Pictures, UntexturedModelsKeepTheirMaterialColour)
{
    const Picture picture = Load("Art Assets\\Textures\\default_Primitive_Tex.png");
    ASSERT_TRUE(picture.pixels);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_GE(picture.At(x, y)[c], 245) << x << "," << y;
}

// Particle sheets are strips of square frames; the particles draw frame 0 (the butterflies all
// five), so every frame must hold a sprite that fades out before the frame's edge.
TEST(Pictures, ParticleSheetsAreStripsOfSoftFrames)
{
    struct Sheet
    {
        const char* path;
        int frame;
        int minFrames;
    };
    const Sheet sheets[] = {
        {"Art Assets\\Textures\\Particles\\Fire.png", 8, 1},
        {"Art Assets\\Textures\\Particles\\Smoke.png", 8, 1},
        {"Art Assets\\Textures\\Particles\\Star.png", 64, 1},
        {"Art Assets\\Textures\\Particles\\Magic_Effect.png", 64, 1},
        {"Art Assets\\Textures\\Particles\\ButterflySprite.png", 64, 5},
    };
    for (const Sheet& sheet : sheets)
    {
        const Picture picture = Load(sheet.path);
        ASSERT_TRUE(picture.pixels) << sheet.path;
        EXPECT_EQ(picture.height, sheet.frame) << sheet.path;
        EXPECT_EQ(picture.width % sheet.frame, 0) << sheet.path;
        const int frames = picture.width / sheet.frame;
        EXPECT_GE(frames, sheet.minFrames) << sheet.path;
        for (int f = 0; f < frames; ++f)
        {
            const int x0 = f * sheet.frame;
            const int quarter = sheet.frame / 4;
            EXPECT_GT(picture.MaxAlpha(x0 + quarter, quarter, 2 * quarter, 2 * quarter), 128)
                << sheet.path << " frame " << f << " is empty in the middle";
            for (int y : {0, sheet.frame - 1})
                for (int x : {x0, x0 + sheet.frame - 1})
                    EXPECT_LT(picture.At(x, y)[3], 40) << sheet.path << " frame " << f << " has hard corners";
        }
    }
}

// The snow and smoke particles draw Smoke.png with frame sizes worked out from Fire.png.
TEST(Pictures, SmokeSheetIsTheSizeOfTheFireSheet)
{
    const Picture fire = Load("Art Assets\\Textures\\Particles\\Fire.png");
    const Picture smoke = Load("Art Assets\\Textures\\Particles\\Smoke.png");
    ASSERT_TRUE(fire.pixels && smoke.pixels);
    EXPECT_EQ(smoke.width, fire.width);
    EXPECT_EQ(smoke.height, fire.height);
}

TEST(Pictures, ButterflySheetHoldsExactlyFiveFrames)
{
    const Picture picture = Load("Art Assets\\Textures\\Particles\\ButterflySprite.png");
    ASSERT_TRUE(picture.pixels);
    EXPECT_EQ(picture.width, 5 * 64);
}

// The bitmap font cuts 128 x 128 cells, ten to a row: digits on row 0, 'a' to 'y' on rows 1 to 3,
// the space at row 9 column 0. Each glyph is drawn twice as wide as it advances, so its ink must
// stay off the cell's border or it would show a sliver of the neighbour.
TEST(Pictures, FontSheetHasAGlyphInEveryCellTheTextCodeCuts)
{
    const Picture picture = Load("Art Assets\\Textures\\custom_fonts_sprite_sheet.PNG");
    ASSERT_TRUE(picture.pixels);
    EXPECT_EQ(picture.width, 10 * 128);
    ASSERT_GE(picture.height, 10 * 128);
    const int cellsPerRow[] = {10, 10, 10, 5};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < cellsPerRow[row]; ++column)
        {
            const int x0 = column * 128, y0 = row * 128;
            EXPECT_GT(picture.MaxAlpha(x0 + 16, y0 + 16, 96, 96), 200) << "cell " << row << "," << column;
            EXPECT_EQ(picture.MaxAlpha(x0, y0, 128, 2), 0) << "cell " << row << "," << column << " top";
            EXPECT_EQ(picture.MaxAlpha(x0, y0 + 126, 128, 2), 0)
                << "cell " << row << "," << column << " bottom";
            EXPECT_EQ(picture.MaxAlpha(x0, y0, 2, 128), 0) << "cell " << row << "," << column << " left";
            EXPECT_EQ(picture.MaxAlpha(x0 + 126, y0, 2, 128), 0)
                << "cell " << row << "," << column << " right";
        }
    EXPECT_EQ(picture.MaxAlpha(0, 9 * 128, 128, 128), 0) << "the space cell must be blank";
}

// The cursor sprite is centred on the mouse position, so its middle is the point.
TEST(Pictures, CursorPointsWithItsCentre)
{
    const Picture picture = Load("Art Assets\\Textures\\MouseIcon.png");
    ASSERT_TRUE(picture.pixels);
    EXPECT_EQ(picture.width, picture.height);
    EXPECT_GT(picture.At(picture.width / 2, picture.height / 2)[3], 200);
    EXPECT_LT(picture.At(0, 0)[3], 40);
}

// The window icon is a BMP whose magenta pixels are keyed out.
TEST(Pictures, WindowIconIsAMagentaKeyedBitmap)
{
    const std::string path = os::ResolvePath(std::string(QW_GAME_DIR) + "/Art Assets/Textures/gameIcon.bmp");
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char magic[2] = {};
    EXPECT_EQ(std::fread(magic, 1, 2, file), 2u);
    std::fclose(file);
    EXPECT_EQ(std::string(magic, 2), "BM");

    const Picture picture = Load("Art Assets/Textures/gameIcon.bmp");
    ASSERT_TRUE(picture.pixels);
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.height, 32);
    auto isKey = [&](int x, int y)
    {
        const unsigned char* p = picture.At(x, y);
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    EXPECT_TRUE(isKey(0, 31));
    EXPECT_TRUE(isKey(31, 31));
    EXPECT_FALSE(isKey(16, 16));
}

TEST(Pictures, HudPortraitsAreRoundBadges)
{
    for (const char* name : {"HUD\\HUD_RidazPortrait.png", "HUD\\HUD_RabbitPortrait.png"})
    {
        const Picture picture = Load(std::string("Art Assets\\Textures\\GOLD GUI ASSETS HERE\\") + name);
        ASSERT_TRUE(picture.pixels) << name;
        EXPECT_EQ(picture.width, picture.height) << name;
        EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2)[3], 255) << name;
        EXPECT_EQ(picture.At(picture.width - 1, picture.height - 1)[3], 0) << name;
    }
}

// The exit door's bubble: frames of 256 x 256, four to a row, a row per character (the level's
// Animated3DSprite cuts it so); the two rows show different partners, and every frame is a
// whole bubble with clear corners.
TEST(Pictures, TheDoorIndicatorHasARowPerCharacter)
{
    const Picture sheet = Load("Art Assets\\Textures\\Sprites\\DoorIndicator.png");
    ASSERT_TRUE(sheet.pixels);
    constexpr int frame = 256;
    ASSERT_EQ(sheet.width, 4 * frame);
    ASSERT_EQ(sheet.height, 2 * frame);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const int x = column * frame, y = row * frame;
            EXPECT_EQ(sheet.At(x + frame / 2, y + frame / 2)[3], 255) << row << ", " << column;
            EXPECT_EQ(sheet.MaxAlpha(x + frame - 12, y + frame - 12, 12, 12), 0) << row << ", " << column;
        }
    // The badge in the middle of the first frame of each row: the rabbit's and Ridaz's differ.
    int differing = 0;
    for (int y = 90; y < 170; y += 4)
        for (int x = 50; x < 130; x += 4)
            differing += std::abs(int(sheet.At(x, y)[2]) - int(sheet.At(x, y + frame)[2])) > 40;
    EXPECT_GT(differing, 60);
}

// The story screens' pictures, by the names the screens load: the pages fill the screen, the
// vine is a row of 256 x 512 frames, a tile swollen by its pulse still fits its grid cell, and
// the level-clear pictures are screen-sized.
TEST(Pictures, TheStoryScreensPicturesAreThereInTheirSizes)
{
    const std::string gui = "Art Assets\\Textures\\GOLD GUI ASSETS HERE\\";
    struct Expected
    {
        std::string path;
        int width, height; // 0 for any
    };
    std::vector<Expected> pictures = {
        {gui + "Story\\VineSmall.png", 0, 512},
        {gui + "Story\\Ending\\GameCompleteScreen.png", 1280, 720},
        {gui + "Story\\Ending\\GameCompleteScreenText.png", 0, 0},
        {gui + "Level Selection\\QLW_LevelSelection_Bg.png", 1280, 720},
        {gui + "Level Selection\\Select Level\\SelectLevel1.png", 0, 0},
        {"Art Assets\\Textures\\Win\\Win.png", 1280, 720},
        {"Art Assets\\Textures\\Win\\WinText.png", 1280, 720},
        {"Art Assets\\Textures\\Win\\CoinsCollected.png", 1280, 720},
    };
    for (int page = 1; page <= 14; ++page)
        pictures.push_back(
            {gui + "Story\\Introduction\\StoryLayer3_" + std::to_string(page) + ".png", 1280, 720});
    for (int page = 1; page <= 10; ++page)
        pictures.push_back(
            {gui + "Story\\Ending\\StoryEndLayer3_" + std::to_string(page) + ".png", 1280, 720});
    for (int level = 2; level <= 9; ++level)
    {
        const std::string place =
            std::to_string((level - 1) / 3 + 1) + "_" + std::to_string((level - 1) % 3 + 1);
        pictures.push_back({gui + "Level Selection\\Select Level\\SelectLevel" + place + ".png", 0, 0});
        pictures.push_back(
            {gui + "Level Selection\\Unlock Level\\SelectLevel_Locked_" + place + ".png", 0, 0});
    }
    for (const Expected& expected : pictures)
    {
        SCOPED_TRACE(expected.path);
        const Picture picture = Load(expected.path);
        ASSERT_TRUE(picture.pixels) << stbi_failure_reason();
        if (expected.width) { EXPECT_EQ(picture.width, expected.width); }
        if (expected.height) { EXPECT_EQ(picture.height, expected.height); }
        if (expected.path.find("Level Selection\\S") != std::string::npos ||
            expected.path.find("Level Selection\\U") != std::string::npos)
        {
            // cells are 0.3 x 1280 wide and 0.25 x 720 high; a hovered tile grows by 10 %
            EXPECT_LE(picture.width * 1.1, 384.0);
            EXPECT_LE(picture.height * 1.1, 180.0);
        }
    }
    const Picture vine = Load(gui + "Story\\VineSmall.png");
    EXPECT_EQ(vine.width % 256, 0);
    EXPECT_GE(vine.width / 256, 2) << "the vine sways through several frames";
}
