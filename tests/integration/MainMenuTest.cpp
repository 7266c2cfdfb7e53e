// The main menu played headless as a player would: clicks at the buttons' centres and key presses,
// followed through the state dump (the menu's screen, the volumes, the widgets).
#include "GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

using nlohmann::json;

namespace
{
constexpr float W = 800.0f, H = 600.0f;

struct Point
{
    float x, y;
};

// Centres of the menu's widgets on the 800 x 600 screen headless runs use.
const Point NewGame{W / 2, 0.33f * H}, HowToPlay{W / 2, 0.48f * H}, Options{W / 2, 0.63f * H},
    Credits{W / 2, 0.78f * H}, Exit{W / 2, 0.93f * H}, Next{0.9f * W, H / 2}, Previous{0.1f * W, H / 2},
    Back{0.85f * W, 0.85f * H}, QuitNo{0.6f * W, 0.7f * H}, MusicMinus{0.35f * W, 0.45f * H},
    EffectsPlus{0.8f * W, 0.625f * H};

// An input script built pass by pass.
class Script
{
  public:
    // Moves onto the point in this pass and presses the left button in the next.
    Script& Click(int pass, Point at)
    {
        text << pass << " mouse move " << at.x << " " << at.y << "\n"
             << pass + 1 << " mouse down left\n"
             << pass + 2 << " mouse up left\n";
        return *this;
    }
    Script& Move(int pass, Point at)
    {
        text << pass << " mouse move " << at.x << " " << at.y << "\n";
        return *this;
    }
    Script& Key(int pass, const char* name)
    {
        text << pass << " key " << name << " down\n" << pass + 1 << " key " << name << " up\n";
        return *this;
    }
    Script& Include(const std::string& lines)
    {
        text << lines;
        return *this;
    }
    std::string Write(const std::string& folder) const { return WriteFile(folder + "/menu.txt", text.str()); }

  private:
    std::ostringstream text;
};

struct MenuRun
{
    GameRun run;
    std::vector<json> dumps; // in the order of the passes asked for; null where none was written
};

MenuRun Play(const std::string& name, const Script& script, int frames, const std::vector<int>& passes,
             std::vector<std::string> extra = {})
{
    const std::string folder = TestFolder(name);
    std::vector<std::string> args = {"--fixed-step",         "0.05",    "--no-draw",         "--frames",
                                     std::to_string(frames), "--input", script.Write(folder)};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> texts;
    MenuRun out;
    out.run = RunGameWithDumps(args, folder, passes, texts);
    for (const std::string& text : texts)
        out.dumps.push_back(text.empty() ? json() : json::parse(text));
    return out;
}

const json* MenuFields(const json& dump)
{
    for (const json& object : dump["objects"])
        if (object["fields"].contains("MainMenu")) return &object["fields"]["MainMenu"];
    return nullptr;
}

int Screen(const json& dump)
{
    const json* menu = MenuFields(dump);
    return menu ? int((*menu)["screen"]) : -1;
}

// The widgets of a tag, in creation order.
const json& Tag(const json& dump, const char* tag)
{
    return dump["ui"][tag];
}

// Any widget shown, besides those of the tags the screen now on shows itself.
bool AnyVisible(const json& dump, const std::vector<std::string>& screenTags = {})
{
    for (const auto& [tag, widgets] : dump["ui"].items())
        if (std::find(screenTags.begin(), screenTags.end(), tag) == screenTags.end())
            for (const json& widget : widgets)
                if (widget["visible"]) return true;
    return false;
}
} // namespace

