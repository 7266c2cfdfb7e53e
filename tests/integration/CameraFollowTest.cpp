// The follow camera in level 1, played headless and read back from state dumps.
#include "GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace
{
using nlohmann::json;

const json& Object(const json& dump, const std::string& name)
{
    static const json none;
    for (const json& object : dump["objects"])
        if (object["name"] == name) return object;
    return none;
}

// Whether the point is inside the view of the level's camera (a perspective camera turned by its
// transform's angles, read as radians, yaw about y and pitch about x), with a margin at the edges.
bool InView(const json& dump, const json& point, float margin = 0.05f)
{
    const json& camera = Object(dump, "Camera");
    const json& lens = camera["fields"]["CameraBase"];
    const float pitch = camera["angles"][0], yaw = camera["angles"][1];
    const float vx = float(point[0]) - float(camera["position"][0]);
    const float vy = float(point[1]) - float(camera["position"][1]);
    const float vz = float(point[2]) - float(camera["position"][2]);
    const float forward = vx * std::sin(yaw) * std::cos(pitch) - vy * std::sin(pitch) + vz * std::cos(yaw) * std::cos(pitch);
    const float right = vx * std::cos(yaw) - vz * std::sin(yaw);
    const float up = vx * std::sin(yaw) * std::sin(pitch) + vy * std::cos(pitch) + vz * std::cos(yaw) * std::sin(pitch);
    if (forward <= 0.0f) return false;
    const float halfHeight = forward * std::tan(float(lens["fov"]) / 2.0f) * (1.0f - margin);
    const float halfWidth = halfHeight * float(lens["aspect"]);
    return std::fabs(right) < halfWidth && std::fabs(up) < halfHeight;
}
} // namespace

TEST(CameraFollow, AfterASwitchTheNewCharacterIsInViewWithinTheSecond)
{
    // Ridaz runs right for four seconds, leaving the rabbit far behind, then M hands control over.
    const std::string folder = ScratchGameFolder("camera_switch");
    const int switchPass = 260, inTime = switchPass + 72; // 1.2 s at 60 passes a second
    const std::string script = WriteFile(folder + "/switch.txt", "10 key D down\n250 key D up\n" +
                                                                     std::to_string(switchPass) + " key M down\n" +
                                                                     std::to_string(switchPass + 2) + " key M up\n");
    std::vector<std::string> dumps;
    const GameRun run = RunGameWithDumps({"--data", folder, "--level", "1", "--fixed-step", "0.0166667", "--no-draw",
                                          "--frames", std::to_string(inTime + 1), "--input", script},
                                         folder, {switchPass - 1, inTime}, dumps);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json before = json::parse(dumps[0]), after = json::parse(dumps[1]);
    const json& rabbitBefore = Object(before, "SkinModel_Player_Rabbit");
    const json& rabbitAfter = Object(after, "SkinModel_Player_Rabbit");
    ASSERT_FALSE(rabbitAfter.is_null());

    // Before: the camera is on Ridaz and the rabbit out of the picture, so the test means something.
    EXPECT_TRUE(InView(before, Object(before, "SkinModel_Player_Ridaz")["position"]));
    EXPECT_FALSE(InView(before, rabbitBefore["position"], 0.0f));
    // After: the rabbit has control and is in the picture.
    EXPECT_TRUE(rabbitAfter["fields"]["PlayerInput"]["active"].get<bool>()) << rabbitAfter.dump();
    EXPECT_TRUE(rabbitAfter["fields"]["CameraMovement"]["tracking"].get<bool>());
    EXPECT_TRUE(InView(after, rabbitAfter["position"])) << "camera at " << Object(after, "Camera")["position"]
                                                        << ", rabbit at " << rabbitAfter["position"];
}
