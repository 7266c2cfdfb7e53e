// The levels played from their start to the exit door by their replays (tests/replays/levelN.txt,
// made by tools/levels/make_replay.py), in a scratch copy of the game folder. In level 1 both
// characters must end at the door, having crossed the ravine (the rabbit by its double jump, Ridaz
// by floating) and climbed the shelf (the rabbit by its double jump, Ridaz off the rabbit's
// spring); variants of the replay without one of those moves show that the route needs it.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
const char* const kRabbit = "SkinModel_Player_Rabbit";
// Level 1 (tools/levels/level1.level)
const float kDoorX = 1240.0f;  // the exit door
const float kShelfY = 8.0f;    // the top of the shelf it stands on
const float kMeadowY = -40.0f; // the lower meadow past the ravine
const float kRavineEnd = 760.0f;

// The Space presses of the replay, in order, as the plan makes them.
enum Press
{
    RabbitLeapfrog,
    RabbitStep,
    RabbitGap,
    RabbitRavineJump,
    RabbitRavineDoubleJump,
    RidazStep,
    RidazGap,
    RidazRavineJump,
    RidazFloat,
    RidazJumpOntoTheSpring,
    RabbitShelfJump,
    RabbitShelfDoubleJump,
    PressCount
};

struct Replay
{
    std::string text;
    std::vector<int> spacePresses; // passes of "key SPACE down", in order
    int lastPass = 0;              // "# the end: pass N"

    explicit Replay(int level = 1)
    {
        text = ReadFile(std::string(QW_SOURCE_DIR) + "/tests/replays/level" + std::to_string(level) + ".txt");
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
        {
            if (line.find(" key SPACE down") != std::string::npos) spacePresses.push_back(std::stoi(line));
            if (line.rfind("# the end: pass ", 0) == 0) lastPass = std::stoi(line.substr(16));
        }
    }

    // The replay without the Space press (down and up) of the given move.
    std::string Without(Press press) const
    {
        const int down = spacePresses.at(press);
        std::istringstream in(text);
        std::string out;
        bool dropUp = false;
        for (std::string line; std::getline(in, line);)
        {
            if (line == std::to_string(down) + " key SPACE down")
            {
                dropUp = true;
                continue;
            }
            if (dropUp && line.find(" key SPACE up") != std::string::npos)
            {
                dropUp = false;
                continue;
            }
            out += line + "\n";
        }
        return out;
    }
};

struct Place
{
    float x = NAN, y = NAN;
};

Place PositionOf(const std::string& dump, const std::string& name)
{
    const std::vector<float> position = DumpedPosition(dump, name);
    return {position[0], position[1]};
}

// Plays the replay text and returns the dumps taken after the passes asked for.
std::map<int, std::string> Play(const std::string& name, const std::string& replay,
                                const std::vector<int>& passes, int level = 1)
{
    const std::string folder = ScratchGameFolder(name);
    std::vector<std::string> args = {"--data",
                                     folder,
                                     "--level",
                                     std::to_string(level),
                                     "--seed",
                                     "1",
                                     "--fixed-step",
                                     "0.0166667",
                                     "--no-draw",
                                     "--input",
                                     WriteFile(folder + "/replay.txt", replay),
                                     "--frames",
                                     std::to_string(passes.back() + 1)};
    std::vector<std::string> texts;
    const GameRun run = RunGameWithDumps(args, folder, passes, texts);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::map<int, std::string> dumps;
    for (size_t i = 0; i < passes.size(); ++i)
        dumps[passes[i]] = texts[i];
    return dumps;
}
} // namespace

