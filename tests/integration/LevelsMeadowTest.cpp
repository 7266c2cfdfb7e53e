// The dusk meadow's levels played from their start through the exit door by their replays
// (tests/replays/levelN.txt, made by tools/levels/make_replay.py from tools/levels/replays/).
//
// Level 2 (tools/levels/level2.level): the coin row in the hollow pays a combo, Ridaz carries the
// crate into the foot of the bank, which knocks it off behind it, and climbs the bank from the
// crate's top; it throws the rabbit up onto the high ledge and its coins, floats over the arc of
// coins beyond the bank's edge and runs the long row below, whose combo pays the most.
//
// Level 3 (tools/levels/level3.level): three ravines, each crossed on rafts that wait for their
// mushroom switch; the second switch is on a ledge that only the thrown rabbit reaches; a lantern
// past the first and the second ravine keeps the way, and a fall costs a hit point and brings
// both back to the last lantern passed.
#include "GameRunner.h"
#include "LevelReplay.h"
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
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

// Level 3's places
const float kFirstRavine[2] = {100.0f, 300.0f}, kSecondRavine[2] = {500.0f, 720.0f};
const float kFirstLanternX = 330.0f, kSecondLanternX = 740.0f;
const float kSwitchLedge[2] = {412.0f, 492.0f}, kSwitchLedgeY = 80.0f;
const float kLevel3DoorX = 1320.0f;
const size_t kLevel3Coins = 30;
const float kRaftHalfWidth = 30.4f;

// The Space presses of level 3's replay, in order, as its plan makes them.
enum Level3Press
{
    RidazOffTheFirstRaft,
    RabbitOffTheFirstRaft,
    RabbitOverRidazPastTheLantern,
    RidazOffTheSecondRaft,
    RidazHopOverTheSeam,
    RidazOffTheFarRaft,
    RabbitOffTheSecondRaft,
    RabbitHopOverTheSeam,
    RabbitOffTheFarRaft,
    Level3DoorOpens,
    Level3PressCount
};
// Its N presses: the rabbit lifted and thrown up to the ledge.
enum Level3Lift
{
    RabbitLiftedAtTheLedge,
    RabbitThrownToTheLedge,
    Level3LiftCount
};


std::string Carried(const nlohmann::json& ridaz)
{
    const nlohmann::json& value = Field(ridaz, "Throw", "carriedObject");
    return value.is_string() ? value.get<std::string>() : "";
}

// The replay without the key's press at that pass (its down, and its next up).
std::string WithoutKey(const std::string& replay, const std::string& key, int pass)
{
    std::istringstream in(replay);
    std::string out;
    bool dropUp = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line == std::to_string(pass) + " key " + key + " down")
        {
            dropUp = true;
            continue;
        }
        if (dropUp && line.find(" key " + key + " up") != std::string::npos)
        {
            dropUp = false;
            continue;
        }
        out += line + "\n";
    }
    return out;
}

bool On(const Dump& dump, const char* name)
{
    return Flag(dump[name], "Switch", "activated");
}

bool Moving(const Dump& dump, const char* name)
{
    return Flag(dump[name], "MovingPlatform", "moving");
}

