// The misty riverbank's levels played from their start through the exit door by their replays
// (tests/replays/levelN.txt, made by tools/levels/make_replay.py from tools/levels/replays/), in
// a scratch copy of the game folder. Level 4: Ridaz stomps the squirrel, lifts it and throws it
// into the river, both cross the ford on the crystal slabs that come and go and ride the stone
// disc up to the high bank, never falling, and go through the door to the next level. Level 5:
// the rabbit hears Bramble out (two pages) and his gate fades; it pushes the first block against
// the high bank and climbs it, crosses the weir's crystal slabs and pushes the second block to
// the step below the door; Ridaz follows up both blocks as steps. Level 6: Ridaz jumps the
// brambles' ditch and runs over the falls on three cracked slabs that drop under it onto the rocks
// below, where the rabbit hops across lower down; Ridaz floats over the wide bed of brambles, the
// rabbit double-jumps it, and nobody is ever hurt by them; on the island past them Ridaz stomps
// the squirrel and throws it into the pool, and the pool's slab drops under Ridaz onto its rock,
// where the rabbit crosses after.
#include "LevelReplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace levelreplay;

namespace
{
// Level 4 (tools/levels/level4.level)
const float kFordY = -6.0f;                          // the tops of the crystal slabs
const float kCrystalX[] = {365.0f, 515.0f};          // their middles; each is 50 wide
const char* const kCrystals[] = {"FordCrystal", "FordCrystal_2"};
const float kRiverFloor = -100.0f;                   // the characters' floor under the river
const float kHighBankY = 94.0f;
const int kHitPoints = 5;

// Level 5 (tools/levels/level5.level)
const float kBankFace = 300.0f;  // the high bank's face, 40 up, the first block's place below it
const float kStepFace = 950.0f;  // the step up to the door, 40 higher, the second block's below it
const float kBlockStart[] = {262.0f, 912.0f};
const char* const kBlocks[] = {"StoneBlock", "StoneBlock_2"};
const float kWeirDoorBankY = 80.0f;

// Level 6 (tools/levels/level6.level)
// the falls' three slabs and the pool's, each dropping onto a rock
const char* const kDroppingSlabs[] = {"FallsSlab", "FallsSlab_2", "FallsSlab_3", "PoolSlab"};
const float kOnTheRocksY = -22.0f;                   // a fallen slab's top, on its rock
const float kBedStart = 800.0f, kBedEnd = 900.0f;    // the wide bed of brambles
const float kIslandStart = 1140.0f, kIslandEnd = 1340.0f; // the squirrel's island
const float kDoorBankY = 0.0f;


nlohmann::json Field(const nlohmann::json& object, const char* type, const char* field)
{
    if (!object.contains("fields") || !object["fields"].contains(type)) return nullptr;
    return object["fields"][type].value(field, nlohmann::json());
}

float X(const nlohmann::json& object) { return object.contains("position") ? object["position"][0].get<float>() : NAN; }
float Y(const nlohmann::json& object) { return object.contains("position") ? object["position"][1].get<float>() : NAN; }

int CoinsOf(const nlohmann::json& dump)
{
    int coins = 0;
    for (const char* name : {kRidaz, kRabbit})
    {
        const nlohmann::json value = Field(ObjectNamed(dump, name), "PlayerInput", "coins");
        if (value.is_number()) coins += value.get<int>();
    }
    return coins;
}

// What became of the squirrel, by the first pass of each step: stomped (stunned), lifted by
// Ridaz, thrown (let go and flying higher than a jump, 30 above `ground`) and sunk in the river
// after.
struct SquirrelFate
{
    int stunned = 0, carried = 0, thrown = 0, sunk = 0;
    float stunnedAt = NAN; // where it lay stunned
};

SquirrelFate FollowTheSquirrel(const std::map<int, nlohmann::json>& dumps, float ground)
{
    SquirrelFate fate;
    for (const auto& [pass, dump] : dumps)
    {
        const nlohmann::json& squirrel = ObjectNamed(dump, "Squirrel");
        const nlohmann::json carried = Field(ObjectNamed(dump, kRidaz), "Throw", "carriedObject");
        if (!fate.stunned && Field(squirrel, "EnemySquirrel", "state") == "stunned")
        {
            fate.stunned = pass;
            fate.stunnedAt = X(squirrel);
        }
        if (fate.stunned && !fate.carried && carried == "Squirrel") fate.carried = pass;
        if (fate.carried && !fate.thrown && carried != "Squirrel" && Y(squirrel) > ground + 30.0f) fate.thrown = pass;
        if (fate.thrown && !fate.sunk && Y(squirrel) < kRiverFloor) fate.sunk = pass;
    }
    return fate;
}

void ExpectStompedLiftedThrownAndSunk(const SquirrelFate& fate)
{
    ASSERT_NE(fate.stunned, 0) << "the squirrel was never stomped";
    ASSERT_NE(fate.carried, 0) << "Ridaz never lifted the stunned squirrel";
    ASSERT_NE(fate.thrown, 0) << "Ridaz never threw it";
    EXPECT_NE(fate.sunk, 0) << "the thrown squirrel never sank in the river";
}

// Every tenth pass of the replay up to the Space that opens the door, parsed.
std::map<int, nlohmann::json> EveryTenthPass(const std::string& name, const Replay& replay, int level)
{
    std::vector<int> passes;
    for (int pass = 10; pass < replay.spacePresses.back(); pass += 10)
        passes.push_back(pass);
    passes.push_back(replay.spacePresses.back() - 1);
    std::map<int, nlohmann::json> parsed;
    for (const auto& [pass, text] : Play(name, replay.text, passes, level))
        parsed[pass] = nlohmann::json::parse(text);
    return parsed;
}
} // namespace

