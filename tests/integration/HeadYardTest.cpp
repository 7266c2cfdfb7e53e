// A crate come down on a character's head played headless in the head yard: it falls on Ridaz
// (at x = 10, the rabbit 24 to its left) and rests there; setting off, or jumping, tips it off
// the back instead of leaving Ridaz pinned under its weight until N lifts it.
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
constexpr int kRested = 59; // the crate lies on the head by now
constexpr int kAfter = 60;  // passes the test follows after the key

struct HeadCase
{
    const char* key;
    const char* why;
    float moved; // at least this far left, in the passes after (a jump stays put)
    float risen; // and at least this high
};
} // namespace

TEST(HeadYard, RunningOrJumpingWithACrateOnTheHeadTipsItOff)
{
    const HeadCase cases[] = {
        {"A", "running left", 40.0f, 0.0f},
        {"SPACE", "jumping", -1.0f, 30.0f},
    };
    for (const HeadCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string key = c.key;
        const std::string script =
            "60 key " + key + " down\n" + (key == "A" ? "110" : "63") + " key " + key + " up\n";
        std::vector<int> passes = {kRested};
        for (int pass = kRested + 1; pass <= kRested + kAfter; ++pass)
            passes.push_back(pass);
        const YardRun run = PlayYard("head_yard", "head_yard", script, passes, kRested + kAfter + 1);
        ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;

        const Dump rested(run.dumps.at(kRested));
        const float startX = X(rested[kRidaz]), feet = Y(rested[kRidaz]);
        ASSERT_NEAR(X(rested["Crate"]), startX, 1.0f) << "the crate lies on Ridaz's head";
        ASSERT_GT(Y(rested["Crate"]), feet + 10.0f);

        float highest = feet;
        for (int pass = kRested + 1; pass <= kRested + kAfter; ++pass)
            highest = std::max(highest, Y(Dump(run.dumps.at(pass))[kRidaz]));
        const Dump last(run.dumps.at(kRested + kAfter));
        const nlohmann::json& ridaz = last[kRidaz];
        EXPECT_GE(startX - X(ridaz), c.moved) << "Ridaz ran";
        EXPECT_GE(highest - feet, c.risen) << "a jump of its full height";
        EXPECT_TRUE(Flag(ridaz, "Jump", "grounded"));
        EXPECT_GT(std::fabs(X(last["Crate"]) - X(ridaz)), 12.0f) << "the crate is off the head";
        EXPECT_EQ(Field(ridaz, "Throw", "carriedObject"), nullptr) << "without N";
    }
}
