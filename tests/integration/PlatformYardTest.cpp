// The platform yard played headless with its replay (tests/replays/platform_yard.txt): Ridaz
// rides the raft across the gap (ground ends at x = 100 and starts again at 300), rides the disc
// up from the foot of its circle and jumps onto the ledge at 100 (670 to 750), crosses the
// brambles' pit (1000 to 1060) on the crystal slab while it is there, drops with the cracked
// slab into its pit (1265 to 1315, floor at -30), slides on the ice (1520 to 1720) once the
// run key is let go, and runs through a mushroom switch (at 1880) that sets a second raft going,
// which takes it over the last gap (1920 to 2120).
#include "TestYard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
constexpr int kStep = 10; // passes between dumps

struct Replay
{
    std::string script;
    int end = 0;     // its last pass
    int letGo = 0;   // the pass the run key is let go on the ice
    int goAgain = 0; // and pressed again after the slide
};

// The pass of a replay line "<pass> <event>", or 0 when the line is another event.
int PassOf(const std::string& line, const std::string& event)
{
    int pass = 0, length = 0;
    if (std::sscanf(line.c_str(), "%d %n", &pass, &length) != 1) return 0;
    return line.compare(static_cast<std::size_t>(length), std::string::npos, event) == 0 ? pass : 0;
}

Replay PlatformReplay()
{
    Replay replay;
    replay.script = ReadFile(std::string(QW_SOURCE_DIR) + "/tests/replays/platform_yard.txt");
    bool onIce = false;
    for (const std::string& line : Lines(replay.script))
    {
        int pass = 0;
        if (line.find("On the ice") != std::string::npos) onIce = true;
        if (std::sscanf(line.c_str(), "# the end: pass %d", &pass) == 1) replay.end = pass;
        if (onIce && !replay.letGo) replay.letGo = PassOf(line, "key D up");
        if (replay.letGo && !replay.goAgain) replay.goAgain = PassOf(line, "key D down");
    }
    return replay;
}

bool Grounded(const nlohmann::json& object)
{
    return Flag(object, "Jump", "grounded");
}
// Standing on something without running: carried, if it moves.
bool Standing(const nlohmann::json& object)
{
    return Grounded(object) && !Flag(object, "Run", "moveRight") && !Flag(object, "Run", "moveLeft");
}
} // namespace

