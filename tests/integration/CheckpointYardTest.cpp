// Checkpoints played headless in the checkpoint yard: Ridaz runs through the lantern at x = 60,
// which moves the pair's spawn there and lights up; the thorn bush at 140 and then the pit
// beyond x = 200 each cost a hit point and bring both characters back to the lantern with the
// rabbit its 24 behind; the ferry over the far gap shuttles all the while, its switch on.
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
const char* const kRabbit = "SkinModel_Player_Rabbit";
constexpr float kLantern = 60.0f, kRabbitBehind = 24.0f, kPitEdge = 200.0f;
constexpr int kLast = 460;

int HitPoints(const Dump& dump)
{
    const nlohmann::json& value = Field(dump["Players"], "Health", "hitPoints");
    return value.is_number() ? value.get<int>() : -1;
}
std::vector<float> Spawn(const Dump& dump)
{
    const nlohmann::json& value = Field(dump["Players"], "ParentSpawnLocation", "spawnPosition");
    return value.is_array() ? value.get<std::vector<float>>() : std::vector<float>{};
}
} // namespace

TEST(CheckpointYard, TheLanternTakesTheSpawnAndTheThornsAndThePitSendBothBackToIt)
{
    std::vector<int> passes;
    for (int pass = 10; pass <= kLast; pass += 2)
        passes.push_back(pass);
    const YardRun run = PlayYard("checkpoint_yard", "checkpoint_yard",
                                 ReadFile(std::string(QW_SOURCE_DIR) + "/tests/replays/checkpoint_yard.txt"),
                                 passes, kLast + 1);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;

    const Dump start(run.dumps.at(10));
    EXPECT_EQ(HitPoints(start), 5);
    EXPECT_EQ(Spawn(start), (std::vector<float>{0.0f, 2.0f, 0.0f})) << "where the characters start";
    EXPECT_FALSE(Flag(start["CheckPoint"], "CheckPoints", "activated"));
    EXPECT_FALSE(Flag(start["CheckPointLanternLit"], "CheckpointLantern", "lit"));

    // Follow the run: the pass the lantern is reached and the passes the hit points drop.
    int reached = 0;
    std::vector<int> hits;     // passes at which a hit point has gone
    std::vector<float> before; // Ridaz's place in the dump before each
    float ferryLeast = 1e9f, ferryMost = -1e9f;
    int ferryTurns = 0;
    float ferryPush = NAN;
    for (size_t i = 1; i < passes.size(); ++i)
    {
        const Dump previous(run.dumps.at(passes[i - 1])), dump(run.dumps.at(passes[i]));
        if (!reached && Flag(dump["CheckPoint"], "CheckPoints", "activated")) reached = passes[i];
        if (HitPoints(dump) < HitPoints(previous))
        {
            hits.push_back(passes[i]);
            before.push_back(X(previous[kRidaz]));
            before.push_back(Y(previous[kRidaz]));
            // Both back at the lantern, the rabbit its distance behind.
            EXPECT_NEAR(X(dump[kRidaz]), kLantern, 3.0f) << passes[i];
            EXPECT_NEAR(X(dump[kRabbit]), kLantern - kRabbitBehind, 3.0f) << passes[i];
            EXPECT_NEAR(Y(dump[kRidaz]), 1.0f, 2.0f) << passes[i];
        }
        const float ferry = X(dump["Ferry"]);
        ferryLeast = std::min(ferryLeast, ferry);
        ferryMost = std::max(ferryMost, ferry);
        const nlohmann::json& push = Field(dump["Ferry"], "CheckpointMovement", "movementForce");
        if (push.is_array())
        {
            const float x = push[0].get<float>();
            if (!std::isnan(ferryPush) && x != ferryPush) ++ferryTurns;
            ferryPush = x;
        }
    }

    ASSERT_NE(reached, 0) << "the lantern was never reached";
    const Dump lit(run.dumps.at(reached + 20));
    EXPECT_EQ(Spawn(lit), (std::vector<float>{kLantern, 2.0f, 0.0f}));
    EXPECT_TRUE(Flag(lit["CheckPointLanternLit"], "CheckpointLantern", "lit"));

    ASSERT_EQ(hits.size(), 2u) << "the thorns, then the pit";
    EXPECT_GT(hits[0], reached);
    EXPECT_LT(before[0], 140.0f) << "the thorns stopped Ridaz before the bush's middle";
    EXPECT_GT(before[2], kPitEdge) << "the second hit was the fall, past the pit's edge";
    EXPECT_LT(before[3], -30.0f) << "deep in the pit";
    const Dump end(run.dumps.at(kLast));
    EXPECT_EQ(HitPoints(end), 3);
    EXPECT_EQ(Field(end["Players"], "RespawnChildren", "falls"), 1);
    EXPECT_EQ(Spawn(end), (std::vector<float>{kLantern, 2.0f, 0.0f})) << "still the lantern";
    EXPECT_EQ(end.states, std::vector<std::string>{"GSLevel"});

    // The ferry keeps between its two points, turning at each.
    EXPECT_GE(ferryTurns, 4);
    EXPECT_GT(ferryLeast, 490.0f);
    EXPECT_LT(ferryMost, 530.0f);
}
