// The dusk meadow's levels played from their start through the exit door by their replays
// (tests/replays/levelN.txt, made by tools/levels/make_replay.py from tools/levels/replays/).
//
// Level 2 (tools/levels/level2.level): the coin row in the hollow pays a combo, Ridaz carries the
// crate into the foot of the bank, which knocks it off behind it, and climbs the bank from the
// crate's top; it throws the rabbit up onto the high ledge and its coins, floats over the arc of
// coins beyond the bank's edge and runs the long row below, whose combo pays the most.
#include "GameRunner.h"
#include "LevelReplay.h"
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace levelreplay;

namespace
{
// Level 2's places
const float kBankFoot = 350.0f, kBankY = 44.0f; // the bank no jump of Ridaz's own reaches
const float kCrateTop = 16.0f;
const float kLedgeLeft = 535.0f, kLedgeRight = 615.0f, kLedgeY = 124.0f; // the high ledge
const float kDoorX = 1220.0f, kDoorY = 20.0f;
const size_t kLevel2Coins = 32;
// Every coin, the eleven caught floating or thrown counted twice, and the combos' bonuses: the
// hollow's eight (Excellent, 5), the thrown rabbit's five (Good, 3), the float and the long row
// (Awesome, 10).
const int kLevel2LeastCoins = 32 + 11 + 5 + 3 + 10;
const int kExcellent = 3, kAwesome = 4; // ComboManager's ratings

// The Space presses of level 2's replay, in order, as its plan makes them.
enum Level2Press
{
    RidazBackOverTheCrate,
    RidazOntoTheCrate,
    RidazUpTheBank,
    RabbitBankJump,
    RabbitBankDoubleJump,
    RabbitOverRidaz,
    RidazOffTheEdge,
    RidazFloat,
    RidazStep,
    RabbitStep,
    Level2DoorOpens,
    Level2PressCount
};
// Its N presses: the crate lifted, the rabbit lifted, the rabbit thrown.
enum Level2Lift
{
    CrateLifted,
    RabbitLifted,
    RabbitThrown,
    Level2LiftCount
};

std::vector<int> PassesOf(const std::string& replay, const std::string& event)
{
    std::vector<int> passes;
    std::istringstream lines(replay);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, std::string::npos, event) == 0)
            passes.push_back(std::stoi(line.substr(0, space)));
    }
    return passes;
}

std::string Carried(const nlohmann::json& ridaz)
{
    const nlohmann::json& value = Field(ridaz, "Throw", "carriedObject");
    return value.is_string() ? value.get<std::string>() : "";
}

int CoinsOf(const Dump& dump)
{
    return Field(dump[kRidaz], "PlayerInput", "coins").get<int>() +
           Field(dump[kRabbit], "PlayerInput", "coins").get<int>();
}
} // namespace

