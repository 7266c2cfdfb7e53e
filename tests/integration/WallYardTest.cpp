// Jumping while pressed against a wall with the run key held, played headless: in the wall yard
// Ridaz runs right into the edge of a raft that stands still, the rabbit left into a wall of the
// peaks' ice whose top is 30 up; in the block wall yard Ridaz pushes a stone block until it
// sticks at the foot of a bank, the rabbit runs into a crate standing against an earth wall. The
// wall must not hold the jump down: the contact at the side has friction, and it used to eat a
// third of the rise, so the rabbit could not get onto the ice, nor a block pushed to a bank be
// climbed as a step. Nor may it hang the character on its face once the rise slows: Ridaz,
// jumping from the stuck block at the bank, used to hang just under the bank's top until the
// run key was let go.
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kPress = 150;        // every one stands pressed against its wall by now
constexpr float kJumpRise = 34.0f; // a jump in the open rises 36

struct WallCase
{
    const char* yard;
    const char* character;
    bool switchFirst; // M hands the keys to the rabbit
    const char* runKey;
    const char* wall;
    float face;  // the face the character is pressed against
    float onTop; // the top a character standing on the wall is at, or none
};
} // namespace

TEST(WallYard, AJumpPressedAgainstAWallWithTheRunKeyHeldRisesItsFullHeight)
{
    const WallCase cases[] = {
        {"wall_yard", "SkinModel_Player_Ridaz", false, "D", "the raft's edge", 130.0f, NAN},
        {"wall_yard", "SkinModel_Player_Rabbit", true, "A", "the ice wall", -25.0f, 30.0f},
        // Bodies that move, held by a wall: Ridaz goes on up the bank's face, the rabbit lands on
        // the crate's top.
        {"block_wall_yard", "SkinModel_Player_Ridaz", false, "D", "a block stuck at a bank", 77.0f, NAN},
        {"block_wall_yard", "SkinModel_Player_Rabbit", true, "A", "a crate stuck at a wall", -81.0f, 16.0f},
    };
    for (const WallCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.character) + " against " + c.wall);
        const std::string key = c.runKey;
        const std::string script = std::string(c.switchFirst ? "2 key M down\n4 key M up\n" : "") +
                                   "30 key " + key + " down\n" + std::to_string(kPress) +
                                   " key SPACE down\n" + std::to_string(kPress + 3) + " key SPACE up\n" +
                                   std::to_string(kPress + 90) + " key " + key + " up\n";
        std::vector<int> passes;
        for (int pass = kPress - 1; pass <= kPress + 100; ++pass)
            passes.push_back(pass);
        const YardRun run = PlayYard(c.yard, c.yard, script, passes, kPress + 101);
        ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;

        const nlohmann::json before = Dump(run.dumps.at(kPress - 1))[c.character];
        ASSERT_TRUE(Flag(before, "Jump", "grounded"));
        ASSERT_NEAR(X(before), c.face, 10.0f) << "pressed against the wall";
        ASSERT_NEAR(Speed(before, 0), 0.0f, 1.0f) << "and held there";
        float highest = -1e9f;
        for (int pass = kPress; pass <= kPress + 60; ++pass)
            highest = std::max(highest, Y(Dump(run.dumps.at(pass))[c.character]));
        EXPECT_GT(highest - Y(before), kJumpRise);
        // Nor does it hold the character up after the apex: with the run key still held into the
        // wall it comes back down and stands again.
        const nlohmann::json down = Dump(run.dumps.at(kPress + 85))[c.character];
        EXPECT_TRUE(Flag(down, "Jump", "grounded")) << "back on its feet, the run key still held";
        if (std::isnan(c.onTop))
        {
            EXPECT_LT(Y(down), highest - 10.0f) << "not hanging at the wall under its apex";
        }
        if (std::isnan(c.onTop)) continue;
        const nlohmann::json last = Dump(run.dumps.at(kPress + 100))[c.character];
        EXPECT_TRUE(Flag(last, "Jump", "grounded"));
        EXPECT_NEAR(Y(last), c.onTop, 1.0f) << "up on the wall";
    }
}
