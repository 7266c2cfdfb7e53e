/*
 * Checks the text overlay and the bitmap font, mostly by looking at the queues inside Text before
 * they are drawn. Print and the AddInfo calls put positioned lines and numbers into queues that
 * drawing or discarding empties, while PrintCustom lays out one sprite per known character and
 * keeps them under the text itself until DrawCustom. Text is a single shared object, so the
 * fixture destroys it around each test; Ready also initializes it, as the bitmap font tests need.
 * A device is optional, except for the test of the font's cells.
 */
#include "unit/platform/gfx/GfxTestContext.h"

#include "core/Globals.h"
#include "graphics/MeshManager.h"
#include "graphics/Text.h"
#include "graphics/TextureManager.h"
#include "platform/gfx/Font.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using Entry = std::pair<std::string, std::pair<float, float>>;

// Copies the queue in its own iteration order: sorted by text, with equal texts in the order they
// were queued. The comparisons below depend on both.
std::vector<Entry> Entries(const Text::TextQueue& queue)
{
    return {queue.begin(), queue.end()};
}

// The overlay and the bitmap font against the real game folder, with a device when one can be made.
class TextTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Whatever ran before in this process (a camera's labels, say) may have queued lines.
        Text::Destroy();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(QW_GAME_DIR);
        // Tests before this one may have queued text (the camera's mode line).
        Text::Destroy();
        screenWidth = 800;
        screenHeight = 600;
        device = gfxtest::MakeDevice(64, 64);
        // The quad is created only with a device; device stays null when none can be made, and a
        // test that cannot do without it skips itself.
        if (device) MeshManager::Instance()->CreateQuad();
    }
    void TearDown() override
    {
        Text::Destroy();
        TextureManager::Destroy();
        MeshManager::Destroy();
        device.reset();
        std::filesystem::current_path(previous);
    }
    // Initialize, with what it prints kept out of the test's output.
    Text& Ready()
    {
        testing::internal::CaptureStdout();
        Text::Instance()->Initialize();
        testing::internal::GetCapturedStdout();
        return *Text::Instance();
    }

    std::filesystem::path previous;
    std::unique_ptr<gfx::Device> device;
};
} // namespace

TEST_F(TextTest, PrintPlacesTheLineByItsAlignment)
{
    Text& text = *Text::Instance();
    text.Print("left edge", 300.0f, 10.0f, TEXT_LEFT_EDGE);
    // With right alignment the given x of 300 is not used; the line starts at 800 - 81 = 719.
    text.Print("0123456789", 300.0f, 100.0f, TEXT_RIGHT_ALIGNED); // 10 x 18 x 0.45 = 81 from the right
    text.Print("at x", 300.0f, 30.0f, TEXT_AT_X);
    // Listed in text order, digits before letters, not in the order of the calls.
    const std::vector<Entry> expected = {
        {"0123456789", {719.0f, 100.0f}},
        {"at x", {300.0f, 30.0f}},
        {"left edge", {0.0f, 10.0f}},
    };
    EXPECT_EQ(Entries(text.debugTexts), expected);
}

TEST_F(TextTest, EqualTextsAtDifferentPlacesAreAllKeptInQueuingOrder)
{
    Text& text = *Text::Instance();
    text.Print("same", 10.0f, 10.0f, TEXT_AT_X);
    text.Print("same", 50.0f, 70.0f, TEXT_AT_X);
    text.Print("same", 20.0f, 40.0f, TEXT_AT_X);
    const std::vector<Entry> expected = {
        {"same", {10.0f, 10.0f}}, {"same", {50.0f, 70.0f}}, {"same", {20.0f, 40.0f}}};
    EXPECT_EQ(Entries(text.debugTexts), expected);
}

TEST_F(TextTest, TextsQueuedAfterADrawKeepTheirOrderOnReusedEntries)
{
    Text& text = *Text::Instance();
    for (const char* line : {"zeta", "same", "alpha", "a longer line than a short string holds"})
        text.Print(line, 1.0f, 1.0f, TEXT_AT_X);
    text.DiscardOverlay();
    text.Print("same", 10.0f, 10.0f, TEXT_AT_X);
    text.Print("beta", 5.0f, 5.0f, TEXT_AT_X);
    text.Print("same", 50.0f, 70.0f, TEXT_AT_X);
    const std::vector<Entry> expected = {
        {"beta", {5.0f, 5.0f}}, {"same", {10.0f, 10.0f}}, {"same", {50.0f, 70.0f}}};
    EXPECT_EQ(Entries(text.debugTexts), expected);
}

