// The level state and its neighbours, run headless on two small levels of a scratch game folder.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The orders are the numbers that --level and currentLevel use. The two levels have different
// music, so a dump's musicPlaying tells which one is running.
const char* const kLevelSettings =
    "<Levels>\n"
    "  <Level name=\"meadow\" order=\"1\" globalAmbient=\"0.3\" bgMusic=\"Level1BGM\"/>\n"
    "  <Level name=\"hollow\" order=\"2\" globalAmbient=\"0.3\" bgMusic=\"BGM\"/>\n"
    "</Levels>\n";

// A collider that is not a trigger, so that a falling body comes to rest on it.
const char* const kSolid =
    "<Component type=\"OBB\"><IsTrigger value=\"false\"/><InGameCollidable flag=\"1\"/></Component>";
const char* const kBody =
    "<Component type=\"RigidBody\"><Mass value=\"1\"/><CanSleep value=\"0\"/></Component>";

// Builds one object of a level file. Each stands at x 0 and z 0, so a body placed higher falls
// straight onto the piece below it. Further components go in through more, after the Renderable.
std::string Prop(const std::string& name, const std::string& mesh, float y, const std::string& more = "")
{
    return "  <GameObject name=\"" + name +
           "\">\n"
           "    <Component type=\"Transform\"><Position x=\"0\" y=\"" +
           std::to_string(y) +
           "\" z=\"0\"/></Component>\n"
           "    <Component type=\"Renderable\"><Mesh name=\"" +
           mesh + "\"/><DrawLayer drawLayer=\"World\"/></Component>" + more + "\n  </GameObject>\n";
}

// A game folder whose level list holds "meadow" (a crate that falls onto the ground from 60) and
// "hollow" (a ground piece).
std::string TwoLevelGame(const std::string& name)
{
    const std::string folder = ScratchGameFolder(name);
    WriteFile(folder + "/Data/Settings/LevelSetting.xml", kLevelSettings);
    // Only the crate gets a body, so it is the one object that moves. Its height therefore shows
    // whether the level is running, paused or freshly built.
    WriteFile(folder + "/Data/meadow.xml",
              "<Level>\n" + Prop("Ground", "static_ground_large.x", 0, kSolid) +
                  Prop("Crate", "static_crate.x", 60, std::string(kBody) + kSolid) + "</Level>\n");
    // No crate here: its absence from a dump shows that the objects of "meadow" are gone.
    WriteFile(folder + "/Data/hollow.xml",
              "<Level>\n" + Prop("Ground", "static_ground_small.x", 0) + "</Level>\n");
    return folder;
}

struct LevelRun
{
    GameRun game;
    std::vector<std::string> lines;
    std::vector<std::string> dumps; // in the order of the passes asked for
};

// Starts the game on the given folder and collects what it printed and dumped. The frames must
// exceed the highest dump pass, as passes count from 0: a dump at pass 42 takes 43 frames.
LevelRun Play(const std::string& folder, std::vector<std::string> extra, const std::string& script,
              const std::vector<int>& dumpPasses, int frames)
{
    std::vector<std::string> args = {"--data",    folder,     "--fixed-step",        "0.02",
                                     "--no-draw", "--frames", std::to_string(frames)};
    args.insert(args.end(), extra.begin(), extra.end());
    // An empty script means no --input option at all, rather than an empty script file.
    if (!script.empty())
    {
        args.push_back("--input");
        args.push_back(WriteFile(folder + "/script.txt", script));
    }
    LevelRun run;
    run.game = RunGameWithDumps(args, folder, dumpPasses, run.dumps);
    run.lines = Lines(run.game.output);
    return run;
}

// Compares whole lines, so counting "StateManager - on enter state: GSLevel" does not also count
// the entries into GSLevelTransition or GSLevelSelection.
int Count(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The search resumes one character after each match, so overlapping matches count as well: "aa" is
// found twice in "aaa".
int CountText(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Index 1 is y, the axis along which Prop places the objects.
float HeightOf(const std::string& dump, const std::string& name)
{
    return DumpedPosition(dump, name)[1];
}

// True when the lines hold the wanted lines in this order (other lines may come between).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    auto at = lines.begin();
    for (const std::string& line : wanted)
    {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return false;
        // Steps past the match, so a line wanted twice must also appear twice. The F11 test relies
        // on this for its second entry into GSLevel.
        ++at;
    }
    return true;
}

bool Has(const std::string& dump, const std::string& part)
{
    return dump.find(part) != std::string::npos;
}
} // namespace

