// The physics in the real game: a level with a ground, three crates stacked with small gaps and a
// ball dropped beside them, played headless for three seconds of game time.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// Builds the XML of one crate with mass 2 at x = 0, with y as the height of its underside. The
// level uses 0.5, 17 and 33.5: with 16-unit crates that leaves a gap of 0.5 under each, so the
// crates have 0.5, 1 and 1.5 to fall before they rest at 0, 16 and 32.
std::string Crate(const std::string& name, float y)
{
    return "  <GameObject name=\"" + name + "\">\n    <Component type=\"Transform\"><Position x=\"0\" y=\"" +
           std::to_string(y) +
           "\" z=\"0\"/></Component>\n"
           "    <Component type=\"RigidBody\"><Mass value=\"2\"/></Component>\n"
           "    <Component type=\"Renderable\"><Mesh name=\"static_crate.x\"/><DrawLayer "
           "drawLayer=\"World\"/>"
           "</Component>\n"
           "    <Component type=\"OBB\"><IsTrigger value=\"false\"/></Component>\n  </GameObject>\n";
}

// The crate model is 16 units on a side with its origin at the bottom; the ground's top is at 0.
const std::string kLevel =
    "<Level>\n"
    "  <GameObject name=\"Ground\">\n"
    "    <Component type=\"Transform\"><Position x=\"0\" y=\"0\" z=\"0\"/></Component>\n"
    "    <Component type=\"Renderable\"><Mesh name=\"static_ground_small.x\"/>"
    "<DrawLayer drawLayer=\"World\"/></Component>\n"
    "    <Component type=\"OBB\"><IsTrigger value=\"false\"/></Component>\n"
    "  </GameObject>\n" +
    Crate("Crate1", 0.5f) + Crate("Crate2", 17.0f) + Crate("Crate3", 33.5f) +
    // No mesh: a unit shape scaled by 6, radius 6 * 0.866.
    "  <GameObject name=\"Ball\">\n"
    "    <Component type=\"Transform\"><Position x=\"-15\" y=\"60\" z=\"0\"/>"
    "<Scale x=\"6\" y=\"6\" z=\"6\"/></Component>\n"
    "    <Component type=\"RigidBody\"><Mass value=\"1\"/></Component>\n"
    "    <Component type=\"BoundingSphere\"><IsTrigger value=\"false\"/></Component>\n"
    "  </GameObject>\n"
    "</Level>\n";

// What Find reads of one body. The defaults matter when nothing is found: a zero position and
// velocity would pass for a settled Crate1, so check found first.
struct BodyState
{
    bool found = false;
    float position[3] = {};
    float velocity[3] = {};
    // Starts as true so that a body that was not read never counts as asleep.
    bool awake = true;
};

// The dumped object of that name, from its position and its rigid body's members.
BodyState Find(const std::string& dump, const std::string& name)
{
    BodyState state;
    // The opening brace and the closing quote make this match a whole name that is the first key
    // of its object.
    const size_t at = dump.find("{\"name\":\"" + name + "\"");
    if (at == std::string::npos) return state;
    // These searches take the first match after the name and do not stop at the object's end, so
    // the named object must have a rigid body of its own.
    const size_t position = dump.find("\"position\":[", at);
    const size_t velocity = dump.find("\"linearVelocity\":[", at);
    const size_t awake = dump.find("\"awake\":", at);
    if (position == std::string::npos || velocity == std::string::npos || awake == std::string::npos)
        return state;
    // Both vectors must give all three numbers, or the body counts as not found.
    state.found = std::sscanf(dump.c_str() + position, "\"position\":[%f,%f,%f]", &state.position[0],
                              &state.position[1], &state.position[2]) == 3 &&
                  std::sscanf(dump.c_str() + velocity, "\"linearVelocity\":[%f,%f,%f]", &state.velocity[0],
                              &state.velocity[1], &state.velocity[2]) == 3;
    // The 12 characters are exactly the key, the colon and the word true; other values read as
    // asleep.
    state.awake = dump.compare(awake, 12, "\"awake\":true") == 0;
    return state;
}

float Speed(const BodyState& body)
{
    return std::sqrt(body.velocity[0] * body.velocity[0] + body.velocity[1] * body.velocity[1] +
                     body.velocity[2] * body.velocity[2]);
}
} // namespace

TEST(PhysicsStack, CratesSettleStackedAndAsleepAndTheBallComesToRest)
{
    const std::string folder = ScratchGameFolder("physics_stack");
    WriteFile(
        folder + "/Data/Settings/LevelSetting.xml",
        "<Levels>\n  <Level name=\"stack\" order=\"1\" globalAmbient=\"0.3\" bgMusic=\"BGM\"/>\n</Levels>\n");
    // The file is named after the level's name in the settings above.
    WriteFile(folder + "/Data/stack.xml", kLevel);
    // 180 passes of 1/60 s after the level is entered.
    const GameRun run = RunGame({"--data", folder, "--level", "1", "--fixed-step", "0.0166667", "--no-draw",
                                 "--frames", "182", "--dump-at", "181:" + folder + "/dump.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string dump = ReadFile(folder + "/dump.json");

    const char* const crates[] = {"Crate1", "Crate2", "Crate3"};
    for (int i = 0; i < 3; ++i)
    {
        const BodyState crate = Find(dump, crates[i]);
        ASSERT_TRUE(crate.found) << crates[i] << "\n" << dump;
        // The origin is at the crate's bottom, so crate i rests at 16 * i: 0, 16 and 32.
        EXPECT_NEAR(crate.position[1], 16.0f * i, 0.1f) << crates[i] << " rests on the one below";
        EXPECT_NEAR(crate.position[0], 0.0f, 0.5f) << crates[i] << " stays on the stack";
        EXPECT_FALSE(crate.awake) << crates[i];
        EXPECT_LT(Speed(crate), 0.01f) << crates[i];
    }
    const BodyState ball = Find(dump, "Ball");
    ASSERT_TRUE(ball.found) << dump;
    // The sphere's centre rests one radius above the ground, at about 5.196.
    EXPECT_NEAR(ball.position[1], 6.0f * 0.8660254f, 0.1f) << "on the ground";
    EXPECT_NEAR(ball.position[0], -15.0f, 0.5f) << "dropped straight, it does not roll away";
    // A looser limit than the crates' 0.01, and the ball need not be asleep.
    EXPECT_LT(Speed(ball), 0.5f);
}