TEST(PlatformYard, RidazRidesRaftAndDiscCrossesOnTheCrystalFallsWithTheSlabAndSlidesOnIce)
{
    const Replay replay = PlatformReplay();
    ASSERT_GT(replay.end, 0) << "the replay names its last pass";
    ASSERT_GT(replay.goAgain, replay.letGo) << "the replay lets go of the run key on the ice";
    std::vector<int> passes;
    for (int pass = 0; pass <= replay.end; pass += kStep)
        passes.push_back(pass);
    passes.push_back(replay.letGo);
    passes.push_back(replay.goAgain);
    const YardRun run = PlayYard("platform_yard", "platform_yard", replay.script, passes, replay.end + 1);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    std::map<int, Dump> dumps;
    for (const auto& [pass, text] : run.dumps)
        dumps.emplace(pass, Dump(text));

    int onRaft = 0, onDisc = 0, onCrystal = 0, downWithSlab = 0, onSwitchedRaft = 0, heldRaft = 0;
    float switchedFrom = NAN, switchedTo = NAN;
    float raftFrom = NAN, raftTo = NAN, lowestOffset = 1e9f, highestOffset = -1e9f, highestOnDisc = 0.0f;
    bool reachedLedge = false;
    for (const auto& [pass, dump] : dumps)
    {
        const nlohmann::json& ridaz = dump[kRidaz];
        const float x = X(ridaz), y = Y(ridaz);
        ASSERT_GT(y, -25.0f) << "Ridaz fell at pass " << pass << ", x " << x;

        // Standing over the gap: only the raft holds it there.
        if (Standing(ridaz) && x > 106.0f && x < 294.0f)
        {
            const float raft = X(dump["Raft"]);
            ++onRaft;
            if (std::isnan(raftFrom)) raftFrom = raft;
            raftTo = raft;
            lowestOffset = std::min(lowestOffset, x - raft);
            highestOffset = std::max(highestOffset, x - raft);
            EXPECT_NEAR(y, 0.0f, 0.5f) << pass;
        }
        // Standing above the ground on the disc's side of the yard.
        if (Standing(ridaz) && x > 520.0f && x < 660.0f && y > 3.0f)
        {
            ++onDisc;
            EXPECT_NEAR(y, Y(dump["Disc"]), 1.0f) << "on the disc's top at pass " << pass;
            EXPECT_NEAR(x, X(dump["Disc"]), 20.0f) << pass;
            highestOnDisc = std::max(highestOnDisc, y);
        }
        if (Grounded(ridaz) && x > 670.0f && x < 750.0f && std::fabs(y - 100.0f) < 0.5f) reachedLedge = true;
        // Over the brambles' pit.
        if (x > 1005.0f && x < 1055.0f)
        {
            ++onCrystal;
            EXPECT_TRUE(Flag(dump["CrystalSlab"], "VanishingPlatform", "visible")) << pass;
            EXPECT_NEAR(y, 0.0f, 1.0f) << "walking on the slab at pass " << pass;
        }
        // The second raft stands still until the switch is on, and then carries Ridaz over.
        const nlohmann::json& switched = dump["SwitchedRaft"];
        if (!Flag(dump["RaftSwitch"], "Switch", "activated"))
        {
            ++heldRaft;
            EXPECT_EQ(X(switched), 2020.0f) << pass;
            EXPECT_FALSE(Flag(switched, "MovingPlatform", "moving")) << pass;
        }
        if (Standing(ridaz) && x > 1926.0f && x < 2114.0f)
        {
            ++onSwitchedRaft;
            if (std::isnan(switchedFrom)) switchedFrom = X(switched);
            switchedTo = X(switched);
            EXPECT_NEAR(x - X(switched), -14.0f, 6.0f) << pass;
            EXPECT_NEAR(y, 0.0f, 0.5f) << pass;
        }
        // Down in the slab's pit.
        if (x > 1265.0f && x < 1315.0f && y < -5.0f && Grounded(ridaz))
        {
            ++downWithSlab;
            EXPECT_NEAR(y, Y(dump["CrackedSlab"]), 1.0f) << "on the slab at pass " << pass;
        }
    }

    EXPECT_GE(onRaft, 8) << "rode for over a second";
    EXPECT_GT(raftTo - raftFrom, 50.0f) << "the raft carried Ridaz along";
    EXPECT_LT(highestOffset - lowestOffset, 2.0f) << "Ridaz kept its place on the raft";
    EXPECT_GE(onDisc, 8);
    EXPECT_GT(highestOnDisc, 80.0f) << "carried up to near the ledge's height";
    EXPECT_TRUE(reachedLedge);
    EXPECT_GE(onCrystal, 2);
    EXPECT_GE(downWithSlab, 2);

    const Dump& letGo = dumps.at(replay.letGo);
    const Dump& slid = dumps.at(replay.goAgain);
    const Dump& last = dumps.rbegin()->second;
    EXPECT_EQ(last.states, std::vector<std::string>{"GSLevel"});
    EXPECT_EQ(Field(last["Players"], "Health", "hitPoints"), 5) << "no brambles touched";

    const nlohmann::json& slab = last["CrackedSlab"];
    EXPECT_TRUE(Flag(slab, "DroppingPlatform", "landed"));
    EXPECT_TRUE(Flag(slab, "DroppingPlatform", "dropSoundPlayed"));
    EXPECT_TRUE(Flag(last["CrackedSlabSwitch"], "Switch", "activated"));
    EXPECT_NEAR(Y(slab), -30.0f + 8.5f, 1.0f) << "lying on the pit's floor";

    // The ice: on grass a character stops 9 units after letting go.
    const float from = X(letGo[kRidaz]), to = X(slid[kRidaz]);
    EXPECT_GT(from, 1520.0f) << "on the ice when it let go";
    EXPECT_GT(to - from, 40.0f) << "slid on";
    EXPECT_LT(to, 1720.0f) << "and stopped on the ice";
    EXPECT_NEAR(Speed(slid[kRidaz], 0), 0.0f, 0.5f);

    EXPECT_GT(heldRaft, 100) << "the second raft waited for the switch";
    EXPECT_GE(onSwitchedRaft, 8);
    EXPECT_GT(switchedTo - switchedFrom, 50.0f);
    EXPECT_GT(X(last[kRidaz]), 2120.0f) << "over the last gap";
    EXPECT_NEAR(Y(last[kRidaz]), 0.0f, 0.5f);
}
