// The story, the level selection and the ending played headless as a player would: a new game
// from the main menu, pages turned with Space and Enter or left to run out, Escape, a click on a
// level's tile; followed through the state dump (the states, the pages, the widgets, the music).
#include "GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

using nlohmann::json;

namespace
{
// The main menu up to New game (the first lines of tests/replays/new_game.txt): the story starts
// a pass or two after NewGamePass.
constexpr int NewGamePass = 71;
const char* const kToNewGame = "20 mouse move 400 300\n21 mouse down left\n22 mouse up left\n"
                               "40 mouse down left\n41 mouse up left\n"
                               "55 key SPACE down\n56 key SPACE up\n"
                               "70 mouse move 400 198\n71 mouse down left\n72 mouse up left\n";

struct ScreensRun
{
    GameRun game;
    std::vector<json> dumps; // in the order of the passes asked for; null where none was written
};

ScreensRun Play(const std::string& name, const std::string& script, double step, int frames,
                const std::vector<int>& passes, std::vector<std::string> extra = {})
{
    const std::string folder = TestFolder(name);
    std::ostringstream seconds;
    seconds << step;
    std::vector<std::string> args = {"--fixed-step",
                                     seconds.str(),
                                     "--no-draw",
                                     "--frames",
                                     std::to_string(frames),
                                     "--input",
                                     WriteFile(folder + "/input.txt", script)};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> texts;
    ScreensRun out;
    out.game = RunGameWithDumps(args, folder, passes, texts);
    for (const std::string& text : texts)
        out.dumps.push_back(text.empty() ? json() : json::parse(text));
    return out;
}

std::string Presses(const char* key, int first, int count, int every)
{
    std::ostringstream lines;
    for (int i = 0; i < count; ++i)
        lines << first + i * every << " key " << key << " down\n"
              << first + i * every + 1 << " key " << key << " up\n";
    return lines.str();
}

const json& Widgets(const json& dump, const char* tag)
{
    static const json none = json::array();
    return dump["ui"].contains(tag) ? dump["ui"][tag] : none;
}

// Indices of the tag's visible widgets.
std::vector<int> Visible(const json& dump, const char* tag)
{
    std::vector<int> shown;
    const json& widgets = Widgets(dump, tag);
    for (size_t i = 0; i < widgets.size(); ++i)
        if (widgets[i]["visible"]) shown.push_back(static_cast<int>(i));
    return shown;
}

bool MusicPlays(const json& dump, const char* music)
{
    const json& playing = dump["musicPlaying"];
    return std::find(playing.begin(), playing.end(), music) != playing.end();
}

using Indices = std::vector<int>;

// A game folder listing three small levels of one ground piece each.
std::string ThreeLevelGame(const std::string& name)
{
    const std::string folder = ScratchGameFolder(name);
    std::string list = "<Levels>\n";
    for (int order = 1; order <= 3; ++order)
    {
        const std::string level = "walk" + std::to_string(order);
        list += "  <Level name=\"" + level + "\" order=\"" + std::to_string(order) +
                "\" globalAmbient=\"0.3\" bgMusic=\"BGM\"/>\n";
        WriteFile(
            folder + "/Data/" + level + ".xml",
            "<Level>\n  <GameObject name=\"Ground\">\n    <Component type=\"Transform\"><Position x=\"0\" "
            "y=\"0\" z=\"0\"/></Component>\n  </GameObject>\n</Level>\n");
    }
    WriteFile(folder + "/Data/Settings/LevelSetting.xml", list + "</Levels>\n");
    return folder;
}
} // namespace