TEST(Level1Replay, BothCharactersReachTheDoorUsingEveryMove)
{
    const Replay replay;
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(PressCount));
    ASSERT_GT(replay.lastPass, replay.spacePresses.back());
    // Passes: the rabbit in its double jump over the ravine, Ridaz floating over it, Ridaz
    // thrown up by the spring, and the end.
    const int rabbitDoubleJump = replay.spacePresses[RabbitRavineDoubleJump] + 10;
    const int ridazFloat = replay.spacePresses[RidazFloat] + 40;
    const int ridazThrown = replay.spacePresses[RidazJumpOntoTheSpring] + 65;
    const std::map<int, std::string> dumps =
        Play("level1_replay", replay.text, {rabbitDoubleJump, ridazFloat, ridazThrown, replay.lastPass});

    EXPECT_NE(DumpedObject(dumps.at(rabbitDoubleJump), kRabbit).find("\"doubleJumpUsed\":true"),
              std::string::npos)
        << DumpedObject(dumps.at(rabbitDoubleJump), kRabbit);
    EXPECT_NE(DumpedObject(dumps.at(ridazFloat), kRidaz).find("\"floating\":true"), std::string::npos)
        << DumpedObject(dumps.at(ridazFloat), kRidaz);
    // Off the spring Ridaz rises past the shelf while still over the lower meadow.
    const Place thrown = PositionOf(dumps.at(ridazThrown), kRidaz);
    EXPECT_GT(thrown.y, kShelfY + 10.0f) << dumps.at(ridazThrown);
    EXPECT_LT(thrown.x, 1000.0f) << dumps.at(ridazThrown);

    const std::string& end = dumps.at(replay.lastPass);
    for (const char* name : {kRidaz, kRabbit})
    {
        const Place at = PositionOf(end, name);
        EXPECT_NEAR(at.x, kDoorX, 40.0f) << name << "\n" << end;
        EXPECT_NEAR(at.y, kShelfY, 2.0f) << name << "\n" << end;
    }
}

TEST(Level1Replay, TheRouteNeedsTheFloatAndTheDoubleJumps)
{
    const Replay replay;
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(PressCount));
    struct Case
    {
        const char* what;
        Press dropped; // the move left out
        const char* character;
        int pass;
        bool fallsIntoTheRavine; // otherwise: stays on the lower meadow below the shelf
    };
    const int afterFall = 150; // passes after the left-out press: long enough to have fallen
    const std::vector<Case> cases = {
        {"the rabbit jumps the ravine without its double jump", RabbitRavineDoubleJump, kRabbit,
         replay.spacePresses[RabbitRavineDoubleJump] + afterFall, true},
        {"Ridaz jumps the ravine without floating", RidazFloat, kRidaz,
         replay.spacePresses[RidazFloat] + afterFall, true},
        {"the rabbit jumps at the shelf without its double jump", RabbitShelfDoubleJump, kRabbit,
         replay.lastPass, false},
    };
    for (const Case& c : cases)
    {
        const std::map<int, std::string> dumps = Play("level1_variant", replay.Without(c.dropped), {c.pass});
        const Place at = PositionOf(dumps.at(c.pass), c.character);
        if (c.fallsIntoTheRavine)
            EXPECT_LT(at.y, kMeadowY - 20.0f) << c.what << ": " << at.x << ", " << at.y;
        else
        {
            EXPECT_NEAR(at.y, kMeadowY, 2.0f) << c.what << ": " << at.x << ", " << at.y;
            EXPECT_GT(at.x, kRavineEnd) << c.what;
        }
    }
}

TEST(Level2Replay, BothCharactersReachTheDoor)
{
    const Replay replay(2);
    ASSERT_GT(replay.lastPass, 0);
    const std::map<int, std::string> dumps = Play("level2_replay", replay.text, {replay.lastPass}, 2);
    const std::string& end = dumps.at(replay.lastPass);
    for (const char* name : {kRidaz, kRabbit})
    {
        const Place at = PositionOf(end, name);
        EXPECT_NEAR(at.x, 380.0f, 40.0f) << name << "\n" << end; // the door in tools/levels/level2.level
        EXPECT_NEAR(at.y, 20.0f, 2.0f) << name << "\n" << end;
    }
}
