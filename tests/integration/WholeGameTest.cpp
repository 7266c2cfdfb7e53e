// The whole game played through as a player would, by tests/replays/whole_game.txt (made by
// tools/levels/make_game_replay.py): New game in the main menu, the fourteen story pages, level
// 1's tile, every level of the list by its own replay, each ended through its exit door, then the
// ending and back to the main menu. One run, --no-draw; the replay's comment lines say where each
// level begins and ends.
#include "GameRunner.h"
#include "LevelReplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace
{
struct LevelSpan
{
    int level = 0, first = 0, left = 0; // its first pass in GSLevel, the first pass after it
};

// The replay's text and the passes its comment lines name. A moment whose line is not found stays
// 0, which the test's order checks rely on.
struct WholeGame
{
    std::string text;
    int story = 0, selection = 0, ending = 0, menu = 0, end = 0;
    std::vector<LevelSpan> levels;
};

WholeGame ReadWholeGame()
{
    WholeGame game;
    game.text = ReadFile(std::string(QW_SOURCE_DIR) + "/tests/replays/whole_game.txt");
    // The patterns must match a whole line, so input events and other comments fall through all of
    // them. "# level 3: pass 900 to pass 1500" would give the span {3, 900, 1500}.
    const std::regex level(R"(# level (\d+): pass (\d+) to pass (\d+))");
    // The first group chooses which of the three fields receives the pass; the trailing .* lets
    // more text follow the number.
    const std::regex moment(R"(# (the story|the selection|the ending) from pass (\d+).*)");
    const std::regex menu(R"(# main menu again: pass (\d+))"), end(R"(# the end: pass (\d+))");
    std::istringstream in(game.text);
    for (std::string line; std::getline(in, line);)
    {
        std::smatch m;
        if (std::regex_match(line, m, level))
            game.levels.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])});
        else if (std::regex_match(line, m, moment))
            (m[1] == "the story"       ? game.story
             : m[1] == "the selection" ? game.selection
                                       : game.ending) = std::stoi(m[2]);
        else if (std::regex_match(line, m, menu))
            game.menu = std::stoi(m[1]);
        else if (std::regex_match(line, m, end))
            game.end = std::stoi(m[1]);
    }
    return game;
}

int LevelsListed()
{
    const std::string list = ReadFile(std::string(QW_GAME_DIR) + "/Data/Settings/LevelSetting.xml");
    int count = 0;
    // The space after "<Level" keeps the root tag "<Levels>" out of the count. This is a plain
    // text search, so an entry inside an XML comment would count too.
    for (size_t at = list.find("<Level "); at != std::string::npos; at = list.find("<Level ", at + 1))
        ++count;
    return count;
}
} // namespace