TEST(LevelPlay, MenuF7EntersTheLevelAndF11RebuildsItFromItsFile)
{
    const std::string folder = TwoLevelGame("level_f7_f11");
    // F7 leaves the menu at pass 2, which gives the crate until the dump at 39 to fall. F11 comes
    // at pass 40 and the second dump at 42, before the rebuilt crate can fall far.
    const LevelRun run = Play(folder, {},
                              "2 key F7 down\n3 key F7 up\n"
                              "40 key F11 down\n41 key F11 up\n",
                              {39, 42}, 43);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    EXPECT_TRUE(InOrder(
        run.lines, {"StateManager - on exit state: GSMenu", "StateManager - on enter state: GSLevel",
                    "CollisionManager::Initialize()", "GameDataManager::Update() : Added data for new level",
                    // F11
                    "StateManager - on exit state: GSLevel", "StateManager - on enter state: GSLevel",
                    "CollisionManager::Initialize()"}))
        << run.game.output;
    // The level is entered twice but its data is added once: the restart goes on with the entry
    // made the first time.
    EXPECT_EQ(Count(run.lines, "GameDataManager::Update() : Added data for new level"), 1) << run.game.output;

    for (const std::string& dump : run.dumps)
    {
        EXPECT_TRUE(Has(dump, "\"states\":[\"GSLevel\"]")) << dump;
        EXPECT_TRUE(Has(dump, "\"musicPlaying\":[\"Level1BGM\"]")) << dump;
        // Rebuilt, not added to: each object of the file exactly once.
        EXPECT_EQ(CountText(dump, "\"name\":\"Crate\""), 1) << dump;
        EXPECT_EQ(CountText(dump, "\"name\":\"Ground\""), 1) << dump;
    }
    // The crate had fallen onto the ground; the restart reads it again where the file puts it.
    EXPECT_LT(HeightOf(run.dumps[0], "Crate"), 5.0f) << run.dumps[0];
    // The file puts the crate at 60; the margin of 5 allows for the few passes it has fallen since
    // the restart.
    EXPECT_GT(HeightOf(run.dumps[1], "Crate"), 55.0f) << run.dumps[1];
}

TEST(LevelPlay, F7GoesThroughTheTransitionToTheNextLevelAndFromTheLastToGameOver)
{
    const std::string folder = TwoLevelGame("level_f7_chain");
    // The dump at pass 3 still shows the first level although F7 goes down in that pass. The
    // transition shows at 4 and the second level at 5. The key is up again from pass 4, so the
    // press at 8 is a new one, and pass 10 shows its result.
    const LevelRun run = Play(folder, {"--level", "1"},
                              "3 key F7 down\n4 key F7 up\n"
                              "8 key F7 down\n9 key F7 up\n",
                              {3, 4, 5, 10}, 11);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    // Stops here if a dump is missing, because the checks below index all four.
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_TRUE(Has(run.dumps[0], "\"states\":[\"GSLevel\"]")) << run.dumps[0];
    EXPECT_TRUE(Has(run.dumps[0], "\"currentLevel\":1")) << run.dumps[0];
    // The transition is on screen for one pass and has moved on to level 2.
    EXPECT_TRUE(Has(run.dumps[1], "\"states\":[\"GSLevelTransition\"]")) << run.dumps[1];
    EXPECT_TRUE(Has(run.dumps[1], "\"currentLevel\":2")) << run.dumps[1];
    EXPECT_TRUE(Has(run.dumps[2], "\"states\":[\"GSLevel\"]")) << run.dumps[2];
    EXPECT_TRUE(Has(run.dumps[2], "\"name\":\"Ground\"")) << run.dumps[2];
    // Both levels have a "Ground", so only the missing crate tells that the first level was
    // cleared away.
    EXPECT_FALSE(Has(run.dumps[2], "\"name\":\"Crate\"")) << run.dumps[2];
    EXPECT_TRUE(Has(run.dumps[2], "\"musicPlaying\":[\"BGM\"]")) << run.dumps[2];
    // F7 on the last level ends the game and keeps the level number.
    EXPECT_TRUE(Has(run.dumps[3], "\"states\":[\"GSGameOver\"]")) << run.dumps[3];
    EXPECT_TRUE(Has(run.dumps[3], "\"currentLevel\":2")) << run.dumps[3];
    // Game over keeps no objects of the level it came from.
    EXPECT_TRUE(Has(run.dumps[3], "\"objects\":[]")) << run.dumps[3];
    EXPECT_TRUE(
        InOrder(run.lines,
                {"StateManager - on exit state: GSLevel", "StateManager - on enter state: GSLevelTransition",
                 "StateManager - on exit state: GSLevelTransition", "StateManager - on enter state: GSLevel",
                 "StateManager - on exit state: GSLevel", "StateManager - on enter state: GSGameOver"}))
        << run.game.output;
}

