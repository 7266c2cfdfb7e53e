// Lifting, carrying, throwing, pushing and coins played headless in the carry yard: Ridaz at
// x = 10 with a crate beside it on the right, a row of five coins from x = 60, an earth wall whose
// face is at x = 225; the rabbit at x = -14, a stone block to its left, a ledge 80 up spanning
// x = -140 to -60 that no jump reaches.
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
const char* const kRabbit = "SkinModel_Player_Rabbit";
constexpr float kWallFace = 225.0f;
constexpr float kLedgeTop = 80.0f, kLedgeLeft = -140.0f, kLedgeRight = -60.0f;

// A null or otherwise non-string carriedObject gives "", so the tests compare with "" to say that
// nothing is held.
std::string Carried(const nlohmann::json& ridaz)
{
    const nlohmann::json& value = Field(ridaz, "Throw", "carriedObject");
    return value.is_string() ? value.get<std::string>() : "";
}

// Both ends are included when the step lands on the last one: Every(2, 40, 110) gives 40, 42 and
// so on to 110, 36 passes. The step must be positive, or the loop never reaches its end.
std::vector<int> Every(int step, int from, int to)
{
    std::vector<int> passes;
    for (int pass = from; pass <= to; pass += step)
        passes.push_back(pass);
    return passes;
}

// How far Ridaz's running jump carries it, from take-off to landing, in the open meadow.
float RunningJumpLength()
{
    // D goes down 30 passes before Space and is never released, so the jump starts from a run and
    // stays pushed to the right. The frame count is one more than the last dumped pass because
    // passes count from 0.
    const YardRun run =
        PlayYard("character_yard", "carry_jump", "20 key D down\n50 key SPACE down\n52 key SPACE up\n",
                 Every(1, 50, 130), 131);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand
    // in a function that returns float.
    EXPECT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    const float takeOff = X(Dump(run.dumps.at(50))[kRidaz]);
    // Starting ten passes after the key press skips dumps in which Ridaz may not have left the
    // ground yet; one of those would end the search with a length near 0.
    for (int pass = 60; pass <= 130; ++pass)
    {
        const Dump dump(run.dumps.at(pass));
        if (Flag(dump[kRidaz], "Jump", "grounded")) return X(dump[kRidaz]) - takeOff;
    }
    ADD_FAILURE() << "Ridaz never landed";
    return 0.0f;
}
} // namespace

TEST(CarryYard, RidazLiftsTheCrateCarriesItRightAndThrowsItBeyondAJumpsReach)
{
    const float jump = RunningJumpLength();
    // The first N lifts, D carries for 30 passes, the second N throws. Dumps 29, 111 and 113 sit
    // right beside the two presses of N, so moving a key in the script means moving its dumps too.
    const YardRun run = PlayYard("carry_yard", "carry_throw",
                                 "30 key N down\n32 key N up\n80 key D down\n110 key D up\n"
                                 "112 key N down\n114 key N up\n",
                                 {29, 36, 76, 100, 111, 113, 240}, 241);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    const Dump before(run.dumps.at(29)), lifting(run.dumps.at(36)), lifted(run.dumps.at(76)),
        carried(run.dumps.at(100)), aiming(run.dumps.at(111)), thrown(run.dumps.at(113)),
        landed(run.dumps.at(240));

    EXPECT_LT(Y(before["Crate"]), 1.0f) << "the crate stands on the ground beside Ridaz";
    EXPECT_TRUE(Flag(lifting[kRidaz], "Throw", "lifting"));
    EXPECT_GT(Y(lifting["Crate"]), 5.0f) << "rising";

    // Pass 76 is before D goes down and pass 100 is in the middle of the run, so the crate has to
    // stay overhead both at rest and in motion.
    for (const Dump* dump : {&lifted, &carried})
    {
        EXPECT_TRUE(Flag((*dump)[kRidaz], "Throw", "carrying"));
        EXPECT_EQ(Carried((*dump)[kRidaz]), "Crate");
        EXPECT_NEAR(X((*dump)["Crate"]), X((*dump)[kRidaz]), 2.0f) << "over Ridaz's head";
        EXPECT_GT(Y((*dump)["Crate"]), Y((*dump)[kRidaz]) + 15.0f);
    }
    EXPECT_GT(X(carried[kRidaz]), X(lifted[kRidaz]) + 10.0f) << "carried to the right";

    // One pass after the second press the crate must already be released, marked as thrown and
    // moving; component 0 of the speed is along x and component 1 is upwards.
    EXPECT_EQ(Carried(thrown[kRidaz]), "");
    EXPECT_TRUE(Flag(thrown["Crate"], "AbleToPickUp", "thrown"));
    EXPECT_GT(Speed(thrown["Crate"], 0), 90.0f);
    EXPECT_GT(Speed(thrown["Crate"], 1), 150.0f);

    EXPECT_LT(Y(landed["Crate"]), 1.0f) << "back on the ground";
    EXPECT_FALSE(Flag(landed["Crate"], "AbleToPickUp", "thrown")) << "landed";
    // Guards the next check: a jump measured as 0 would make the distance asked of the throw far
    // too easy.
    EXPECT_GT(jump, 40.0f);
    // Measured from where Ridaz stood just before the throw to where the crate is at pass 240, so
    // any slide after landing counts. With a jump of 60 the crate must end more than 90 away.
    EXPECT_GT(X(landed["Crate"]) - X(aiming[kRidaz]), jump + 30.0f)
        << "a running jump carries Ridaz " << jump;
}