TEST_F(TextTest, InformationBlockLinesAndValuesLineUpByLabelLength)
{
    Text& text = *Text::Instance();
    // A true last argument moves down 18 pixels before the text is placed, so the first line lies
    // at y = 18. With false the text stays on the line of the one before it, which is why Awake
    // shares y = 36 with Rot X.
    text.AddInfoText("Transform", true);
    text.AddInfoFloat("Rot X    : ", 5.5f, true); // 11 characters: value at int(11 x 18 x 0.42) = 83
    text.AddInfoBool("Awake : ", true, false);    // same line: 8 characters, value at 60
    text.AddInfoVector("Position : ", 1.0f, 2.0f, 3.0f, true);
    text.AddInfoInt("Coins : ", 7, true);

    const std::vector<Entry> labels = {{"Awake : ", {0.0f, 36.0f}},
                                       {"Coins : ", {0.0f, 72.0f}},
                                       {"Position : ", {0.0f, 54.0f}},
                                       {"Rot X    : ", {0.0f, 36.0f}},
                                       {"Transform", {0.0f, 18.0f}}};
    EXPECT_EQ(Entries(text.infoTexts), labels);
    struct Value
    {
        double value;
        float x, y;
    };
    // Numbers stay in the order of the calls, a true value is stored as 1.0, and y is that of the
    // label. The second vector component, for example, sits at int((198 + 126) x 0.42) =
    // int(136.08) = 136.
    const Value values[] = {
        {5.5, 83.0f, 36.0f},
        {1.0, 60.0f, 36.0f},
        // Vector components at int((11 x 18 + 126 i) x 0.42).
        {1.0, 83.0f, 54.0f},
        {2.0, 136.0f, 54.0f},
        {3.0, 189.0f, 54.0f},
        {7.0, 60.0f, 72.0f},
    };
    ASSERT_EQ(text.infoNumbers.size(), std::size(values));
    for (size_t i = 0; i < std::size(values); ++i)
    {
        EXPECT_EQ(text.infoNumbers[i].value, values[i].value) << i;
        EXPECT_EQ(text.infoNumbers[i].x, values[i].x) << i;
        EXPECT_EQ(text.infoNumbers[i].y, values[i].y) << i;
    }
}

TEST_F(TextTest, ComponentsReachTheInformationQueueThroughTheInfoPrinter)
{
    Text& text = *Text::Instance();
    InfoPrinter().AddInfoText("from a component", true);
    EXPECT_EQ(text.infoTexts.count("from a component"), 1u);
    // The reference text is invalid from here on and must not be used again.
    Text::Destroy();
    // With the text manager gone the lines are dropped again, not sent to a dead object.
    InfoPrinter().AddInfoText("dropped", true);
}

TEST_F(TextTest, DrawingOrDiscardingEmptiesEveryOverlayQueue)
{
    // Both ways of ending a frame have to leave the same state. Each round starts on a new Text
    // object, because the one before was destroyed.
    for (const bool draw : {true, false})
    {
        Text& text = Ready();
        text.Print("line", 0.0f, 0.0f, TEXT_AT_X);
        text.PrintNumber(10.0f, 0.0f, 60.0);
        text.AddInfoFloat("Mass : ", 2.0f, true);
        if (draw)
        {
            text.DrawOverlay();
            text.DrawOverlayNumbers();
        }
        else
            text.DiscardOverlay();
        EXPECT_TRUE(text.debugTexts.empty()) << draw;
        EXPECT_TRUE(text.infoTexts.empty()) << draw;
        EXPECT_TRUE(text.debugNumbers.empty()) << draw;
        EXPECT_TRUE(text.infoNumbers.empty()) << draw;
        // The line counter goes back to 0 too, so the next frame's block starts at the top again.
        EXPECT_EQ(text.infoLine, 0) << draw;
        Text::Destroy();
    }
}

TEST_F(TextTest, TheBitmapFontHasACellForDigitsLettersUpToYAndSpace)
{
    if (!device) GTEST_SKIP() << "no OpenGL context";
    Text& text = Ready();
    ASSERT_NE(text.font, nullptr);
    struct Cell
    {
        char c;
        int row, column;
        const char* name;
    };
    // Digits fill row 0 and letters follow ten to a row from row 1. Counting from 0, k is letter
    // 10 and gets row 2, column 0, and y is letter 24 and gets row 3, column 4.
    const Cell cells[] = {
        {'0', 0, 0, "customText"},     {'9', 0, 9, "customText"},     {'a', 1, 0, "customAlphabet"},
        {'j', 1, 9, "customAlphabet"}, {'k', 2, 0, "customAlphabet"}, {'t', 2, 9, "customAlphabet"},
        {'u', 3, 0, "customAlphabet"}, {'y', 3, 4, "customAlphabet"}, {' ', 9, 0, "customAlphabet"}};
    // 10 digits, 25 letters from a to y, and the space.
    EXPECT_EQ(text.m_CustomFontsMap.size(), 36u);
    for (const Cell& cell : cells)
    {
        ASSERT_EQ(text.m_CustomFontsMap.count(cell.c), 1u) << cell.c;
        const ScreenSprite& sprite = *text.m_CustomFontsMap[cell.c];
        EXPECT_EQ(sprite.quad->frameRow, cell.row) << cell.c;
        EXPECT_EQ(sprite.quad->frameColumn, cell.column) << cell.c;
        EXPECT_EQ(sprite.quad->frameWidth, 128) << cell.c;
        EXPECT_EQ(sprite.name, cell.name) << cell.c;
        EXPECT_EQ(sprite.kind, SPRITE_GLYPH);
        // Half the 1280 x 1280 sheet.
        EXPECT_EQ(sprite.width, 640.0f);
        EXPECT_NE(sprite.quad->texture, nullptr);
    }
    for (const char missing : {'z', 'Z', 'A', '!', '.'})
        EXPECT_EQ(text.m_CustomFontsMap.count(missing), 0u) << missing;
}

