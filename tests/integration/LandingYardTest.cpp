// Landing played headless in the landing yard: Ridaz drops from 80 onto a crystal slab whose top
// is at 20, the rabbit onto a raft at the same height, hard enough that both rebound off their
// slab for a few frames; a jump pressed then must be the jump the player meant.
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr float kSlabTop = 20.0f;
constexpr int kLanded = 36;        // the pass both have come down on their slab
constexpr float kJumpRise = 33.0f; // a jump rises 36; a double jump (29) or a float does not reach this

struct LandingCase
{
    const char* character;
    bool switchFirst;    // M hands the keys to the rabbit
    int press;           // passes after the landing
    const char* airMove; // what a press in the air would have done instead
};
} // namespace

TEST(LandingYard, AJumpPressedWhileALandingReboundsIsAJumpFromTheSlab)
{
    const LandingCase cases[] = {
        {"SkinModel_Player_Ridaz", false, 6, "Floating"},
        {"SkinModel_Player_Ridaz", false, 12, "Floating"},
        {"SkinModel_Player_Ridaz", false, 18, "Floating"},
        {"SkinModel_Player_Rabbit", true, 6, "DoubleJump"},
        {"SkinModel_Player_Rabbit", true, 12, "DoubleJump"},
        {"SkinModel_Player_Rabbit", true, 18, "DoubleJump"},
    };
    for (const LandingCase& c : cases)
    {
        const int press = kLanded + c.press;
        SCOPED_TRACE(std::string(c.character) + " pressing " + std::to_string(c.press) +
                     " passes after landing");
        const std::string script = std::string(c.switchFirst ? "2 key M down\n4 key M up\n" : "") +
                                   std::to_string(press) + " key SPACE down\n" + std::to_string(press + 3) +
                                   " key SPACE up\n";
        std::vector<int> passes = {kLanded, press - 1};
        for (int pass = press; pass <= press + 40; pass += 2)
            passes.push_back(pass);
        const YardRun run = PlayYard("landing_yard", "landing_yard", script, passes, press + 41);
        ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;

        const nlohmann::json landed = Dump(run.dumps.at(kLanded))[c.character];
        ASSERT_TRUE(Flag(landed, "Jump", "grounded"));
        ASSERT_NEAR(Y(landed), kSlabTop, 3.0f) << "on its slab, sunk into it a little";
        const nlohmann::json before = Dump(run.dumps.at(press - 1))[c.character];
        ASSERT_FALSE(Flag(before, "Jump", "grounded")) << "rebounding off the slab as the press comes";
        ASSERT_NEAR(Y(before), kSlabTop, 5.0f) << "just above it";

        float highest = -1e9f;
        bool airMoveUsed = false;
        for (int pass = press; pass <= press + 40; pass += 2)
        {
            const nlohmann::json character = Dump(run.dumps.at(pass))[c.character];
            highest = std::max(highest, Y(character));
            airMoveUsed = airMoveUsed || Flag(character, "Floating", "floating") ||
                          Flag(character, "DoubleJump", "doubleJumpUsed");
        }
        EXPECT_GT(highest, kSlabTop + kJumpRise) << "a full jump";
        EXPECT_FALSE(airMoveUsed) << "the press did not go to the " << c.airMove;
    }
}
