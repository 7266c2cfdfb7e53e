// The pause menu played headless by mouse clicks over the character yard at 800 x 600: through
// its screens and back into play, out to the main menu, and full screen on and off.
#include "GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

const char* const kRidaz = "SkinModel_Player_Ridaz";

// Widget centres on the 800 x 600 screen, from the pictures' sizes (the art is drawn for
// 1280 x 720): the pause buttons in their column, the how-to-play arrows and back against the
// 1180 x 640 page, the options controls on the 760 x 560 card.
struct Point
{
    int x, y;
};
const Point kResume{400, 222}, kHowToPlay{400, 315}, kOptions{400, 408}, kExit{400, 501};
const Point kNext{706, 300}, kPageBack{706, 513};
const Point kEffectsPlus{583, 347}, kOptionsBack{557, 480}, kFullScreen{362, 449};

// A click: the mouse moves there, then the left button goes down and up on the next passes.
std::string Click(int pass, Point at)
{
    return std::to_string(pass) + " mouse move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n" +
           std::to_string(pass + 1) + " mouse down left\n" + std::to_string(pass + 2) + " mouse up left\n";
}

std::string Key(int pass, const std::string& key, int release)
{
    return std::to_string(pass) + " key " + key + " down\n" + std::to_string(release) + " key " + key +
           " up\n";
}

std::string YardGame(const std::string& name)
{
    const std::string folder = ScratchGameFolder(name);
    WriteFile(folder + "/Data/Settings/LevelSetting.xml",
              "<Levels>\n  <Level name=\"character_yard\" order=\"1\" globalAmbient=\"0.3\" "
              "bgMusic=\"Level1BGM\"/>\n</Levels>\n");
    WriteFile(folder + "/Data/character_yard.xml",
              ReadFile(std::string(QW_SOURCE_DIR) + "/tests/fixtures/levels/character_yard.xml"));
    return folder;
}

struct PauseRun
{
    GameRun game;
    std::map<int, json> dumps; // by pass
};

// game: a folder YardGame made before, or a new one.
PauseRun Play(const std::string& name, const std::string& script, const std::vector<int>& passes, int frames,
              std::string game = "")
{
    const std::string folder = game.empty() ? YardGame(name) : game;
    const std::vector<std::string> args = {"--data",
                                           folder,
                                           "--level",
                                           "1",
                                           "--fixed-step",
                                           "0.0166667",
                                           "--no-draw",
                                           "--frames",
                                           std::to_string(frames),
                                           "--input",
                                           WriteFile(folder + "/script.txt", script)};
    std::vector<std::string> texts;
    PauseRun run;
    run.game = RunGameWithDumps(args, folder, passes, texts);
    for (size_t i = 0; i < passes.size(); ++i)
        run.dumps[passes[i]] = texts[i].empty() ? json() : json::parse(texts[i], nullptr, false);
    return run;
}

std::vector<std::string> States(const json& dump)
{
    return dump.value("states", std::vector<std::string>{});
}

// How many widgets of the tag are visible; -1 when the tag is absent.
int VisibleIn(const json& dump, const std::string& tag)
{
    if (!dump.contains("ui") || !dump["ui"].contains(tag)) return -1;
    int visible = 0;
    for (const json& widget : dump["ui"][tag])
        visible += widget.value("visible", false) ? 1 : 0;
    return visible;
}

// The visible widget of the tag whose rectangle holds the point, as "x,y" of its centre; empty
// when there is none.
std::string WidgetAt(const json& dump, const std::string& tag, Point at)
{
    if (!dump.contains("ui") || !dump["ui"].contains(tag)) return "";
    for (const json& widget : dump["ui"][tag])
    {
        const float x = widget["position"][0], y = widget["position"][1];
        const float w = widget["width"], h = widget["height"];
        if (widget["visible"] && at.x > x - w / 2 && at.x < x + w / 2 && at.y > y - h / 2 && at.y < y + h / 2)
            return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }
    return "";
}

float RidazX(const json& dump)
{
    for (const json& object : dump.value("objects", json::array()))
        if (object.value("name", "") == kRidaz) return object["position"][0];
    return NAN;
}

void ExpectPauseFlags(const json& dump, bool paused, const char* when)
{
    ASSERT_TRUE(dump.contains("pause")) << when;
    EXPECT_EQ(dump["pause"]["objectsPaused"], paused) << when;
    EXPECT_EQ(dump["pause"]["collisionsPaused"], paused) << when;
    EXPECT_EQ(dump["pause"]["particlesPaused"], paused) << when;
}
} // namespace

