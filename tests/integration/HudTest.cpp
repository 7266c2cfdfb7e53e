// The play HUD in a headless run of the HUD yard: a quick run of five coins shows the count and,
// once the combo's window has passed, pays the Good bonus and shows its ribbon; running into a
// hazard takes a hit point off the heart's count and makes both characters blink.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
const char* const kRabbit = "SkinModel_Player_Rabbit";

std::string HudYard(const std::string& name)
{
    const std::string folder = ScratchGameFolder(name);
    WriteFile(
        folder + "/Data/Settings/LevelSetting.xml",
        "<Levels>\n  <Level name=\"hud_yard\" order=\"1\" globalAmbient=\"0.3\" bgMusic=\"Level1BGM\"/>\n"
        "</Levels>\n");
    // The yard and, at x = 180, a red mushroom that hurts whoever walks into it (a TestHazard,
    // which the tests' own build of the game knows).
    const std::string fixtures = std::string(QW_SOURCE_DIR) + "/tests/fixtures/levels/";
    std::string level = ReadFile(fixtures + "hud_yard.xml");
    level.insert(level.rfind("</Level>"), ReadFile(fixtures + "hud_yard_hazard.xml"));
    WriteFile(folder + "/Data/hud_yard.xml", level);
    return folder;
}

// A number after "key": in a dump's text from `from` on; NAN when absent.
double Number(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find("\"" + key + "\":");
    double value = NAN;
    if (at == std::string::npos || std::sscanf(text.c_str() + at + key.size() + 3, "%lf", &value) != 1)
        return NAN;
    return value;
}
std::string Fields(const std::string& dump, const std::string& object, const std::string& component)
{
    const std::string entry = DumpedObject(dump, object);
    const std::size_t at = entry.find("\"" + component + "\":{");
    return at == std::string::npos ? std::string() : entry.substr(at, entry.find('}', at) - at);
}
// The dump's widget showing a file whose name ends in fileEnd, from its "{" to its "}".
std::string Widget(const std::string& dump, const std::string& fileEnd)
{
    const std::size_t at = dump.find(fileEnd + "\"");
    if (at == std::string::npos) return {};
    const std::size_t open = dump.rfind('{', at);
    return dump.substr(open, dump.find('}', at) - open + 1);
}
bool Visible(const std::string& widget)
{
    return widget.find("\"visible\":true") != std::string::npos;
}
} // namespace

// The run: D from pass 20 collects the coins at about 0.6 to 1.5 s and meets the mushroom at
// about 2.6 s; the combo's one-second window ends at about 2.5 s.
TEST(Hud, CoinsRatingAndAHitShowOnTheHud)
{
    const std::string folder = HudYard("hud_yard");
    const std::vector<int> passes = {10, 100, 140, 150, 175, 176, 200, 260, 420};
    std::vector<std::string> dumps;
    const GameRun run = RunGameWithDumps(
        {"--data", folder, "--level", "1", "--fixed-step", "0.0166667", "--no-draw", "--frames", "430",
         "--input", WriteFile(folder + "/script.txt", "20 key D down\n200 key D up\n"), "--screenshot-at",
         "175:" + folder + "/hud_hit.png", "--screenshot-at", "176:" + folder + "/hud_blink.png"},
        folder, passes, dumps, RunTestbedGame);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    auto at = [&](int pass) -> const std::string&
    { return dumps[std::find(passes.begin(), passes.end(), pass) - passes.begin()]; };

    // Before anything: full health, no coins, the heart and the coin picture up.
    EXPECT_EQ(Number(Fields(at(10), "Players", "Health"), "hitPoints"), 5);
    EXPECT_EQ(Number(Fields(at(10), "Players", "Health"), "maxHitPoints"), 5);
    EXPECT_EQ(Number(Fields(at(10), "Players", "CoinUI"), "total"), 0);
    EXPECT_TRUE(Visible(Widget(at(10), "HUD_Heart.png")));
    EXPECT_TRUE(Visible(Widget(at(10), "HUD_Coin.png")));

    // All five coins, one combo, rated Good and not yet paid.
    const std::string combo = Fields(at(100), "Players", "ComboManager");
    EXPECT_EQ(Number(Fields(at(100), "Players", "CoinUI"), "total"), 5);
    EXPECT_EQ(Number(combo, "comboCount"), 5);
    EXPECT_EQ(Number(combo, "rating"), 2);
    EXPECT_LT(Number(combo, "timer"), 1.0);
    EXPECT_FALSE(Visible(Widget(at(100), "Combo_Good.png")));

    // The window passed: three bonus coins and the Good ribbon.
    EXPECT_EQ(Number(Fields(at(175), "Players", "CoinUI"), "total"), 8);
    EXPECT_EQ(Number(Fields(at(175), "Players", "ComboManager"), "comboCount"), 0);
    EXPECT_TRUE(Visible(Widget(at(175), "Combo_Good.png")));
    EXPECT_FALSE(Visible(Widget(at(175), "Combo_NotBad.png")));

    // The mushroom: one hit point less, and both characters blink.
    EXPECT_EQ(Number(Fields(at(140), "Players", "Health"), "hitPoints"), 5);
    EXPECT_EQ(Number(Fields(at(175), "Players", "Health"), "hitPoints"), 4);
    EXPECT_EQ(Number(Fields(at(175), "PoisonMushroom", "TestHazard"), "hits"), 1);
    const double alpha175 = Number(DumpedObject(at(175), kRidaz), "renderAlpha");
    const double alpha176 = Number(DumpedObject(at(176), kRidaz), "renderAlpha");
    EXPECT_NE(alpha175, alpha176) << "shown and hidden in turn";
    EXPECT_EQ(Number(DumpedObject(at(176), kRabbit), "renderAlpha"), alpha176)
        << "the rabbit blinks with Ridaz";
    EXPECT_EQ(Number(DumpedObject(at(260), kRidaz), "renderAlpha"), 1) << "about a second later it is over";
    EXPECT_EQ(Number(DumpedObject(at(260), kRabbit), "renderAlpha"), 1);
    EXPECT_EQ(Number(Fields(at(260), "Players", "Health"), "hitPoints"), 4);

    // The ribbon shrinks away about three seconds after it came.
    EXPECT_FALSE(Visible(Widget(at(420), "Combo_Good.png")));
    EXPECT_EQ(Number(Fields(at(420), "Players", "CoinUI"), "total"), 8);
    EXPECT_TRUE(std::ifstream(folder + "/hud_hit.png").good());
}
