// The misty riverbank's levels played from their start through the exit door by their replays
// (tests/replays/levelN.txt, made by tools/levels/make_replay.py from tools/levels/replays/), in
// a scratch copy of the game folder. Level 4: Ridaz stomps the squirrel, lifts it and throws it
// into the river, both cross the ford on the crystal slabs that come and go and ride the stone
// disc up to the high bank, never falling, and go through the door to the next level.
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

const nlohmann::json& Object(const nlohmann::json& dump, const std::string& name)
{
    static const nlohmann::json none = nlohmann::json::object();
    for (const nlohmann::json& object : dump["objects"])
        if (object["name"] == name) return object;
    return none;
}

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
        const nlohmann::json value = Field(Object(dump, name), "PlayerInput", "coins");
        if (value.is_number()) coins += value.get<int>();
    }
    return coins;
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

    int stunned = 0, carried = 0, thrown = 0, inTheRiver = 0;
    std::map<std::string, int> onCrystal;
    std::map<std::string, int> onDisc;
    for (const auto& [pass, dump] : dumps)
    {
        EXPECT_EQ(HitPointsOf(dump.dump()), kHitPoints) << "nobody falls or is caught, pass " << pass;
        const nlohmann::json& squirrel = Object(dump, "Squirrel");
        const nlohmann::json& ridaz = Object(dump, kRidaz);
        if (!stunned && Field(squirrel, "EnemySquirrel", "state") == "stunned") stunned = pass;
        if (stunned && !carried && Field(ridaz, "Throw", "carriedObject") == "Squirrel") carried = pass;
        if (carried && !thrown && Field(ridaz, "Throw", "carriedObject") != "Squirrel" && Y(squirrel) > 30.0f)
            thrown = pass;
        if (thrown && !inTheRiver && Y(squirrel) < kRiverFloor) inTheRiver = pass;
        for (const char* name : {kRidaz, kRabbit})
        {
            const nlohmann::json& character = Object(dump, name);
            for (int i = 0; i < 2; ++i)
                if (std::fabs(X(character) - kCrystalX[i]) < 25.0f && std::fabs(Y(character) - kFordY) < 2.0f &&
                    Field(Object(dump, kCrystals[i]), "VanishingPlatform", "visible") == true)
                    ++onCrystal[std::string(name) + " " + kCrystals[i]];
            const nlohmann::json& disc = Object(dump, "Disc");
            if (std::fabs(X(character) - X(disc)) < 20.0f && Y(character) > Y(disc) - 1.0f &&
                Y(character) < Y(disc) + 3.0f && Y(disc) > 40.0f)
                ++onDisc[name];
        }
    }
    ASSERT_NE(stunned, 0) << "the squirrel was never stomped";
    ASSERT_NE(carried, 0) << "Ridaz never lifted the stunned squirrel";
    ASSERT_NE(thrown, 0) << "Ridaz never threw it";
    EXPECT_NE(inTheRiver, 0) << "the thrown squirrel never sank in the river";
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
        EXPECT_NEAR(Y(Object(end, name)), kHighBankY, 2.0f) << name;
    EXPECT_GE(CoinsOf(end), 12);
}

TEST(Level4Replay, EndsThroughTheDoorInTheLevelTransition)
{
    const Replay replay(4);
    ASSERT_FALSE(replay.spacePresses.empty());
    ExpectTheFinish("level4_finish", replay.text, replay.spacePresses.back(), replay.lastPass, 4,
                    "GSLevelTransition");
}