TEST(PauseMenu, ClicksThroughHowToPlayAndOptionsBackIntoPlayAndOutToTheMainMenu)
{
    const std::string script = Key(10, "ESCAPE", 11) +
                               // running while paused goes nowhere
                               Key(13, "D", 19) +
                               // Escape in the pause menu changes nothing
                               Key(16, "ESCAPE", 17) + Click(20, kHowToPlay) + Click(30, kNext) +
                               Click(40, kPageBack) + Click(50, kOptions) + Click(60, kEffectsPlus) +
                               Click(70, kOptionsBack) + Click(80, kResume) + Key(90, "D", 130) +
                               // pause again and leave for the main menu
                               Key(140, "ESCAPE", 141) + Click(150, kExit);
    const std::vector<int> passes = {12, 19, 25, 35, 45, 55, 65, 75, 85, 89, 130, 145, 160};
    const PauseRun run = Play("pause_clicks", script, passes, 161);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    for (const int pass : passes)
        ASSERT_TRUE(run.dumps.at(pass).is_object()) << "no dump at pass " << pass;
    const auto& d = run.dumps;

    EXPECT_EQ(States(d.at(12)), (std::vector<std::string>{"GSLevel", "GSInGameMenu"}));
    ExpectPauseFlags(d.at(12), true, "paused");
    EXPECT_EQ(VisibleIn(d.at(12), "554PauseButton"), 4);
    EXPECT_NE(WidgetAt(d.at(12), "554PauseButton", kHowToPlay), "");
    EXPECT_FLOAT_EQ(RidazX(d.at(19)), RidazX(d.at(12))) << "the level is frozen";
    EXPECT_EQ(States(d.at(19)), (std::vector<std::string>{"GSLevel", "GSInGameMenu"})) << "after Escape";
    EXPECT_EQ(VisibleIn(d.at(19), "554PauseButton"), 4);
    EXPECT_NE(run.game.output.find("level 1\n"), std::string::npos) << "the covered level only says so";

    // how to play: page 1, then 2, then back in the pause menu
    EXPECT_EQ(States(d.at(25)).back(), "GSPauseSubHTP");
    EXPECT_EQ(VisibleIn(d.at(25), "554PauseButton"), 0);
    EXPECT_EQ(d.at(25)["pause"]["howToPlayPage"], 0);
    EXPECT_NE(WidgetAt(d.at(25), "PauseSubHTPButton", kNext), "")
        << "the next arrow is where the script clicks";
    EXPECT_EQ(d.at(35)["pause"]["howToPlayPage"], 1);
    EXPECT_EQ(VisibleIn(d.at(35), "PauseSubHTPDisplay"), 1);
    EXPECT_NE(WidgetAt(d.at(35), "PauseSubHTPButton", kPageBack), "");
    EXPECT_EQ(States(d.at(45)).back(), "GSInGameMenu");
    EXPECT_EQ(VisibleIn(d.at(45), "PauseSubHTPDisplay"), 0);
    EXPECT_EQ(VisibleIn(d.at(45), "554PauseButton"), 4);

    // options: effects one step up, then back
    EXPECT_EQ(States(d.at(55)).back(), "GSPauseSubOption");
    EXPECT_EQ(VisibleIn(d.at(55), "PauseSubOptionSfx"), 4);
    const double effects = d.at(55)["effectsVolume"];
    EXPECT_NEAR(d.at(65)["effectsVolume"].get<double>(), std::min(1.0, effects + 0.1), 1e-4);
    const float knobBefore = d.at(55)["ui"]["PauseSubOptionSfx"][1]["position"][0];
    const float knobAfter = d.at(65)["ui"]["PauseSubOptionSfx"][1]["position"][0];
    if (effects < 0.95)
    {
        EXPECT_GT(knobAfter, knobBefore) << "the effects knob moves right";
    }
    EXPECT_EQ(States(d.at(75)).back(), "GSInGameMenu");
    EXPECT_EQ(VisibleIn(d.at(75), "PauseSubOptionDisplay"), 0);
    ExpectPauseFlags(d.at(75), true, "still paused under the options");

    // resume: play goes on and Ridaz runs again
    EXPECT_EQ(States(d.at(85)), std::vector<std::string>{"GSLevel"});
    ExpectPauseFlags(d.at(85), false, "resumed");
    EXPECT_EQ(VisibleIn(d.at(85), "554PauseButton"), 0);
    EXPECT_GT(RidazX(d.at(130)) - RidazX(d.at(89)), 20.0f) << "running right after the resume";

    // exit: the main menu takes the level's place
    EXPECT_EQ(States(d.at(145)), (std::vector<std::string>{"GSLevel", "GSInGameMenu"}));
    EXPECT_EQ(States(d.at(160)), std::vector<std::string>{"GSMenu"});
    ExpectPauseFlags(d.at(160), false, "after exit");
    EXPECT_EQ(VisibleIn(d.at(160), "554PauseButton"), 0);
    EXPECT_EQ(VisibleIn(d.at(160), "554PauseDisplay"), 0);
    if (VisibleIn(d.at(160), "MainMenuScreen") >= 0)
    {
        EXPECT_GT(VisibleIn(d.at(160), "MainMenuScreen"), 0)
            << "coming back from a level shows the main screen";
    }
}

// A widget's centre in a dump: the index-th widget of the tag.
Point CentreOf(const json& dump, const std::string& tag, size_t index)
{
    const json& widget = dump["ui"][tag][index];
    return {static_cast<int>(widget["position"][0].get<float>()),
            static_cast<int>(widget["position"][1].get<float>())};
}