TEST(CarryYard, RidazThrowsTheRabbitOntoTheHighLedgeWhereItStands)
{
    // Ridaz walks up to the rabbit, facing left, lifts it and throws it up and to the left.
    const YardRun run = PlayYard("carry_yard", "carry_rabbit",
                                 "20 key A down\n34 key A up\n50 key N down\n52 key N up\n"
                                 "110 key N down\n112 key N up\n",
                                 {60, 100, 111, 240}, 241);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    // Pass 60 is ten after the first N, pass 100 is well into the hold, pass 111 is one after the
    // second N, and pass 240 leaves time for the flight and the landing.
    const Dump lifting(run.dumps.at(60)), held(run.dumps.at(100)), thrown(run.dumps.at(111)),
        after(run.dumps.at(240));

    EXPECT_EQ(Carried(lifting[kRidaz]), kRabbit);
    EXPECT_TRUE(Flag(held[kRidaz], "Throw", "carrying"));
    EXPECT_TRUE(Flag(held[kRabbit], "PlayerAI", "idleRequested")) << "held still";
    EXPECT_GT(Y(held[kRabbit]), Y(held[kRidaz]) + 15.0f);

    // The idle request made for the hold has to be withdrawn with the throw.
    EXPECT_FALSE(Flag(thrown[kRabbit], "PlayerAI", "idleRequested"));
    EXPECT_LT(Speed(thrown[kRabbit], 0), -90.0f) << "thrown to the left, the way Ridaz faces";

    const nlohmann::json& rabbit = after[kRabbit];
    // Height and x alone could also fit a rabbit flying past, so the grounded flag and a speed
    // near 0 are needed to show that it came to rest on the ledge.
    EXPECT_NEAR(Y(rabbit), kLedgeTop, 1.0f);
    EXPECT_GT(X(rabbit), kLedgeLeft);
    EXPECT_LT(X(rabbit), kLedgeRight);
    EXPECT_TRUE(Flag(rabbit, "Jump", "grounded")) << "it stands there";
    EXPECT_NEAR(Speed(rabbit, 0), 0.0f, 0.5f);
}

TEST(CarryYard, TheHighLedgeIsOutOfTheRabbitsOwnReach)
{
    // The rabbit's best: a jump and a double jump near its top, in the open right of the ledge.
    const YardRun run = PlayYard("carry_yard", "carry_reach",
                                 "20 key M down\n22 key M up\n40 key SPACE down\n41 key SPACE up\n"
                                 "58 key SPACE down\n59 key SPACE up\n",
                                 Every(2, 40, 110), 111);
    // M gives the rabbit control first; the second Space comes 18 passes after the first, while it
    // is still in the air.
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    float highest = 0.0f;
    for (const auto& [pass, text] : run.dumps)
        highest = std::max(highest, Y(Dump(text)[kRabbit]));
    // Without this lower bound a rabbit that never jumped would pass the next check.
    EXPECT_GT(highest, 40.0f) << "it did jump twice";
    // Only every second pass is sampled, so the true peak can lie between two dumps; the limit of
    // 70 leaves 10 units for that.
    EXPECT_LT(highest, kLedgeTop - 10.0f);
}

TEST(CarryYard, TheRabbitPushesTheBlockAlongTheGround)
{
    const YardRun run = PlayYard("carry_yard", "carry_push",
                                 "20 key M down\n22 key M up\n40 key A down\n160 key A up\n", {39, 160}, 161);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    // Pass 39 is the last before A goes down and pass 160 is the one that releases it, so the
    // speeds below are those of a block still being pushed.
    const Dump before(run.dumps.at(39)), after(run.dumps.at(160));
    EXPECT_LT(X(after["StoneBlock"]), X(before["StoneBlock"]) - 30.0f) << "pushed to the left";
    EXPECT_LT(Y(after["StoneBlock"]), 1.0f) << "along the ground";
    EXPECT_LT(X(after[kRabbit]) - X(after["StoneBlock"]), 20.0f) << "the rabbit right behind it";
    EXPECT_LT(Speed(after["StoneBlock"], 0), -10.0f);
    // Together with the line above this sets a band: -35 passes both, -5 is too slow and -70 too
    // fast.
    EXPECT_GT(Speed(after["StoneBlock"], 0), -60.0f) << "slower than a run: it is heavy";
}

TEST(CarryYard, CarryingTheCrateAlongTheCoinsCollectsEachOnceAndTheWallKnocksTheCrateOff)
{
    const YardRun run =
        PlayYard("carry_yard", "carry_coins", "30 key N down\n32 key N up\n80 key D down\n330 key D up\n",
                 {79, 200, 330}, 331);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    // Pass 200 has to fall after the last coin and before the wall; a change to the running speed
    // or the yard means choosing it again.
    const Dump before(run.dumps.at(79)), past(run.dumps.at(200)), atWall(run.dumps.at(330));

    EXPECT_EQ(Field(before[kRidaz], "PlayerInput", "coins"), 0);
    const std::vector<const nlohmann::json*> coins = past.Named("Coin");
    // Fatal, because with no coins found the loop below would check nothing and pass.
    ASSERT_EQ(coins.size(), 5u);
    for (const nlohmann::json* coin : coins)
        EXPECT_TRUE(Flag(*coin, "Pickable", "collected")) << coin->value("name", "");
    // Each coin touched Ridaz for several frames; the combo's payout comes only later.
    EXPECT_EQ(Field(past[kRidaz], "PlayerInput", "coins"), 5);
    EXPECT_TRUE(Flag(past[kRidaz], "Throw", "carrying"));

    EXPECT_EQ(Carried(atWall[kRidaz]), "") << "the wall took the crate off";
    EXPECT_FALSE(Flag(atWall[kRidaz], "Throw", "carrying"));
    // The crate's x must stay below 218: at 217 the sum is 225 and passes, at 219 it is 227 and
    // fails.
    EXPECT_LT(X(atWall["Crate"]) + 8.0f, kWallFace + 1.0f) << "on this side of the wall";
}
