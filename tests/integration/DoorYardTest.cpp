// The door yard played headless: Ridaz runs over five coins and through a mushroom switch to the
// exit door (x = 260) and waits there under its bubble until the rabbit comes; the finish counts
// their coins, opens on Space and ends the yard, the only level, in the game's end. On the left
// the rabbit walks into a solid switch, hops over it and is held by the vine gate (x = -150).
#include "TestYard.h"

#include <gtest/gtest.h>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
const char* const kRabbit = "SkinModel_Player_Rabbit";
const char* const kDoor = "ExitDoorTrigger";
constexpr float kGateX = -150.0f;

std::string Phase(const Dump& dump)
{
    const nlohmann::json& phase = Field(dump[kDoor], "Door", "phase");
    return phase.is_string() ? phase.get<std::string>() : "";
}
int Coins(const Dump& dump, const char* character)
{
    const nlohmann::json& coins = Field(dump[character], "PlayerInput", "coins");
    return coins.is_number() ? coins.get<int>() : -1;
}
} // namespace

TEST(DoorYard, TheSwitchLightsRidazWaitsUnderItsBubbleAndTheFinishCountsOpensAndEndsTheGame)
{
    // Ridaz runs right and stops in the door's reach; the rabbit (M) follows; Space once the
    // count is done.
    const char* script = "30 key D down\n200 key D up\n260 key M down\n266 key M up\n290 key D down\n"
                         "480 key D up\n540 key SPACE down\n546 key SPACE up\n";
    const YardRun run =
        PlayYard("door_yard", "door_finish", script, {150, 230, 500, 539, 545, 650, 700, 780}, 781);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;

    // Through the switch: on, and its model plays its activation and gives way to the lit one.
    const Dump through(run.dumps.at(150)), waiting(run.dumps.at(230));
    EXPECT_TRUE(Flag(through["RunSwitch"], "Switch", "activated"));
    EXPECT_TRUE(Flag(through["RunSwitchOn"], "ChildSwitchEffects", "started"));
    EXPECT_FALSE(Flag(through["StepSwitch"], "Switch", "activated")) << "the other switch is untouched";
    EXPECT_TRUE(Flag(waiting["RunSwitchOn"], "ChildSwitchEffects", "done"));
    EXPECT_EQ(Alpha(waiting["RunSwitchModel"]), 0.0f);
    EXPECT_EQ(Alpha(waiting["RunSwitchOn"]), 1.0f);

    // Ridaz alone at the door: the bubble of its row over it.
    EXPECT_EQ(Phase(waiting), "waiting");
    EXPECT_TRUE(Flag(waiting[kDoor], "Door", "indicatorShown"));
    EXPECT_EQ(Field(waiting[kDoor], "Door", "indicatorRow"), 0);
    EXPECT_GT(X(waiting["ExitIndicator"]), X(waiting[kRidaz]) + 19.0f);
    EXPECT_GT(Y(waiting["ExitIndicator"]), Y(waiting[kRidaz]) + 20.0f);

    // Both in: the count ends at their coins, drawn large, and waits for Space.
    const Dump counted(run.dumps.at(500)), before(run.dumps.at(539)), opened(run.dumps.at(545));
    const int coins = Coins(counted, kRidaz) + Coins(counted, kRabbit);
    EXPECT_GE(coins, 5) << "the five coins, and any combo bonus";
    EXPECT_EQ(Phase(counted), "waitingForSpace");
    EXPECT_FALSE(Flag(counted[kDoor], "Door", "indicatorShown"));
    EXPECT_EQ(Field(counted[kDoor], "Door", "shownCount"), coins);
    EXPECT_EQ(Field(counted[kDoor], "Door", "shownSize"), 50);
    EXPECT_TRUE(Flag(counted[kDoor], "Door", "prompt"));
    EXPECT_FALSE(Flag(counted[kRidaz], "PlayerInput", "active")) << "held at the door";
    EXPECT_EQ(Phase(before), "waitingForSpace");
    EXPECT_EQ(Phase(opened), "opening");

    // Two seconds of the door opening, then both walk in and the game ends.
    const Dump still(run.dumps.at(650)), walking(run.dumps.at(700)), end(run.dumps.at(780));
    for (const char* character : {kRidaz, kRabbit})
    {
        EXPECT_NEAR(X(still[character]), X(opened[character]), 0.5f) << character;
        EXPECT_GT(X(walking[character]), X(opened[character]) + 5.0f) << character;
    }
    EXPECT_EQ(Phase(walking), "walkingIn");
    EXPECT_EQ(end.states, std::vector<std::string>{"GSGameOver"});
}

TEST(DoorYard, ASolidSwitchTurnsOnAtATouchAndTheVineGateHoldsTheWay)
{
    // The rabbit (M) walks left into the solid switch, hops over it and on to the gate.
    const char* script = "20 key M down\n26 key M up\n40 key A down\n130 key SPACE down\n136 key SPACE up\n"
                         "300 key A up\n";
    const YardRun run = PlayYard("door_yard", "door_gate", script, {129, 300}, 301);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    const Dump atSwitch(run.dumps.at(129)), atGate(run.dumps.at(300));
    EXPECT_TRUE(Flag(atSwitch["StepSwitch"], "Switch", "activated"));
    EXPECT_GT(X(atSwitch[kRabbit]), -70.0f) << "the switch is solid";
    EXPECT_LT(X(atGate[kRabbit]), -100.0f) << "over the switch";
    EXPECT_GT(X(atGate[kRabbit]), kGateX) << "the gate is shut";
    EXPECT_FALSE(Flag(atGate["VineGate"], "UnlockableDoor", "unlocked"));
    EXPECT_EQ(Alpha(atGate["VineGate"]), 1.0f);
}