TEST(PauseMenu, FullScreenFlipsEachPressAndTheMenusFollowTheScreen)
{
    // What size full screen has depends on the display: a first run flips it once and tells where
    // the options' back button, the pause menu's options button and the switch then are.
    const std::string flip = Key(10, "ESCAPE", 11) + Click(20, kOptions) + Click(30, kFullScreen);
    const PauseRun first = Play("pause_full_screen_size", flip, {35}, 36);
    ASSERT_EQ(first.game.exitCode, 0) << first.game.output << first.game.errors;
    const json& wide = first.dumps.at(35);
    ASSERT_TRUE(wide.is_object());
    EXPECT_EQ(wide["fullscreen"], true);
    const int width = wide["screen"][0], height = wide["screen"][1];
    EXPECT_GT(width * height, 800 * 600) << "full screen is the desktop";
    const Point backWide = CentreOf(wide, "PauseSubOptionDisplay", 2);
    const Point switchWide = CentreOf(wide, "PauseSubOptionDisplay", 1);
    // laid out again for the new screen: centred on it, the back button in the card's corner
    EXPECT_EQ(CentreOf(wide, "PauseSubOptionDisplay", 0).x, width / 2);
    EXPECT_GT(backWide.x, width / 2);
    EXPECT_LT(backWide.x, width);
    const Point optionsWide{width / 2, static_cast<int>(0.68f * height)};

    const std::string script = flip + Click(40, backWide) + Click(50, optionsWide) + Click(60, switchWide);
    const std::vector<int> passes = {25, 35, 45, 55, 65};
    const PauseRun run = Play("pause_full_screen", script, passes, 66);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    for (const int pass : passes)
        ASSERT_TRUE(run.dumps.at(pass).is_object()) << "no dump at pass " << pass;
    const auto& d = run.dumps;

    EXPECT_EQ(d.at(25)["fullscreen"], false);
    EXPECT_EQ(d.at(35)["fullscreen"], true);
    EXPECT_EQ(States(d.at(45)).back(), "GSInGameMenu");
    EXPECT_EQ(CentreOf(d.at(45), "554PauseDisplay", 0).x, width / 2) << "the pause card follows the screen";
    EXPECT_EQ(States(d.at(55)).back(), "GSPauseSubOption");
    EXPECT_EQ(d.at(65)["fullscreen"], false);
    EXPECT_EQ(d.at(65)["screen"], json::array({800, 600}));
    EXPECT_NE(WidgetAt(d.at(65), "PauseSubOptionDisplay", kFullScreen), "") << "back at 800 x 600";
}

TEST(PauseMenu, VolumesSetInTheOptionsComeBackAfterARestart)
{
    const std::string game = YardGame("pause_settings");
    const PauseRun first =
        Play("pause_settings", Key(10, "ESCAPE", 11) + Click(20, kOptions) + Click(30, kEffectsPlus), {35}, 36, game);
    ASSERT_EQ(first.game.exitCode, 0) << first.game.output << first.game.errors;
    EXPECT_NE(first.game.output.find("Settings: no Data/settings.txt yet"), std::string::npos)
        << first.game.output;
    EXPECT_NEAR(first.dumps.at(35)["effectsVolume"].get<double>(), 0.9, 1e-4);
    EXPECT_EQ(ReadFile(game + "/Data/settings.txt"), "musicVolume 0.8\neffectsVolume 0.9\nfullscreen 1\n");

    const PauseRun second = Play("pause_settings", "", {1}, 2, game);
    ASSERT_EQ(second.game.exitCode, 0) << second.game.output << second.game.errors;
    EXPECT_EQ(second.game.output.find("Settings:"), std::string::npos) << second.game.output;
    EXPECT_NEAR(second.dumps.at(1)["effectsVolume"].get<double>(), 0.9, 1e-4);
    EXPECT_NEAR(second.dumps.at(1)["musicVolume"].get<double>(), 0.8, 1e-4);
    EXPECT_EQ(second.dumps.at(1)["fullscreen"], false) << "a headless run stays windowed";
}

TEST(PauseMenu, ADamagedSettingsFileGivesTheDefaultsAndOneLine)
{
    const std::string game = YardGame("pause_damaged_settings");
    WriteFile(game + "/Data/settings.txt", "musicVolume loud\neffectsVolume 0.3\n\x7f\x01 fullscreen 2\n");
    const PauseRun run = Play("pause_damaged_settings", "", {1}, 2, game);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    std::vector<std::string> lines;
    for (const std::string& line : Lines(run.game.output))
        if (line.rfind("Settings:", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << run.game.output;
    EXPECT_NE(lines[0].find("line 1: musicVolume wants one volume from 0 to 1 (and 1 more)"), std::string::npos)
        << lines[0];
    EXPECT_NEAR(run.dumps.at(1)["musicVolume"].get<double>(), 0.8, 1e-4);
    EXPECT_NEAR(run.dumps.at(1)["effectsVolume"].get<double>(), 0.3, 1e-4);
}