TEST(LevelPlay, EscapeTwicePushesOnePauseMenuAndTheCoveredLevelIgnoresItsKeys)
{
    const std::string folder = TwoLevelGame("level_escape");
    // The first Escape pauses at pass 3. The second Escape, F7 and L then arrive while the menu
    // covers the level; F7 and L would each leave an uncovered level. The dumps show the level
    // before the pause, just after it, and once all the keys have gone by.
    const LevelRun run = Play(folder, {"--level", "1"},
                              "3 key ESCAPE down\n4 key ESCAPE up\n"
                              "6 key ESCAPE down\n7 key ESCAPE up\n"
                              "9 key F7 down\n10 key F7 up\n"
                              "11 key L down\n12 key L up\n",
                              {2, 5, 14}, 15);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    EXPECT_TRUE(InOrder(run.lines, {"level 0", "StateManager - on override state: GSLevel",
                                    "StateManager - on enter state: GSInGameMenu", "level 1"}))
        << run.game.output;
    EXPECT_EQ(Count(run.lines, "StateManager - on enter state: GSInGameMenu"), 1) << run.game.output;
    // The check above needs each of the two lines at least once, so a sum of 2 means each came
    // exactly once and the second Escape printed neither.
    EXPECT_EQ(Count(run.lines, "level 0") + Count(run.lines, "level 1"), 2) << run.game.output;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_TRUE(Has(run.dumps[0], "\"musicPlaying\":[\"Level1BGM\"]")) << run.dumps[0];
    // Paused: the falling crate hangs where the pause caught it.
    EXPECT_LT(HeightOf(run.dumps[1], "Crate"), 60.0f) << run.dumps[1];
    // Nine passes lie between the two dumps, and a falling crate would have moved in them.
    EXPECT_FLOAT_EQ(HeightOf(run.dumps[1], "Crate"), HeightOf(run.dumps[2], "Crate")) << run.dumps[2];
    // The pause menu stays on top of the still-built level, and the level's music rests.
    EXPECT_TRUE(Has(run.dumps[2], "\"states\":[\"GSLevel\",\"GSInGameMenu\"]")) << run.dumps[2];
    EXPECT_TRUE(Has(run.dumps[2], "\"musicPlaying\":[]")) << run.dumps[2];
    EXPECT_TRUE(Has(run.dumps[2], "\"currentLevel\":1")) << run.dumps[2];
}

TEST(LevelPlay, LeavingTheLevelWritesTheProgressFile)
{
    const std::string folder = TwoLevelGame("level_progress");
    const std::string progress = folder + "/Data/data.dat";
    // The scratch folder must start without the file; otherwise the text read at the end might not
    // come from this run.
    ASSERT_FALSE(std::filesystem::exists(progress));
    // L leaves the level for the level selection, and the file is read once the game has exited.
    const LevelRun run = Play(folder, {"--level", "1"}, "3 key L down\n4 key L up\n", {5}, 6);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    EXPECT_EQ(Count(run.lines, "GameDataManager::LoadData() : data file not found! Creating file..."), 1)
        << run.game.output;
    EXPECT_TRUE(Has(run.dumps[0], "\"states\":[\"GSLevelSelection\"]")) << run.dumps[0];
    // The whole content is compared, final newline included, so an extra entry fails too.
    EXPECT_EQ(ReadFile(progress), "GSLevel 0\n");
}

TEST(LevelPlay, LevelOptionStartsInThatLevel)
{
    const std::string folder = TwoLevelGame("level_option_2");
    // No script is given, so the level must come from the option alone. Pass 1 already shows it
    // running.
    const LevelRun run = Play(folder, {"--level", "2"}, "", {1}, 2);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    const std::string& dump = run.dumps[0];
    EXPECT_TRUE(Has(dump, "\"states\":[\"GSLevel\"]")) << dump;
    // This tells the levels apart, since both hold an object named "Ground".
    EXPECT_TRUE(Has(dump, "\"currentLevel\":2")) << dump;
    EXPECT_TRUE(Has(dump, "\"name\":\"Ground\"")) << dump;
    EXPECT_EQ(Count(run.lines, "StateManager - on enter state: GSLevel"), 1) << run.game.output;
}

// A level the list does not have is no empty world to be stuck in: the game says so and starts
// at the menu.
TEST(LevelPlay, LevelOptionPastTheListStartsAtTheMenu)
{
    const std::string folder = TwoLevelGame("level_option_7");
    // The list ends at 2, so 7 has no entry. The run must still exit with 0: the bad number is
    // reported, not treated as a failure.
    const LevelRun run = Play(folder, {"--level", "7"}, "", {1}, 2);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    EXPECT_TRUE(Has(run.dumps[0], "\"states\":[\"GSMenu\"]")) << run.dumps[0];
    EXPECT_EQ(Count(run.lines, "--level 7: the level list has 2 levels; starting at the menu"), 1) << run.game.output;
    // The menu must be the first choice, not a fallback after entering a level that turned out
    // empty.
    EXPECT_EQ(Count(run.lines, "StateManager - on enter state: GSLevel"), 0) << run.game.output;
}