TEST(MainMenu, OnTheFirstRunAClickSkipsTheLogoAndAnotherTheSecondSplash)
{
    Script script;
    script.Click(20, {W / 2, H / 2}).Click(40, {W / 2, H / 2});
    const MenuRun menu = Play("menu_skip", script, 50, {10, 25, 45});
    ASSERT_EQ(menu.run.exitCode, 0) << menu.run.output << menu.run.errors;
    EXPECT_EQ(Screen(menu.dumps[0]), 5);
    EXPECT_EQ(Screen(menu.dumps[1]), 6);
    EXPECT_EQ(Screen(menu.dumps[2]), 18);
    // the logo went at the first click; the title shows the background and the press text
    EXPECT_FALSE(Tag(menu.dumps[1], "MainMenuOpenScreen")[0]["visible"]);
    EXPECT_TRUE(Tag(menu.dumps[1], "MainMenuOpenScreen")[1]["visible"]);
    EXPECT_FALSE(Tag(menu.dumps[2], "MainMenuOpenScreen")[1]["visible"]);
    EXPECT_TRUE(Tag(menu.dumps[2], "BackGroundRect")[0]["visible"]);
    EXPECT_TRUE(Tag(menu.dumps[2], "MiddleMainMenu")[0]["visible"]);
}

TEST(MainMenu, WithoutInputTheSplashesFadeInHoldAndFadeOutOnTheirOwn)
{
    // 0.05 s passes: a fade in at 0.15 per second takes 6.7 s (134 passes), the logo holds 15 s
    // (300) and fades out at 0.4 per second in 2.5 s (50); the second splash holds 3 s (60).
    const std::vector<int> passes = {125, 145, 475, 495, 605, 630, 720, 745};
    const MenuRun menu = Play("menu_splash_times", Script(), 750, passes);
    ASSERT_EQ(menu.run.exitCode, 0) << menu.run.output << menu.run.errors;
    struct Expected
    {
        int screen;
        bool fadedIn;
    };
    const Expected expected[] = {{5, false}, {5, true}, {5, true}, {6, false},
                                 {6, false}, {6, true}, {6, true}, {18, false}};
    for (size_t i = 0; i < passes.size(); ++i)
    {
        SCOPED_TRACE("pass " + std::to_string(passes[i]));
        ASSERT_NE(MenuFields(menu.dumps[i]), nullptr);
        EXPECT_EQ(Screen(menu.dumps[i]), expected[i].screen);
        EXPECT_EQ(bool((*MenuFields(menu.dumps[i]))["splashFadedIn"]), expected[i].fadedIn);
    }
    // the hold is counted from the end of the fade in
    EXPECT_NEAR(float((*MenuFields(menu.dumps[1]))["menuTimer"]), (145 - 134) * 0.05f, 0.15f);
}

// The whole menu by mouse and keyboard (tests/replays/main_menu.txt), with the screenshots of its
// screens.
TEST(MainMenu, ClicksAndKeysWalkThroughEveryScreenAndNewGameStartsTheStory)
{
    Script script;
    script.Include(ReadFile(std::string(QW_SOURCE_DIR) + "/tests/replays/main_menu.txt"));
    const std::string shots = TestFolder("menu_walk_shots");
    std::vector<std::string> pictures;
    const std::vector<std::pair<int, std::string>> screenshots = {
        {140, "logo"},      {300, "title"},   {320, "main"}, {368, "how_to_play_3"},
        {447, "credits_3"}, {497, "options"}, {517, "quit"}};
    for (const auto& [pass, name] : screenshots)
    {
        pictures.push_back("--screenshot-at");
        pictures.push_back(std::to_string(pass) + ":" + shots + "/" + name + ".png");
    }
    const std::vector<int> passes = {140, 300, 320, 335, 345, 355, 365, 375, 385, 395, 405, 415,
                                     425, 435, 445, 455, 465, 475, 485, 495, 505, 515, 525, 535};
    const MenuRun menu = Play("menu_walk", script, 540, passes, pictures);
    ASSERT_EQ(menu.run.exitCode, 0) << menu.run.output << menu.run.errors;
    const int expected[] = {5, 18, 3, 8, 9, 10, 11, 12, 13, 14, 15, 3, 0, 1, 2, 1, 3, 4, 4, 4, 3, 17, 3, -1};
    for (size_t i = 0; i < passes.size(); ++i)
        EXPECT_EQ(Screen(menu.dumps[i]), expected[i]) << "pass " << passes[i];

    const json& main = menu.dumps[2];
    EXPECT_EQ(Tag(main, "MainMenuScreen")[0]["frameColumn"], 5) << "New game shows its last hover frame";
    EXPECT_EQ(Tag(main, "MainMenuScreen")[1]["frameColumn"], 0);
    // on page 7 the next button is gone, the previous one stays
    EXPECT_FALSE(Tag(menu.dumps[10], "HowToPlayScreen")[8]["visible"]);
    EXPECT_TRUE(Tag(menu.dumps[10], "HowToPlayScreen")[9]["visible"]);
    // music 0.8 - 0.1, effects 0.8 + 0.1, and each knob at 0.4 W + 0.35 W x its volume
    const json& options = menu.dumps[19];
    EXPECT_NEAR(float(options["musicVolume"]), 0.7f, 1e-4f);
    EXPECT_NEAR(float(options["effectsVolume"]), 0.9f, 1e-4f);
    EXPECT_NEAR(float(Tag(options, "MainMenuOptionsVolume")[1]["position"][0]), 0.4f * W + 0.35f * W * 0.7f,
                0.01f);
    EXPECT_NEAR(float(Tag(options, "MainMenuOptionsVolume")[2]["position"][0]), 0.4f * W + 0.35f * W * 0.9f,
                0.01f);

    const json& story = menu.dumps.back();
    EXPECT_EQ(story["states"], json::array({"GSLevelStory"}));
    EXPECT_FALSE(AnyVisible(story, {"StoryStartLayers", "animatedVeins"}))
        << "the menu leaves no widget on the screen";
    EXPECT_NE(std::find(story["musicPlaying"].begin(), story["musicPlaying"].end(), "BGM"),
              story["musicPlaying"].end())
        << "the menu tune plays on into the story";
    for (const auto& [pass, name] : screenshots)
        EXPECT_GT(ReadFile(shots + "/" + name + ".png").size(), 50000u) << name;
}