// tests/replays/new_game.txt: New game, fourteen Space presses through the pages, level 1's tile.
TEST(StoryScreens, NewGameTellsTheStoryAndAClickOnLevelOnesTileStartsIt)
{
    const std::string script = ReadFile(std::string(QW_SOURCE_DIR) + "/tests/replays/new_game.txt");
    const ScreensRun run = Play("story_new_game", script, 0.05, 262, {80, 95, 205, 225, 240, 260});
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    const json &first = run.dumps[0], &second = run.dumps[1], &last = run.dumps[2], &selection = run.dumps[3],
               &hovered = run.dumps[4], &level = run.dumps[5];

    EXPECT_EQ(first["states"], json::array({"GSLevelStory"}));
    EXPECT_EQ(first["story"]["storyPage"], 0);
    EXPECT_EQ(Visible(first, "StoryStartLayers"), Indices{0});
    EXPECT_EQ(Visible(first, "animatedVeins"), (Indices{0, 1}));
    // the left vine is the right one mirrored, and both sway through their sheet
    EXPECT_LT(float(Widgets(first, "animatedVeins")[1]["width"]), 0.0f);
    EXPECT_NE(Widgets(first, "animatedVeins")[0]["frameColumn"],
              Widgets(second, "animatedVeins")[0]["frameColumn"]);
    EXPECT_EQ(Visible(second, "StoryStartLayers"), Indices{1});
    EXPECT_EQ(Visible(last, "StoryStartLayers"), Indices{12});
    EXPECT_TRUE(MusicPlays(last, "BGM")) << "the menu tune plays on through the story";

    EXPECT_EQ(selection["states"], json::array({"GSLevelSelection"}));
    EXPECT_TRUE(Visible(selection, "StoryStartLayers").empty());
    EXPECT_TRUE(Visible(selection, "animatedVeins").empty());
    EXPECT_EQ(Visible(selection, "LevelSelection1BG"), Indices{0});
    // nine levels listed, none finished: level 1's tile open, the other eight locked
    EXPECT_EQ(Visible(selection, "LevelSelection1"), Indices{0});
    EXPECT_EQ(Visible(selection, "LevelSelection2"), (Indices{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(MusicPlays(selection, "BGM"));
    const json& tile = Widgets(hovered, "LevelSelection1")[0];
    EXPECT_TRUE(tile["hovered"]);
    EXPECT_GT(float(tile["width"]), float(Widgets(selection, "LevelSelection1")[0]["width"]))
        << "a hovered tile swells";

    EXPECT_EQ(level["states"], json::array({"GSLevel"}));
    EXPECT_EQ(level["currentLevel"], 1);
    EXPECT_TRUE(Visible(level, "LevelSelection1").empty());
    const std::vector<std::string> lines = Lines(run.game.output);
    std::vector<std::string> entered;
    for (const std::string& line : lines)
        if (line.rfind("StateManager - on enter state: ", 0) == 0) entered.push_back(line.substr(31));
    EXPECT_EQ(entered, (std::vector<std::string>{"GSMenu", "GSLevelStory", "GSLevelSelection", "GSLoadScreen",
                                                 "GSLevel"}));
}

TEST(StoryScreens, HoldingSpaceTurnsOnePageAndEscapeSkipsToTheSelection)
{
    const std::string script = std::string(kToNewGame) + "90 key SPACE down\n120 key SPACE up\n" +
                               Presses("RETURN", 130, 3, 4) + "150 key ESCAPE down\n151 key ESCAPE up\n";
    const ScreensRun run = Play("story_hold_escape", script, 0.05, 156, {118, 145, 155});
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    EXPECT_EQ(run.dumps[0]["story"]["storyPage"], 1) << "held for 30 passes, Space turned one page";
    EXPECT_EQ(Visible(run.dumps[1], "StoryStartLayers"), Indices{4});
    const json& skipped = run.dumps[2];
    EXPECT_EQ(skipped["states"], json::array({"GSLevelSelection"}));
    EXPECT_TRUE(Visible(skipped, "StoryStartLayers").empty());
    EXPECT_TRUE(Visible(skipped, "animatedVeins").empty());
    // the next visit starts again at the first page, with a whole page's time
    EXPECT_EQ(skipped["story"]["storyPage"], 0);
    EXPECT_NEAR(float(skipped["story"]["pageTimer"]), 6.4f, 1e-4f);
}

TEST(StoryScreens, LeftAloneEachPageStaysItsTimeAndTheLastLeadsToTheSelection)
{
    // 6.4 s a page is 64 passes of 0.1 s (65 where the sum falls a hair short).
    const int start = NewGamePass + 2;
    const ScreensRun run = Play("story_waiting", kToNewGame, 0.1, start + 14 * 65 + 10,
                                {start + 7 * 64 + 30, start + 14 * 64 - 20, start + 14 * 65 + 5});
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    EXPECT_EQ(run.dumps[0]["story"]["storyPage"], 7);
    EXPECT_EQ(run.dumps[1]["story"]["storyPage"], 13);
    EXPECT_EQ(run.dumps[1]["states"], json::array({"GSLevelStory"}));
    EXPECT_EQ(run.dumps[2]["states"], json::array({"GSLevelSelection"}));
}

TEST(StoryScreens, AfterTheLastLevelTheEndingPagesTheCompletePictureAndBackToTheMenu)
{
    // F7 ends the last of the nine levels; Enter turns nine pages, Space on the tenth shows the
    // complete picture (held, it goes no further) and the next Space goes home.
    const std::string script = "3 key F7 down\n4 key F7 up\n" + Presses("RETURN", 10, 9, 4) +
                               "46 key SPACE down\n60 key SPACE up\n" + Presses("SPACE", 70, 1, 4);
    const ScreensRun run = Play("story_ending", script, 0.05, 80, {8, 12, 40, 50, 65, 75}, {"--level", "9"});
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    const json &start = run.dumps[0], &turned = run.dumps[1], &ninth = run.dumps[2], &complete = run.dumps[3],
               &held = run.dumps[4], &menu = run.dumps[5];
    EXPECT_EQ(start["states"], json::array({"GSGameOver"}));
    // the complete picture and its text come first, then the ten pages over them
    EXPECT_EQ(Visible(start, "GameCompleteTag"), (Indices{0, 1, 2}));
    EXPECT_EQ(turned["story"]["endPage"], 1);
    EXPECT_EQ(ninth["story"]["endPage"], 8);
    EXPECT_EQ(Visible(ninth, "GameCompleteTag"), (Indices{0, 1, 10}))
        << "the ninth page over the complete picture";
    EXPECT_EQ(complete["story"]["endPage"], 10);
    EXPECT_EQ(Visible(complete, "GameCompleteTag"), (Indices{0, 1}));
    EXPECT_EQ(held["states"], json::array({"GSGameOver"})) << "Space held on the complete picture waits";
    EXPECT_EQ(menu["states"], json::array({"GSMenu"}));
    EXPECT_TRUE(Visible(menu, "GameCompleteTag").empty());
    // the introduction was never shown, so there are no vines to show or hide
    EXPECT_FALSE(menu["ui"].contains("animatedVeins"));
    EXPECT_EQ(run.game.output.find("no widgets under the tag"), std::string::npos) << run.game.output;
}

TEST(StoryScreens, LeftAloneEachEndingPageStaysFiveSeconds)
{
    // 5 s is 100 passes of 0.05 s; the ending starts at about pass 5.
    const ScreensRun run =
        Play("story_ending_waiting", "3 key F7 down\n4 key F7 up\n", 0.05, 360, {100, 355}, {"--level", "9"});
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    EXPECT_EQ(run.dumps[0]["story"]["endPage"], 0);
    EXPECT_EQ(run.dumps[1]["story"]["endPage"], 3);
}

TEST(StoryScreens, ALevelsTileOpensOnceThatLevelItselfIsFinished)
{
    // F7 finishes a level; L in a level opens the selection; a click on tile 1 plays level 1 again.
    const std::string script = "3 key F7 down\n4 key F7 up\n"
                               "10 key L down\n11 key L up\n"
                               "20 mouse move 160 150\n21 mouse down left\n22 mouse up left\n"
                               "30 key F7 down\n31 key F7 up\n"
                               "36 key F7 down\n37 key F7 up\n"
                               "42 key L down\n43 key L up\n";
    const ScreensRun run = Play("story_progress", script, 0.05, 50, {15, 27, 40, 47},
                                {"--level", "1", "--data", ThreeLevelGame("story_progress_game")});
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    const json &afterOne = run.dumps[0], &replaying = run.dumps[1], &third = run.dumps[2],
               &afterTwo = run.dumps[3];
    ASSERT_EQ(afterOne["states"], json::array({"GSLevelSelection"}));
    EXPECT_EQ(Visible(afterOne, "LevelSelection1"), Indices{0});
    EXPECT_EQ(Visible(afterOne, "LevelSelection2"), (Indices{0, 1}))
        << "level 1 finished, level 2 still locked";
    EXPECT_EQ(replaying["states"], json::array({"GSLevel"}));
    EXPECT_EQ(replaying["currentLevel"], 1);
    EXPECT_EQ(third["currentLevel"], 3);
    ASSERT_EQ(afterTwo["states"], json::array({"GSLevelSelection"}));
    EXPECT_EQ(Visible(afterTwo, "LevelSelection1"), (Indices{0, 1}));
    EXPECT_EQ(Visible(afterTwo, "LevelSelection2"), Indices{1}) << "level 3 is still to be finished";
}

TEST(StoryScreens, FinishedLevelsOpenTheirTilesAgainAfterARestart)
{
    const std::string game = ThreeLevelGame("story_restart_game");
    // A progress file as a first run leaves it, with the line the level state writes.
    WriteFile(game + "/Data/data.dat", "GSLevel 0\n");
    // F7 twice: levels 1 and 2 finished, through their transitions.
    const ScreensRun first = Play("story_restart_first", "3 key F7 down\n4 key F7 up\n9 key F7 down\n10 key F7 up\n",
                                  0.05, 16, {14}, {"--level", "1", "--data", game});
    ASSERT_EQ(first.game.exitCode, 0) << first.game.output << first.game.errors;
    ASSERT_EQ(first.dumps[0]["currentLevel"], 3);
    EXPECT_EQ(ReadFile(game + "/Data/data.dat"), "GSLevel 0\nlevel1 1\nlevel2 1\n");

    // Started again on the same folder, the selection opens tiles 1 and 2; level 3 stays locked.
    const ScreensRun second =
        Play("story_restart_second", "3 key L down\n4 key L up\n", 0.05, 10, {0, 8}, {"--level", "1", "--data", game});
    ASSERT_EQ(second.game.exitCode, 0) << second.game.output << second.game.errors;
    EXPECT_NE(second.game.output.find("\tlevel2: cleared"), std::string::npos) << second.game.output;
    EXPECT_EQ(second.dumps[0]["finishedLevels"], json::array({1, 2}));
    const json& selection = second.dumps[1];
    ASSERT_EQ(selection["states"], json::array({"GSLevelSelection"}));
    EXPECT_EQ(Visible(selection, "LevelSelection1"), (Indices{0, 1}));
    EXPECT_EQ(Visible(selection, "LevelSelection2"), Indices{1}) << "level 3 is still to be finished";
    EXPECT_EQ(ReadFile(game + "/Data/data.dat"), "GSLevel 0\nlevel1 1\nlevel2 1\n");

    // The last level ends in the game's end, not a transition, and is remembered all the same.
    const ScreensRun last = Play("story_restart_last", "3 key F7 down\n4 key F7 up\n", 0.05, 10, {8},
                                 {"--level", "3", "--data", game});
    ASSERT_EQ(last.game.exitCode, 0) << last.game.output << last.game.errors;
    EXPECT_EQ(last.dumps[0]["states"], json::array({"GSGameOver"}));
    EXPECT_EQ(last.dumps[0]["finishedLevels"], json::array({1, 2, 3}));
    EXPECT_EQ(ReadFile(game + "/Data/data.dat"), "GSLevel 0\nlevel1 1\nlevel2 1\nlevel3 1\n");
}
