/*
 * Checks the text form of the game settings in both directions. ParseSettings turns text into a
 * settings value, reports the first problem's description and counts them all, while a setting
 * whose line is missing or bad keeps its default. FormatSettings writes the text that
 * ParseSettings must read back unchanged. Tables of input and expected results carry most of the
 * cases.
 */
#include "objects/GameSettings.h"

#include <gtest/gtest.h>

namespace
{
struct Case
{
    const char* text;
    float music, effects;
    bool fullscreen;
    int problems;
    const char* problem; // the start of the first problem's description
};

TEST(GameSettings, EachLineGivesItsSettingOrKeepsTheDefaultAndIsReported)
{
    const Case cases[] = {
        {"", 0.8f, 0.8f, true, 0, ""},
        {"musicVolume 0.3\neffectsVolume 1\nfullscreen 0\n", 0.3f, 1.0f, false, 0, ""},
        {"fullscreen 0\r\n\n# a comment\n  \nmusicVolume 0", 0.0f, 0.8f, false, 0, ""},
        {"musicVolume 1.5\neffectsVolume 0.2\n", 0.8f, 0.2f, true, 1, "line 1: musicVolume wants one volume"},
        {"musicVolume -0.1\nmusicVolume nan\neffectsVolume 0.5x\n", 0.8f, 0.8f, true, 3, "line 1: musicVolume"},
        {"musicVolume\n", 0.8f, 0.8f, true, 1, "line 1: musicVolume wants"},
        {"musicVolume 0.4 0.5\n", 0.8f, 0.8f, true, 1, "line 1: musicVolume wants"},
        {"fullscreen yes\nfullscreen 0\n", 0.8f, 0.8f, false, 1, "line 1: fullscreen wants 1"},
        {"fullscreen 0\nfullscreen 1\n", 0.8f, 0.8f, false, 1, "line 2: fullscreen given twice"},
        {"volume 0.5\nmusicVolume 0.6\n", 0.6f, 0.8f, true, 1, "line 1: volume is no setting"},
        {"\x01\xff\xfe garbage\0", 0.8f, 0.8f, true, 1, "line 1: "},
    };
    for (const Case& c : cases)
    {
        std::string problem;
        // Starts at a value no correct parse can leave, so a parser that forgets to set the count
        // fails even where 0 is expected.
        int problems = -1;
        const GameSettings settings = ParseSettings(c.text, problem, problems);
        EXPECT_FLOAT_EQ(settings.musicVolume, c.music) << c.text;
        EXPECT_FLOAT_EQ(settings.effectsVolume, c.effects) << c.text;
        EXPECT_EQ(settings.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(problems, c.problems) << c.text;
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << " gave " << problem;
    }
}

TEST(GameSettings, WrittenSettingsReadBackTheSame)
{
    for (const GameSettings& written :
         {GameSettings{}, GameSettings{0.0f, 1.0f, false}, GameSettings{0.9f, 0.1f, true, GraphicsQuality::Low},
          GameSettings{0.5f, 0.5f, true, GraphicsQuality::High}})
    {
        std::string problem;
        int problems = -1;
        const GameSettings read = ParseSettings(FormatSettings(written), problem, problems);
        EXPECT_EQ(problems, 0) << problem;
        // Volumes pass through decimal text, so they are compared with a small tolerance, while
        // the flag and the quality must match exactly.
        EXPECT_NEAR(read.musicVolume, written.musicVolume, 1e-6f);
        EXPECT_NEAR(read.effectsVolume, written.effectsVolume, 1e-6f);
        EXPECT_EQ(read.fullscreen, written.fullscreen);
        EXPECT_EQ(read.quality, written.quality);
    }
    // Automatic quality writes no line at all; reading text without one gives Automatic again.
    EXPECT_EQ(FormatSettings(GameSettings{}), "musicVolume 0.8\neffectsVolume 0.8\nfullscreen 1\n");
}
TEST(GameSettings, TheQualityLineChoosesLowOrHighAndNothingElse)
{
    const struct
    {
        const char* text;
        GraphicsQuality quality;
        int problems;
    } cases[] = {
        {"", GraphicsQuality::Automatic, 0},
        {"quality low\n", GraphicsQuality::Low, 0},
        {"quality high\nmusicVolume 0.5\n", GraphicsQuality::High, 0},
        {"quality ultra\n", GraphicsQuality::Automatic, 1},
        {"quality\n", GraphicsQuality::Automatic, 1},
        {"quality low\nquality high\n", GraphicsQuality::Low, 1},
    };
    for (const auto& c : cases)
    {
        std::string problem;
        int problems = -1;
        EXPECT_EQ(ParseSettings(c.text, problem, problems).quality, c.quality) << c.text;
        EXPECT_EQ(problems, c.problems) << c.text << problem;
    }
    EXPECT_EQ(FormatSettings(GameSettings{0.8f, 0.8f, true, GraphicsQuality::Low}),
              "musicVolume 0.8\neffectsVolume 0.8\nfullscreen 1\nquality low\n");
}
} // namespace