// F7 leaves the menu for the level from any screen, and no menu picture stays over the level.
TEST(MainMenu, F7FromAnyScreenEntersTheLevel)
{
    struct Case
    {
        const char* name;
        int f7Pass;
        int screen; // where the menu is when F7 goes down
    };
    const Case cases[] = {{"logo", 10, 5}, {"title", 30, 18}, {"options", 60, 4}, {"quit", 60, 17}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Script script;
        if (c.screen != 5) script.Click(10, {W / 2, H / 2}).Click(20, {W / 2, H / 2}); // to the title
        if (c.screen == 4 || c.screen == 17)
            script.Key(30, "SPACE").Click(40, c.screen == 4 ? Options : Exit);
        script.Key(c.f7Pass, "F7");
        const MenuRun menu =
            Play(std::string("menu_f7_") + c.name, script, c.f7Pass + 8, {c.f7Pass - 1, c.f7Pass + 6});
        ASSERT_EQ(menu.run.exitCode, 0) << menu.run.output << menu.run.errors;
        EXPECT_EQ(Screen(menu.dumps[0]), c.screen);
        EXPECT_EQ(menu.dumps[1]["states"], json::array({"GSLevel"}));
        for (const char* tag : {"MainMenuScreen", "MainMenuOptionsVolume", "QuitMainMenu", "MiddleMainMenu",
                                "BackGroundRect", "MainMenuOpenScreen"})
            for (const json& widget : Tag(menu.dumps[1], tag))
                EXPECT_FALSE(widget["visible"]) << tag;
    }
}

TEST(MainMenu, WithoutItsSceneTheMenuSaysSoAndStillRunsItsScreens)
{
    const std::string game = ScratchGameFolder("menu_no_scene");
    std::filesystem::remove(game + "/Data/data_main_menu.xml");
    Script script;
    script.Click(10, {W / 2, H / 2}).Click(20, {W / 2, H / 2}).Key(30, "SPACE");
    const MenuRun menu = Play("menu_no_scene_run", script, 40, {35}, {"--data", game});
    ASSERT_EQ(menu.run.exitCode, 0) << menu.run.output << menu.run.errors;
    const std::vector<std::string> lines = Lines(menu.run.output);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Data/data_main_menu.xml: no MainMenu object; the menu runs without its scene"),
              lines.end())
        << menu.run.output;
    EXPECT_EQ(Screen(menu.dumps[0]), 3);
    EXPECT_TRUE(Tag(menu.dumps[0], "MainMenuScreen")[0]["visible"]);
}