TEST(WholeGame, FromNewGameThroughEveryLevelsDoorAndTheEndingBackToTheMainMenu)
{
    const WholeGame game = ReadWholeGame();
    const int listed = LevelsListed();
    // Stops here on a mismatch, because the number listed decides below which level is the last
    // and which states are expected.
    ASSERT_EQ(static_cast<int>(game.levels.size()), listed)
        << "the replay is older than the level list: make it again with tools/levels/make_game_replay.py";
    // Besides the order, these catch a missing line: a story, selection, menu or end left at 0
    // fails its comparison.
    ASSERT_GT(game.story, 0);
    ASSERT_GT(game.selection, game.story);
    ASSERT_GT(game.menu, game.ending);
    ASSERT_GT(game.end, game.menu);

    // A change of state is dumped on both sides, at the last pass before it and the first pass
    // after it, so a replay off by one pass shows.
    std::vector<int> passes = {game.story,  game.selection, game.ending - 1,
                               game.ending, game.menu - 1,  game.menu};
    for (const LevelSpan& span : game.levels)
    {
        // The span's place in the vector gives its expected number, which works because the loop
        // variable is a reference into the vector: the first must be level 1.
        EXPECT_EQ(span.level, static_cast<int>(&span - game.levels.data()) + 1) << "every level in order";
        passes.insert(passes.end(), {span.first - 1, span.first, span.left - 1, span.left});
    }
    // The lookup below is a binary search, so the passes must be sorted, and a pass asked for by
    // two neighbouring moments is dumped once.
    std::sort(passes.begin(), passes.end());
    passes.erase(std::unique(passes.begin(), passes.end()), passes.end());

    const std::string folder = ScratchGameFolder("whole_game");
    std::vector<std::string> dumps;
    // The time is printed and recorded as a property; no expectation depends on it.
    const auto began = std::chrono::steady_clock::now();
    // One frame more than the replay's last pass number, so that pass is played too. The seed is
    // fixed because the enemies choose at random.
    const GameRun run = RunGameWithDumps({"--data", folder, "--seed", "1", "--fixed-step", "0.0166667",
                                          "--no-draw", "--frames", std::to_string(game.end + 1), "--input",
                                          WriteFile(folder + "/whole_game.txt", game.text)},
                                         folder, passes, dumps);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("The whole game (%d passes, %d levels) played in %.1f s\n", game.end, listed, seconds);
    RecordProperty("seconds", std::to_string(seconds));
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // Finds a dump by its pass: dumps[i] belongs to passes[i]. Ask only for passes put in the list
    // above, as another one would find its later neighbour's dump or run past the end. An empty
    // dump becomes null.
    const auto at = [&](int pass) -> json
    {
        const size_t index = std::lower_bound(passes.begin(), passes.end(), pass) - passes.begin();
        return dumps.at(index).empty() ? json() : json::parse(dumps[index]);
    };
    // A null dump gives null states, so the comparison fails as an expectation instead of indexing
    // into null.
    const auto states = [](const json& dump) { return dump.is_null() ? json() : dump["states"]; };

    EXPECT_EQ(states(at(game.story)), json::array({"GSLevelStory"}));
    EXPECT_EQ(states(at(game.selection)), json::array({"GSLevelSelection"}));
    for (const LevelSpan& span : game.levels)
    {
        SCOPED_TRACE("level " + std::to_string(span.level));
        // The last level leaves for the ending; the others leave for the transition to the next
        // level.
        const bool last = span.level == listed;
        const json before = at(span.first - 1), first = at(span.first), walking = at(span.left - 1),
                   left = at(span.left);
        // These three are indexed directly below, which a null const json does not allow. The dump
        // before is read through states() alone, which copes with null.
        ASSERT_FALSE(first.is_null() || walking.is_null() || left.is_null());
        // Another state one pass earlier shows that span.first really is the level's first pass.
        EXPECT_NE(states(before), json::array({"GSLevel"}));
        EXPECT_EQ(states(first), json::array({"GSLevel"}));
        EXPECT_EQ(first["currentLevel"], span.level);
        // through the exit door: both walking in on the level's last pass
        EXPECT_EQ(states(walking), json::array({"GSLevel"}));
        EXPECT_EQ(walking["currentLevel"], span.level);
        // DoorOf takes the dump as text, so the parsed dump is written out again.
        EXPECT_EQ(levelreplay::DoorOf(walking.dump())["phase"], json("walkingIn"));
        EXPECT_EQ(states(left), json::array({last ? "GSGameOver" : "GSLevelTransition"}));
        const json& finished = left["finishedLevels"];
        // Leaving a level must have put it in the finished list; the last level is let off this
        // check.
        const bool marked = std::find(finished.begin(), finished.end(), span.level) != finished.end();
        EXPECT_TRUE(marked || last) << "finished levels: " << finished;
    }
    EXPECT_EQ(states(at(game.ending)), json::array({"GSGameOver"}));
    // The ending starts on page 0 and has reached page 10 one pass before the menu returns.
    EXPECT_EQ(at(game.ending)["story"]["endPage"], 0);
    EXPECT_EQ(states(at(game.menu - 1)), json::array({"GSGameOver"}));
    EXPECT_EQ(at(game.menu - 1)["story"]["endPage"], 10) << "the complete picture before the menu";
    EXPECT_EQ(states(at(game.menu)), json::array({"GSMenu"}));

    // The dumps show chosen passes only; the log of entered states covers the whole run, so a
    // state entered in between would show here.
    std::vector<std::string> entered;
    for (const std::string& line : Lines(run.output))
        if (line.rfind("StateManager - on enter state: ", 0) == 0) entered.push_back(line.substr(31));
    // The load screen comes once, before level 1. With three levels the list goes on with
    // transition, level, transition, level, and then the ending and the menu.
    std::vector<std::string> expected = {"GSMenu", "GSLevelStory", "GSLevelSelection", "GSLoadScreen",
                                         "GSLevel"};
    for (int level = 2; level <= listed; ++level)
        expected.insert(expected.end(), {"GSLevelTransition", "GSLevel"});
    expected.insert(expected.end(), {"GSGameOver", "GSMenu"});
    EXPECT_EQ(entered, expected);
}