TEST(Level4Replay, TheSquirrelIsStunnedCarriedAndThrownInTheRiverAndTheFordAndTheDiscAreRidden)
{
    const Replay replay(4);
    ASSERT_FALSE(replay.spacePresses.empty());
    const std::map<int, nlohmann::json> dumps = EveryTenthPass("level4_replay", replay, 4);

    std::map<std::string, int> onCrystal;
    std::map<std::string, int> onDisc;
    for (const auto& [pass, dump] : dumps)
    {
        EXPECT_EQ(HitPointsOf(dump.dump()), kHitPoints) << "nobody falls or is caught, pass " << pass;
        for (const char* name : {kRidaz, kRabbit})
        {
            const nlohmann::json& character = ObjectNamed(dump, name);
            for (int i = 0; i < 2; ++i)
                if (std::fabs(X(character) - kCrystalX[i]) < 25.0f && std::fabs(Y(character) - kFordY) < 2.0f &&
                    Field(ObjectNamed(dump, kCrystals[i]), "VanishingPlatform", "visible") == true)
                    ++onCrystal[std::string(name) + " " + kCrystals[i]];
            const nlohmann::json& disc = ObjectNamed(dump, "Disc");
            if (std::fabs(X(character) - X(disc)) < 20.0f && Y(character) > Y(disc) - 1.0f &&
                Y(character) < Y(disc) + 3.0f && Y(disc) > 40.0f)
                ++onDisc[name];
        }
    }
    ExpectStompedLiftedThrownAndSunk(FollowTheSquirrel(dumps, 0.0f));
    for (const char* name : {kRidaz, kRabbit})
    {
        for (const char* crystal : kCrystals)
            EXPECT_GT(onCrystal[std::string(name) + " " + crystal], 0) << name << " never stood on " << crystal;
        EXPECT_GT(onDisc[name], 0) << name << " never rode the disc up";
    }

    // Both on the high bank by the door, with the coins of the squirrel's patch, the ford and
    // the disc.
    const nlohmann::json& end = dumps.rbegin()->second;
    for (const char* name : {kRidaz, kRabbit})
        EXPECT_NEAR(Y(ObjectNamed(end, name)), kHighBankY, 2.0f) << name;
    EXPECT_GE(CoinsOf(end), 12);
}

TEST(Level5Replay, BramblesPagesOpenHisGateAndTheBlocksPushedToTheBanksAreTheSteps)
{
    const Replay replay(5);
    ASSERT_FALSE(replay.spacePresses.empty());
    const std::map<int, nlohmann::json> dumps = EveryTenthPass("level5_replay", replay, 5);

    int talking = 0, secondPage = 0, open = 0;
    std::map<std::string, int> onBlock;
    for (const auto& [pass, dump] : dumps)
    {
        EXPECT_EQ(HitPointsOf(dump.dump()), kHitPoints) << "nobody falls, pass " << pass;
        const nlohmann::json& bramble = ObjectNamed(dump, "Bramble");
        const nlohmann::json& gate = ObjectNamed(dump, "BrambleGate");
        if (!talking && Field(bramble, "Dialog", "running") == true)
        {
            talking = pass;
            EXPECT_EQ(Field(gate, "UnlockableDoor", "open"), false) << "shut while he talks";
            EXPECT_LT(X(ObjectNamed(dump, kRabbit)), X(gate)) << "held before the gate";
        }
        if (talking && !secondPage && Field(bramble, "Dialog", "page") == "no1") secondPage = pass;
        if (!open && Field(gate, "UnlockableDoor", "open") == true) open = pass;
        for (int i = 0; i < 2; ++i)
        {
            const nlohmann::json& block = ObjectNamed(dump, kBlocks[i]);
            for (const char* name : {kRidaz, kRabbit})
            {
                const nlohmann::json& character = ObjectNamed(dump, name);
                if (std::fabs(X(character) - X(block)) < 12.0f && Y(character) > Y(block) + 18.0f &&
                    Y(character) < Y(block) + 24.0f)
                    ++onBlock[std::string(name) + " " + kBlocks[i]];
            }
        }
    }
    ASSERT_NE(talking, 0) << "Bramble never talked";
    EXPECT_GT(secondPage, talking) << "his second page never came";
    ASSERT_GT(open, secondPage) << "his gate never opened";
    EXPECT_LT(ObjectNamed(dumps.at(open + 60), "BrambleGate").value("renderAlpha", 1.0), 0.01) << "faded away";

    // Each block was pushed from where it stood to the foot of its bank, and stays there.
    const nlohmann::json& end = dumps.rbegin()->second;
    const float faces[] = {kBankFace, kStepFace};
    for (int i = 0; i < 2; ++i)
    {
        const float x = X(ObjectNamed(end, kBlocks[i]));
        EXPECT_GT(x, kBlockStart[i] + 20.0f) << kBlocks[i];
        EXPECT_NEAR(x, faces[i] - 12.0f, 3.0f) << kBlocks[i] << " against the bank";
    }
    // Ridaz has no double jump: the blocks were its steps.
    for (const char* block : kBlocks)
        EXPECT_GT(onBlock[std::string(kRidaz) + " " + block], 0) << "Ridaz never stood on " << block;
    for (const char* name : {kRidaz, kRabbit})
        EXPECT_NEAR(Y(ObjectNamed(end, name)), kWeirDoorBankY, 2.0f) << name;
    EXPECT_GE(CoinsOf(end), 12);
}

