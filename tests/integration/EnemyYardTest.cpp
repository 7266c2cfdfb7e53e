// The enemy yard played headless by its replay (tests/replays/enemy_yard.txt): Ridaz walks up to
// the patrolling squirrel, which chases him; he jumps and comes down on it, stands on it, steps
// off, lifts it, carries it and throws it; then he jumps the squirrel and the crate beyond it and
// waits in front of the card turret, which has been shooting at the crate on its period, until
// its arrow hits him: a heart goes and the pair are back at the spawn.
#include "GameRunner.h"
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
constexpr int kFrames = 800;
constexpr int kStep = 2;
constexpr double kPass = 1.0 / 60.0;

std::string Text(const nlohmann::json& object, const char* type, const char* field)
{
    const nlohmann::json& value = Field(object, type, field);
    return value.is_string() ? value.get<std::string>() : "";
}

double Number(const nlohmann::json& object, const char* type, const char* field)
{
    const nlohmann::json& value = Field(object, type, field);
    return value.is_number() ? value.get<double>() : 0.0;
}

int HitPoints(const Dump& dump)
{
    return static_cast<int>(Number(dump["Players"], "Health", "hitPoints"));
}
} // namespace

TEST(EnemyYard, TheSquirrelIsChasedStompedCarriedAndThrownAndTheTurretsArrowCostsAHeart)
{
    std::vector<int> passes;
    for (int pass = 0; pass < kFrames; pass += kStep)
        passes.push_back(pass);
    const YardRun run =
        PlayYard("enemy_yard", "enemy_yard",
                 ReadFile(std::string(QW_SOURCE_DIR) + "/tests/replays/enemy_yard.txt"), passes, kFrames,
                 {"--seed", "1"}); // the squirrel picks idle or patrol at random: this seed patrols first
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;

    // Walk the run once, noting when each thing first happened.
    int reversal = -1, chase = -1, stomp = -1, carried = -1, thrown = -1, hit = -1;
    float bounce = 0.0f, xBeforeHit = 0.0f;
    bool arrowFlyingBeforeHit = false;
    std::vector<double> shots; // seconds
    float lastVelocityX = 0.0f;
    for (int pass : passes)
    {
        const Dump dump(run.dumps.at(pass));
        const nlohmann::json& squirrel = dump["Squirrel"];
        const nlohmann::json& ridaz = dump[kRidaz];
        const std::string state = Text(squirrel, "EnemySquirrel", "state");
        const float velocityX = static_cast<float>(Number(squirrel, "EnemySquirrel", "velocityX"));
        if (reversal < 0 && state == "patrol" && lastVelocityX > 0.0f && velocityX < 0.0f) reversal = pass;
        lastVelocityX = velocityX;
        if (chase < 0 && state == "chase")
        {
            chase = pass;
            EXPECT_EQ(Text(squirrel, "EnemySquirrel", "target"), kRidaz);
        }
        if (stomp < 0 && state == "stunned")
        {
            stomp = pass;
            bounce = Speed(ridaz, 1);
        }
        if (carried < 0 && Text(ridaz, "Throw", "carriedObject") == "Squirrel" &&
            Flag(ridaz, "Throw", "carrying"))
            carried = pass;
        if (carried >= 0 && thrown < 0 && Text(ridaz, "Throw", "carriedObject").empty()) thrown = pass;
        // A shot resets the cool-down to the delay; the dump's value tells when it was fired.
        const nlohmann::json& turret = dump["CardTurret"];
        const double cooldown = Number(turret, "EnemyTurret", "cooldown");
        const double firedAt = pass * kPass - (2.0 - cooldown);
        if (cooldown > 2.0 - 2 * kStep * kPass && (shots.empty() || firedAt - shots.back() > 0.5))
            shots.push_back(firedAt);
        if (hit < 0 && HitPoints(dump) < 5)
            hit = pass;
        else if (hit < 0)
        {
            xBeforeHit = X(ridaz);
            arrowFlyingBeforeHit = Flag(turret, "EnemyTurret", "arrowFlying");
        }
    }

    // It patrols out and back before Ridaz comes near, then chases him.
    ASSERT_GT(reversal, 0);
    EXPECT_NEAR(reversal * kPass, 2.0, 0.1) << "the first leg of a four-second, two-lap patrol";
    ASSERT_GT(chase, reversal);
    // Landed on, it lies stunned and Ridaz bounces off it.
    ASSERT_GT(stomp, chase);
    EXPECT_GT(bounce, 100.0f);
    EXPECT_EQ(HitPoints(Dump(run.dumps.at(stomp))), 5) << "a stomp costs nothing";
    EXPECT_TRUE(Flag(Dump(run.dumps.at(stomp + kStep))["Squirrel"], "AbleToPickUp", "pickable"));
    // Lifted while it lies stunned, carried and thrown.
    ASSERT_GT(carried, stomp);
    ASSERT_GT(thrown, carried);
    EXPECT_GT(Y(Dump(run.dumps.at(thrown + 10))["Squirrel"]), 40.0f) << "flying high from the throw";
    EXPECT_EQ(Text(Dump(run.dumps.at(thrown + 10))["Squirrel"], "EnemySquirrel", "state"), "stunned");

    // The turret fires on its period: two seconds of cool-down and 0.75 of wind-up.
    ASSERT_GE(shots.size(), 4u);
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 2.75, 0.05) << "between shots " << i - 1 << " and " << i;

    // Its arrow finds Ridaz waiting in front of it: a heart goes and the pair are back at x = 10.
    ASSERT_GT(hit, thrown);
    EXPECT_TRUE(arrowFlyingBeforeHit);
    EXPECT_GT(xBeforeHit, 240.0f);
    const Dump after(run.dumps.at(hit));
    EXPECT_EQ(HitPoints(after), 4);
    EXPECT_NEAR(X(after[kRidaz]), 10.0f, 4.0f);
}