float SpawnX(const Dump& dump)
{
    const nlohmann::json& at = Field(dump["Players"], "ParentSpawnLocation", "spawnPosition");
    return at.is_array() ? at[0].get<float>() : NAN;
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

TEST(Level3Replay, SwitchesSetTheRaftsGoingAndTheThrownRabbitReachesTheLedgeSwitch)
{
    const Replay replay(3);
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(Level3PressCount));
    const std::vector<int> lifts = PassesOf(replay.text, "key N down");
    ASSERT_EQ(lifts.size(), static_cast<size_t>(Level3LiftCount));
    const std::vector<int>& space = replay.spacePresses;

    const int start = 30;
    const int riding = space[RidazOffTheFirstRaft] - 40;
    const int heldUnderTheLedge = lifts[RabbitThrownToTheLedge] - 1;
    const int onTheLedge = lifts[RabbitThrownToTheLedge] + 60;
    const int onTheNearRaft = space[RidazHopOverTheSeam] - 1;
    const int onTheFarRaft = space[RidazOffTheFarRaft] - 1;
    const int atTheDoor = space[Level3DoorOpens] - 1;
    const std::map<int, std::string> dumps = Play(
        "level3_replay", replay.text,
        {start, riding, heldUnderTheLedge, onTheLedge, onTheNearRaft, onTheFarRaft, atTheDoor}, 3);

    // Every raft waits for its switch.
    const Dump first(dumps.at(start));
    for (const char* name : {"FirstSwitch", "LedgeSwitch", "TwinSwitch"})
        EXPECT_FALSE(On(first, name)) << name;
    for (const char* name : {"FirstRaft", "SecondRaft", "NearRaft", "FarRaft"})
        EXPECT_FALSE(Moving(first, name)) << name;

    // Through the first switch, Ridaz rides the first raft over the first ravine.
    const Dump ride(dumps.at(riding));
    EXPECT_TRUE(On(ride, "FirstSwitch"));
    EXPECT_TRUE(Moving(ride, "FirstRaft"));
    EXPECT_GT(X(ride[kRidaz]), kFirstRavine[0]);
    EXPECT_LT(X(ride[kRidaz]), kFirstRavine[1]);
    EXPECT_NEAR(X(ride[kRidaz]), X(ride["FirstRaft"]), kRaftHalfWidth);
    EXPECT_NEAR(Y(ride[kRidaz]), 0.0f, 1.0f) << "standing on it";

    // Past the first lantern, the second raft still waits while Ridaz holds the rabbit; thrown,
    // the rabbit stands on the ledge, its switch is on and the raft moves.
    const Dump held(dumps.at(heldUnderTheLedge)), ledge(dumps.at(onTheLedge));
    EXPECT_NEAR(SpawnX(held), kFirstLanternX, 1.0f) << "the lantern keeps the way";
    EXPECT_EQ(Carried(held[kRidaz]), kRabbit);
    EXPECT_FALSE(On(held, "LedgeSwitch"));
    EXPECT_FALSE(Moving(held, "SecondRaft"));
    EXPECT_NEAR(Y(ledge[kRabbit]), kSwitchLedgeY, 1.0f);
    EXPECT_GT(X(ledge[kRabbit]), kSwitchLedge[0]);
    EXPECT_LT(X(ledge[kRabbit]), kSwitchLedge[1]);
    EXPECT_TRUE(On(ledge, "LedgeSwitch"));
    EXPECT_TRUE(Moving(ledge, "SecondRaft"));

    // Past the second lantern and through the twin switch, Ridaz hops from the near raft to the
    // far one over the widest ravine.
    const Dump nearRaft(dumps.at(onTheNearRaft)), farRaft(dumps.at(onTheFarRaft));
    EXPECT_NEAR(SpawnX(nearRaft), kSecondLanternX, 1.0f);
    EXPECT_TRUE(On(nearRaft, "TwinSwitch"));
    EXPECT_NEAR(X(nearRaft[kRidaz]), X(nearRaft["NearRaft"]), kRaftHalfWidth);
    EXPECT_NEAR(Y(nearRaft[kRidaz]), 0.0f, 1.0f);
    EXPECT_NEAR(X(farRaft[kRidaz]), X(farRaft["FarRaft"]), kRaftHalfWidth);
    EXPECT_NEAR(Y(farRaft[kRidaz]), 0.0f, 1.0f);

    // Both at the door with every coin, the thrown rabbit's counted twice.
    const Dump end(dumps.at(atTheDoor));
    for (const char* name : {kRidaz, kRabbit})
    {
        EXPECT_NEAR(X(end[name]), kLevel3DoorX, 100.0f) << name;
        EXPECT_NEAR(Y(end[name]), 0.0f, 2.0f) << name;
    }
    const std::vector<const nlohmann::json*> coins = end.Named("Coin");
    EXPECT_EQ(coins.size(), kLevel3Coins);
    for (const nlohmann::json* coin : coins)
        EXPECT_TRUE(Flag(*coin, "Pickable", "collected")) << coin->value("name", "") << " at " << X(*coin);
    EXPECT_GE(CoinsOf(end), static_cast<int>(kLevel3Coins) + 3);
    EXPECT_EQ(HitPointsOf(dumps.at(atTheDoor)), 5) << "no fall on the way";
}

TEST(Level3Replay, WithoutTheThrowTheSecondRaftWaitsAndTheRavineSendsBothBackToTheLantern)
{
    // Ridaz keeps the rabbit on its head: the ledge switch stays off, the second raft waits, and
    // Ridaz's walk onto where the raft should be ends in the ravine. The fall costs a hit point
    // and brings both back to the first lantern, the one passed last.
    const Replay replay(3);
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(Level3PressCount));
    const std::vector<int> lifts = PassesOf(replay.text, "key N down");
    ASSERT_EQ(lifts.size(), static_cast<size_t>(Level3LiftCount));
    const std::string variant = WithoutKey(replay.text, "N", lifts[RabbitThrownToTheLedge]);
    std::vector<int> passes;
    for (int pass = lifts[RabbitThrownToTheLedge]; pass <= replay.spacePresses[RidazOffTheSecondRaft]; pass += 5)
        passes.push_back(pass);
    const std::map<int, std::string> dumps = Play("level3_variant", variant, passes, 3);
    int back = 0;
    for (size_t i = 1; i < passes.size() && !back; ++i)
        if (HitPointsOf(dumps.at(passes[i])) < HitPointsOf(dumps.at(passes[i - 1]))) back = passes[i];
    ASSERT_NE(back, 0) << "no fall was caught";
    const Dump fallen(dumps.at(back - 5)), respawned(dumps.at(back));
    EXPECT_FALSE(On(fallen, "LedgeSwitch"));
    EXPECT_FALSE(Moving(fallen, "SecondRaft"));
    EXPECT_GT(X(fallen[kRidaz]), kSecondRavine[0]) << "in the second ravine";
    EXPECT_LT(X(fallen[kRidaz]), kSecondRavine[1]);
    EXPECT_LT(Y(fallen[kRidaz]), -40.0f);
    EXPECT_EQ(HitPointsOf(dumps.at(back)), 4);
    EXPECT_NEAR(X(respawned[kRidaz]), kFirstLanternX, 1.0f);
    // The rabbit, still held or set down behind Ridaz, comes back with it.
    EXPECT_NEAR(X(respawned[kRabbit]), kFirstLanternX, 25.0f);
}

TEST(Level3Replay, EndsThroughTheDoorInTheLevelTransition)
{
    const Replay replay(3);
    ASSERT_EQ(replay.spacePresses.size(), static_cast<size_t>(Level3PressCount));
    ExpectTheFinish("level3_finish", replay.text, replay.spacePresses[Level3DoorOpens], replay.lastPass, 3,
                    "GSLevelTransition");
}