TEST(Level6Replay, TheSlabsDropOntoTheRocksForTheRabbitTheBramblesAreFloatedAndTheSquirrelThrownInThePool)
{
    const Replay replay(6);
    ASSERT_FALSE(replay.spacePresses.empty());
    const std::map<int, nlohmann::json> dumps = EveryTenthPass("level6_replay", replay, 6);

    std::map<std::string, int> droppedUnderRidaz, rabbitOnFallen;
    bool floatedOverTheBed = false, doubleJumpedTheBed = false;
    for (const auto& [pass, dump] : dumps)
    {
        EXPECT_EQ(HitPointsOf(dump.dump()), kHitPoints) << "no bramble ever touched, nobody falls, pass " << pass;
        const nlohmann::json& ridaz = ObjectNamed(dump, kRidaz);
        const nlohmann::json& rabbit = ObjectNamed(dump, kRabbit);
        for (const char* name : kDroppingSlabs)
        {
            const nlohmann::json& slab = ObjectNamed(dump, name);
            if (Field(slab, "DroppingPlatform", "dropped") == true && std::fabs(X(ridaz) - X(slab)) < 40.0f &&
                droppedUnderRidaz[name] == 0)
                droppedUnderRidaz[name] = pass;
            if (Field(slab, "DroppingPlatform", "landed") == true && std::fabs(X(rabbit) - X(slab)) < 25.0f &&
                std::fabs(Y(rabbit) - Y(slab)) < 2.0f)
                ++rabbitOnFallen[name];
        }
        if (X(ridaz) > kBedStart && X(ridaz) < kBedEnd && Field(ridaz, "Floating", "floating") == true)
            floatedOverTheBed = true;
        if (X(rabbit) > kBedStart && X(rabbit) < kBedEnd && Field(rabbit, "DoubleJump", "doubleJumpUsed") == true)
            doubleJumpedTheBed = true;
    }
    const nlohmann::json& end = dumps.rbegin()->second;
    for (const char* name : kDroppingSlabs)
    {
        EXPECT_GT(droppedUnderRidaz[name], 0) << name << " never dropped under Ridaz";
        EXPECT_GT(rabbitOnFallen[name], 0) << "the rabbit never stood on " << name << " on its rock";
        EXPECT_NEAR(Y(ObjectNamed(end, name)), kOnTheRocksY, 1.5f) << name << " rests on its rock";
    }
    EXPECT_TRUE(floatedOverTheBed) << "Ridaz floated over the brambles";
    EXPECT_TRUE(doubleJumpedTheBed) << "the rabbit double-jumped them";
    // The squirrel stomped on its island, lifted, thrown and sunk in the pool, before Ridaz went
    // on over the pool's slab (so the rabbit, coming after, never meets it).
    const SquirrelFate squirrel = FollowTheSquirrel(dumps, 0.0f);
    ExpectStompedLiftedThrownAndSunk(squirrel);
    EXPECT_GT(squirrel.stunnedAt, kIslandStart);
    EXPECT_LT(squirrel.stunnedAt, kIslandEnd);
    EXPECT_LT(squirrel.sunk, droppedUnderRidaz["PoolSlab"]);
    for (const char* name : {kRidaz, kRabbit})
        EXPECT_NEAR(Y(ObjectNamed(end, name)), kDoorBankY, 2.0f) << name;
    EXPECT_GE(CoinsOf(end), 30) << "with the coins over the channel and the squirrel";
}