TEST_F(TextTest, PrintCustomLaysOutOneGlyphPerKnownCharacter)
{
    Text& text = Ready();
    testing::internal::CaptureStdout();
    // The pen moves by 18 x 1 before each sprite is placed, so from 100 the three known characters
    // land at 118, 136 and 154. The sprites are twice the size given, 36 by 36.
    text.PrintCustom("x 1z", D3DXVECTOR3(100.0f, 50.0f, 1.0f), 18.0f, 1.0f);
    // A character without a cell is reported and skipped: the pen does not move for it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Character z not found in m_CustomFontsMap!\n");
    ASSERT_EQ(text.customTexts.count("x 1z"), 1u);
    const auto& sprites = text.customTexts["x 1z"];
    ASSERT_EQ(sprites.size(), 3u);
    const float expectedX[] = {118.0f, 136.0f, 154.0f};
    const int expectedColumn[] = {3, 0, 1}; // 'x' row 3, ' ' row 9, '1' row 0
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        EXPECT_EQ(sprites[i]->x, expectedX[i]) << i;
        EXPECT_EQ(sprites[i]->y, 50.0f);
        EXPECT_EQ(sprites[i]->z, 1.0f);
        EXPECT_EQ(sprites[i]->width, 36.0f);
        EXPECT_EQ(sprites[i]->height, 36.0f);
        EXPECT_EQ(sprites[i]->quad->frameColumn, expectedColumn[i]) << i;
    }
    EXPECT_EQ(sprites[1]->quad->frameRow, 9);

    testing::internal::CaptureStdout();
    text.PrintCustom("Z", D3DXVECTOR3(0.0f, 0.0f, 0.0f), 30.0f, 1.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Character Z not found in m_CustomFontsMap!\n");
    // Indexing makes an empty list if there is none, so this holds whether or not PrintCustom left
    // an entry for the text.
    EXPECT_TRUE(text.customTexts["Z"].empty());
}

TEST_F(TextTest, PrintCustomNumberWritesTheIntegerInDecimal)
{
    Text& text = Ready();
    // The minus sign gets no sprite but stays in the key, which is the whole text -42.
    text.PrintCustomNumber(-42, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 50.0f, 1.0f);
    text.PrintCustomNumber(305, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 50.0f, 2.0f);
    ASSERT_EQ(text.customTexts.count("305"), 1u);
    const auto& digits = text.customTexts["305"];
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[0]->quad->frameColumn, 3);
    EXPECT_EQ(digits[2]->x, 300.0f);               // three advances of 50 x 2
    EXPECT_EQ(text.customTexts["-42"].size(), 2u); // no cell for the minus sign
}

TEST_F(TextTest, EqualBitmapTextsInOneFrameAreAllDrawnThenDeleted)
{
    Text& text = Ready();
    text.PrintCustom("12", D3DXVECTOR3(10.0f, 10.0f, 1.0f), 18.0f, 1.0f);
    text.PrintCustom("12", D3DXVECTOR3(10.0f, 300.0f, 1.0f), 18.0f, 1.0f);
    // Equal texts share one key, so the second call appends its two sprites: indices 0 and 1 come
    // from the first call, 2 and 3 from the second.
    ASSERT_EQ(text.customTexts["12"].size(), 4u);
    EXPECT_EQ(text.customTexts["12"][2]->y, 300.0f);
    text.DrawCustom();
    EXPECT_TRUE(text.customTexts.empty());

    // The next frame's text is laid out afresh.
    text.PrintCustom("3", D3DXVECTOR3(0.0f, 0.0f, 1.0f), 18.0f, 1.0f);
    ASSERT_EQ(text.customTexts["3"].size(), 1u);
    EXPECT_EQ(text.customTexts["3"][0]->quad->frameColumn, 3);
    EXPECT_EQ(text.customTexts["3"][0]->x, 18.0f);
    // Free empties the map as well, here for text that was laid out but not drawn.
    text.Free();
    EXPECT_TRUE(text.customTexts.empty());
}