// The enemies pick between standing and patrolling at random: with --seed a level starts from the
// seed however it was reached, so a level's replay made with --level plays the same in the whole
// game. The enemy yard twice in a list: reached through the first (which has drawn its own
// numbers), the second plays as when the game starts in it.
TEST(WholeGame, ALevelPlaysTheSameReachedThroughTheGameAsStartedInIt)
{
    const std::string folder = ScratchGameFolder("whole_game_reseed");
    std::filesystem::copy_file(std::string(QW_SOURCE_DIR) + "/tests/fixtures/levels/enemy_yard.xml",
                               folder + "/Data/enemy_yard.xml");
    // Both entries name the same level file, so the way it is reached is what differs between the
    // two runs.
    WriteFile(
        folder + "/Data/Settings/LevelSetting.xml",
        "<Levels>\n  <Level name=\"enemy_yard\" order=\"1\" globalAmbient=\"0.3\" bgMusic=\"BGM\"/>\n"
        "  <Level name=\"enemy_yard\" order=\"2\" globalAmbient=\"0.3\" bgMusic=\"BGM\"/>\n</Levels>\n");
    const std::vector<std::string> common = {"--data",       folder,      "--seed",   "1",
                                             "--fixed-step", "0.0166667", "--no-draw"};
    // Runs the game with the common arguments in front and returns the parsed dumps in the order
    // of passes. The last pass must be the largest, since it sets the number of frames.
    const auto play = [&](std::vector<std::string> args, const std::vector<int>& passes)
    {
        args.insert(args.begin(), common.begin(), common.end());
        args.insert(args.end(), {"--frames", std::to_string(passes.back() + 1)});
        std::vector<std::string> dumps;
        const GameRun run = RunGameWithDumps(args, folder, passes, dumps);
        // EXPECT, as ASSERT returns without a value and cannot be used in a lambda that returns
        // one.
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        std::vector<json> parsed;
        for (const std::string& dump : dumps)
            parsed.push_back(dump.empty() ? json() : json::parse(dump));
        return parsed;
    };
    // Through the first yard: F7 after a while there; the pass the second begins is looked for.
    constexpr int F7 = 400, Later = 900;
    // Forty passes in a row, 400 to 439, are dumped because the pass on which the second yard
    // begins is not known beforehand. The pass for the comparison goes last.
    std::vector<int> passes;
    for (int pass = F7; pass < F7 + 40; ++pass)
        passes.push_back(pass);
    passes.push_back(Later);
    const std::vector<json> through =
        play({"--level", "1", "--input",
              WriteFile(folder + "/f7.txt",
                        std::to_string(F7) + " key F7 down\n" + std::to_string(F7 + 1) + " key F7 up\n")},
             passes);
    // 0 means not found; the loop stops at the first hit and leaves out the last entry, which is
    // the comparison's dump.
    int begins = 0;
    for (size_t i = 0; i + 1 < passes.size() && !begins; ++i)
        if (!through[i].is_null() && through[i]["states"] == json::array({"GSLevel"}) &&
            through[i]["currentLevel"] == 2)
            begins = passes[i];
    ASSERT_NE(begins, 0) << "the second yard never began";
    // The two runs are compared at the same age of the level: if the second yard begins at pass
    // 410, pass 900 is 490 passes into it, so the direct run is dumped at pass 490.
    const std::vector<json> alone = play({"--level", "2"}, {Later - begins});

    // Takes each enemy's name, position and component fields in the dump's order, so a different
    // choice or timer shows as well as a different place.
    const auto enemies = [](const json& dump)
    {
        std::vector<json> found;
        for (const json& object : dump["objects"])
            for (const char* name : {"Squirrel", "Hedgehog", "Boar"})
                if (object["name"] == name)
                    found.push_back({object["name"], object["position"], object["fields"]});
        return found;
    };
    ASSERT_FALSE(through.back().is_null() || alone[0].is_null());
    const std::vector<json> reached = enemies(through.back()), started = enemies(alone[0]);
    // Without this count two empty lists would compare equal and the test would pass on nothing.
    ASSERT_EQ(reached.size(), 3u);
    // Compared exactly, with no tolerance: the same seed and the same fixed steps must give the
    // same numbers.
    EXPECT_EQ(reached, started);
}