TEST(Level2Replay, TheCrateIsTheStepTheRabbitIsThrownAndEveryCoinIsCollected)
{
    const Replay replay(2);
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(Level2PressCount));
    const std::vector<int> lifts = PassesOf(replay.text, "key N down");
    ASSERT_EQ(lifts.size(), static_cast<size_t>(Level2LiftCount));
    const std::vector<int>& space = replay.spacePresses;

    const int carrying = lifts[CrateLifted] + 60;
    const int hollowPaid = lifts[CrateLifted] + 10; // the hollow's row, its combo over
    const int onTheCrate = space[RidazUpTheBank];
    const int onTheBank = space[RidazUpTheBank] + 60;
    const int rabbitHeld = lifts[RabbitThrown] - 1;
    const int rabbitFlying = lifts[RabbitThrown] + 10;
    const int onTheLedge = space[RidazOffTheEdge];
    const int floating = space[RidazFloat] + 40;
    const int rowPaid = space[RidazStep] + 60; // the long row's combo over
    const int atTheDoor = space[Level2DoorOpens] - 1;
    const std::map<int, std::string> dumps =
        Play("level2_replay", replay.text,
             {hollowPaid, carrying, onTheCrate, onTheBank, rabbitHeld, rabbitFlying, onTheLedge, floating, rowPaid,
              atTheDoor},
             2);

    // The hollow's eight coins in a row pay an Excellent combo.
    const Dump hollow(dumps.at(hollowPaid));
    EXPECT_EQ(Field(hollow["Players"], "ComboManager", "shownRating"), kExcellent);

    // Ridaz carries the crate over its head; knocked off by the bank, it lies at the bank's foot,
    // where Ridaz stands on it to jump up the bank.
    const Dump carried(dumps.at(carrying));
    EXPECT_EQ(Carried(carried[kRidaz]), "Crate");
    EXPECT_GT(Y(carried["Crate"]), Y(carried[kRidaz]) + 15.0f);
    const Dump step(dumps.at(onTheCrate));
    EXPECT_NEAR(Y(step["Crate"]), 0.0f, 1.0f) << "on the ground";
    EXPECT_LT(X(step["Crate"]), kBankFoot);
    EXPECT_GT(X(step["Crate"]), kBankFoot - 60.0f) << "near the bank's foot";
    EXPECT_NEAR(Y(step[kRidaz]), kCrateTop, 2.5f) << "Ridaz on the crate";
    EXPECT_NEAR(X(step[kRidaz]), X(step["Crate"]), 10.0f);
    const Dump bank(dumps.at(onTheBank));
    EXPECT_NEAR(Y(bank[kRidaz]), kBankY, 1.0f) << "up the bank";
    EXPECT_GT(X(bank[kRidaz]), kBankFoot);

    // Ridaz holds the rabbit, throws it, and the rabbit stands on the high ledge.
    const Dump held(dumps.at(rabbitHeld)), flying(dumps.at(rabbitFlying)), ledge(dumps.at(onTheLedge));
    EXPECT_EQ(Carried(held[kRidaz]), kRabbit);
    EXPECT_TRUE(Flag(flying[kRabbit], "ZarudCombo", "thrown"));
    EXPECT_NEAR(Y(ledge[kRabbit]), kLedgeY, 1.0f);
    EXPECT_GT(X(ledge[kRabbit]), kLedgeLeft);
    EXPECT_LT(X(ledge[kRabbit]), kLedgeRight);
    EXPECT_TRUE(Flag(ledge[kRabbit], "Jump", "grounded"));

    // Ridaz floats over the arc of coins; the long row below pays an Awesome combo.
    EXPECT_TRUE(Flag(Dump(dumps.at(floating))[kRidaz], "Floating", "floating"));
    EXPECT_EQ(Field(Dump(dumps.at(rowPaid))["Players"], "ComboManager", "shownRating"), kAwesome);

    // Both at the door, every coin collected, the doubled ones and the combos' bonuses paid.
    const Dump end(dumps.at(atTheDoor));
    for (const char* name : {kRidaz, kRabbit})
    {
        EXPECT_NEAR(X(end[name]), kDoorX, 100.0f) << name;
        EXPECT_NEAR(Y(end[name]), kDoorY, 2.0f) << name;
    }
    const std::vector<const nlohmann::json*> coins = end.Named("Coin");
    EXPECT_EQ(coins.size(), kLevel2Coins);
    for (const nlohmann::json* coin : coins)
        EXPECT_TRUE(Flag(*coin, "Pickable", "collected")) << coin->value("name", "") << " at " << X(*coin);
    EXPECT_GE(CoinsOf(end), kLevel2LeastCoins);
}

TEST(Level2Replay, WithoutTheCrateRidazStaysBelowTheBank)
{
    // The jump onto the crate left out: Ridaz's jump from the ground at the bank's foot falls
    // short of its top.
    const Replay replay(2);
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(Level2PressCount));
    const int after = replay.spacePresses[RidazUpTheBank] + 90;
    const std::map<int, std::string> dumps = Play("level2_variant", replay.Without(RidazOntoTheCrate), {after}, 2);
    const Dump dump(dumps.at(after));
    EXPECT_LT(Y(dump[kRidaz]), kCrateTop + 2.5f) << X(dump[kRidaz]);
    EXPECT_LT(X(dump[kRidaz]), kBankFoot);
}

TEST(Level2Replay, EndsThroughTheDoorInTheLevelTransition)
{
    const Replay replay(2);
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(Level2PressCount));
    ExpectTheFinish("level2_finish", replay.text, replay.spacePresses[Level2DoorOpens], replay.lastPass, 2,
                    "GSLevelTransition");
}
