// The levels played from their start through the exit door by their replays
// (tests/replays/levelN.txt, made by tools/levels/make_replay.py), in a scratch copy of the game
// folder. In level 1 both characters must reach the door, having crossed the ravine (the rabbit by
// its double jump, Ridaz by floating) and climbed the shelf (the rabbit by its double jump, Ridaz
// off the rabbit's spring); variants of the replay without one of those moves show that the route
// needs it (a fall into the ravine costs a hit point and brings both back to the lantern before
// it). At the door the last Space opens it, both walk in and the game moves on: to the next
// level after level 1, to the game's end after the last.
#include "GameRunner.h"
#include "LevelReplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace levelreplay;

namespace
{
// Level 1 (tools/levels/level1.level)
const float kDoorX = 1240.0f;  // the exit door
const float kShelfY = 8.0f;    // the top of the shelf it stands on
const float kMeadowY = -40.0f; // the lower meadow past the ravine
const float kRavineStart = 645.0f, kRavineEnd = 760.0f;
const float kLanternX = 560.0f, kLanternY = 26.0f; // the checkpoint's spawn before the ravine
const float kFallY = -100.0f;                      // the characters' floor
const float kRabbitBehind = 24.0f;
const int kHitPoints = 5;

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
    DoorOpens,
    PressCount
};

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
    const int atTheDoor = replay.spacePresses[DoorOpens] - 1;
    const std::map<int, std::string> dumps =
        Play("level1_replay", replay.text, {rabbitDoubleJump, ridazFloat, ridazThrown, atTheDoor});

    EXPECT_NE(DumpedObject(dumps.at(rabbitDoubleJump), kRabbit).find("\"doubleJumpUsed\":true"),
              std::string::npos)
        << DumpedObject(dumps.at(rabbitDoubleJump), kRabbit);
    EXPECT_NE(DumpedObject(dumps.at(ridazFloat), kRidaz).find("\"floating\":true"), std::string::npos)
        << DumpedObject(dumps.at(ridazFloat), kRidaz);
    // Off the spring Ridaz rises past the shelf while still over the lower meadow.
    const Place thrown = PositionOf(dumps.at(ridazThrown), kRidaz);
    EXPECT_GT(thrown.y, kShelfY + 10.0f) << dumps.at(ridazThrown);
    EXPECT_LT(thrown.x, 1000.0f) << dumps.at(ridazThrown);

    // Both on the shelf before the door, in its reach (which takes in the rabbit as soon as the
    // sphere around it touches the door's trigger, 75 left of the door).
    const std::string& end = dumps.at(atTheDoor);
    for (const char* name : {kRidaz, kRabbit})
    {
        const Place at = PositionOf(end, name);
        EXPECT_NEAR(at.x, kDoorX, 100.0f) << name << "\n" << end;
        EXPECT_LT(at.x, kDoorX) << name;
        EXPECT_NEAR(at.y, kShelfY, 2.0f) << name << "\n" << end;
    }
}

TEST(Level1Replay, EndsThroughTheDoorInTheLevelTransition)
{
    const Replay replay;
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(PressCount));
    ExpectTheFinish("level1_finish", replay.text, replay.spacePresses[DoorOpens], replay.lastPass, 1,
                    "GSLevelTransition");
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
        bool fallsIntoTheRavine; // and comes back at the lantern; otherwise: stays on the lower
                                 // meadow below the shelf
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
        if (!c.fallsIntoTheRavine)
        {
            const std::map<int, std::string> dumps =
                Play("level1_variant", replay.Without(c.dropped), {c.pass});
            const Place at = PositionOf(dumps.at(c.pass), c.character);
            EXPECT_NEAR(at.y, kMeadowY, 2.0f) << c.what << ": " << at.x << ", " << at.y;
            EXPECT_GT(at.x, kRavineEnd) << c.what;
            continue;
        }
        // The fall costs a hit point and brings both back to the lantern before the ravine.
        std::vector<int> passes;
        for (int pass = c.pass - afterFall; pass <= c.pass; ++pass)
            passes.push_back(pass);
        const std::map<int, std::string> dumps = Play("level1_variant", replay.Without(c.dropped), passes);
        int back = 0;
        for (size_t i = 1; i < passes.size() && !back; ++i)
            if (HitPointsOf(dumps.at(passes[i])) < HitPointsOf(dumps.at(passes[i - 1]))) back = passes[i];
        ASSERT_NE(back, 0) << c.what << ": no fall was caught";
        EXPECT_EQ(HitPointsOf(dumps.at(back)), kHitPoints - 1) << c.what;
        const Place fallen = PositionOf(dumps.at(back - 1), c.character);
        EXPECT_LT(fallen.y, kFallY + 10.0f) << c.what << ": deep in the ravine";
        EXPECT_GT(fallen.x, kRavineStart) << c.what;
        EXPECT_NEAR(PositionOf(dumps.at(back), kRidaz).x, kLanternX, 1.0f) << c.what;
        EXPECT_NEAR(PositionOf(dumps.at(back), kRabbit).x, kLanternX - kRabbitBehind, 1.0f) << c.what;
        EXPECT_NEAR(PositionOf(dumps.at(back), c.character).y, kLanternY, 1.0f) << c.what;
    }
}

// Levels 4 to 9 end through their door into the next level's transition, the last into the
// game's end (levels 1 to 3 check their finish with the presses of their own plans).
class LevelFinish : public testing::TestWithParam<int>
{
};

TEST_P(LevelFinish, EndsThroughTheDoor)
{
    const int level = GetParam();
    const Replay replay(level);
    ASSERT_FALSE(replay.spacePresses.empty());
    ExpectTheFinish("level" + std::to_string(level) + "_finish", replay.text, replay.spacePresses.back(),
                    replay.lastPass, level, level == 9 ? "GSGameOver" : "GSLevelTransition");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFinish, testing::Values(4, 5, 6, 7, 8, 9));
