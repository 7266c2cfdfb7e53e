// The level editor played headless over level 1: F5, three palette objects placed with mouse
// clicks, F6 answered OK; the saved file then loads as a level with the level's objects and the
// three placed ones in their grid cells. And the physics sandbox opened from the command line.
#include "GameRunner.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// One object as the editor's log reports it: the palette name and the position it was placed at.
struct Placed
{
    std::string name;
    float x, y, z;
};

// The editor's "placed NAME at (x, y, z)" lines.
std::vector<Placed> PlacedLines(const std::string& output)
{
    std::vector<Placed> placed;
    for (const std::string& line : Lines(output))
    {
        char name[64] = {};
        Placed each;
        // sscanf returns 4 only when the name and all three numbers were read, so other lines are
        // skipped. %63s leaves room for the closing zero in the 64 characters, and it ends the
        // name at white space.
        if (std::sscanf(line.c_str(), "GSWorldBuilder: placed %63s at (%f, %f, %f)", name, &each.x, &each.y, &each.z) == 4)
        {
            each.name = name;
            placed.push_back(each);
        }
    }
    return placed;
}

// Parses without exceptions: broken or empty text gives a discarded value, which the tests check
// with is_discarded before reading it.
nlohmann::json Parse(const std::string& text)
{
    return nlohmann::json::parse(text, nullptr, false);
}

// Keeps the dump's order and repeated names, since the tests compare the list as a sequence and
// look at its last entry.
std::vector<std::string> ObjectNames(const nlohmann::json& dump)
{
    std::vector<std::string> names;
    if (dump.contains("objects"))
        for (const nlohmann::json& object : dump["objects"])
            names.push_back(object["name"].get<std::string>());
    return names;
}

// In the middle of a 64-wide cell: x at 64 k + 32, z at 64 k - 32.
bool InCellMiddle(float value)
{
    // The sign is dropped first, so both sides of the origin work: 96 and -32 leave 32 and pass,
    // while 64 leaves 0 and fails.
    const float offset = std::fmod(std::fabs(value), 64.0f);
    return std::fabs(offset - 32.0f) < 1e-3f;
}
} // namespace

TEST(WorldBuilder, PlacedObjectsAreSavedAndTheSavedLevelPlays)
{
    const std::string folder = ScratchGameFolder("world_builder");
    // Three clicks at three places, the wheel turning to other palette objects between them.
    std::string script = "30 key F5 down\n31 key F5 up\n"
                         "36 mouse move 300 420\n38 mouse down left\n39 mouse up left\n";
    // Seven notches on passes 41 to 47, one event a pass, between the first click and the second.
    // Two notches the other way follow before the third click, so each click has a different
    // object from the one before.
    for (int pass = 41; pass < 48; ++pass)
        script += std::to_string(pass) + " wheel -120\n";
    script += "50 mouse move 500 430\n52 mouse down left\n53 mouse up left\n"
              "55 wheel 120\n56 wheel 120\n"
              "58 mouse move 650 440\n60 mouse down left\n61 mouse up left\n"
              "70 key F6 down\n71 key F6 up\n";
    std::vector<std::string> dumps;
    // Pass 20 is before F5 and records the level's own objects; pass 75 is after F6, with the
    // editor still open. Without --answer-cancel the question about saving is answered OK.
    const GameRun run = RunGameWithDumps({"--data", folder, "--level", "1", "--fixed-step", "0.0166667", "--no-draw",
                                          "--frames", "80", "--input", WriteFile(folder + "/editor.txt", script)},
                                         folder, {20, 75}, dumps);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.errors.find("[Exit] Are you sure you want to save?"), std::string::npos) << run.errors;

    const nlohmann::json before = Parse(dumps[0]), after = Parse(dumps[1]);
    ASSERT_FALSE(before.is_discarded());
    ASSERT_FALSE(after.is_discarded());
    // The states are listed bottom first: the editor lies on top of the level, which stays
    // underneath.
    EXPECT_EQ(after["states"], nlohmann::json({"GSLevel", "GSWorldBuilder"}));
    EXPECT_TRUE(after["worldBuilder"]["open"].get<bool>());

    const std::vector<Placed> placed = PlacedLines(run.output);
    // Must stop here on another count, as the entries are indexed below.
    ASSERT_EQ(placed.size(), 3u) << run.output;
    EXPECT_EQ(placed[0].name, "GroundLarge") << "the first palette object is under the cursor at first";
    for (size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_TRUE(InCellMiddle(placed[i].x) && InCellMiddle(placed[i].z))
            << placed[i].name << " at " << placed[i].x << ", " << placed[i].z;
        EXPECT_EQ(placed[i].y, 0.0f) << "at the plane height";
        // Compares each object with the earlier ones. All stand in the middle of a cell, so equal
        // x and z would mean a shared cell.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(placed[i].x == placed[j].x && placed[i].z == placed[j].z) << "one cell each";
    }
    EXPECT_NE(placed[1].name, placed[0].name);
    EXPECT_NE(placed[2].name, placed[1].name);

    // The saved level as the only level of the folder.
    const std::string saved = ReadFile(folder + "/Data/mynewfile.xml");
    ASSERT_NE(saved.find("<Level>"), std::string::npos);
    // Replaces the folder's level list, so that --level 1 in the second run means the saved file.
    WriteFile(folder + "/Data/Settings/LevelSetting.xml",
              "<Levels>\n  <Level name=\"mynewfile\" order=\"1\" globalAmbient=\"0.3\" bgMusic=\"Level1BGM\"/>\n"
              "</Levels>\n");
    std::vector<std::string> playDumps;
    const GameRun play = RunGameWithDumps({"--data", folder, "--level", "1", "--fixed-step", "0.0166667", "--no-draw",
                                           "--frames", "12"},
                                          folder, {10}, playDumps);
    ASSERT_EQ(play.exitCode, 0) << play.output << play.errors;
    const nlohmann::json level = Parse(playDumps[0]);
    ASSERT_FALSE(level.is_discarded());
    // Saving must keep the level's objects in their order and append the placed ones in the order
    // of the clicks.
    std::vector<std::string> expected = ObjectNames(before);
    for (const Placed& each : placed)
        expected.push_back(each.name);
    EXPECT_EQ(ObjectNames(level), expected) << "the level's objects, then the placed ones";
    const nlohmann::json& objects = level["objects"];
    for (size_t i = 0; i < placed.size(); ++i)
    {
        // The placed objects are the tail of the list: with 50 objects and 3 placed, i = 0 reads
        // index 47.
        const nlohmann::json& object = objects[objects.size() - placed.size() + i];
        EXPECT_NEAR(object["position"][0].get<float>(), placed[i].x, 1e-3f) << placed[i].name;
        EXPECT_NEAR(object["position"][2].get<float>(), placed[i].z, 1e-3f) << placed[i].name;
        EXPECT_TRUE(object["enabled"].get<bool>()) << placed[i].name;
    }
}

TEST(WorldBuilder, CancellingTheSaveWritesNothing)
{
    const std::string folder = ScratchGameFolder("world_builder_cancel");
    // Places one object with SPACE instead of the mouse, asks to save with F6, then leaves the
    // editor with F8. The dump at pass 36 comes after all of this.
    const std::string script = "20 key F5 down\n21 key F5 up\n22 mouse move 300 420\n24 key SPACE down\n25 key SPACE up\n"
                               "28 key F6 down\n29 key F6 up\n32 key F8 down\n33 key F8 up\n";
    std::vector<std::string> dumps;
    // --answer-cancel makes the question about saving come back as cancelled.
    const GameRun run = RunGameWithDumps({"--data", folder, "--level", "1", "--fixed-step", "0.0166667", "--no-draw",
                                          "--answer-cancel", "--frames", "38", "--input",
                                          WriteFile(folder + "/editor.txt", script)},
                                         folder, {36}, dumps);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_TRUE(ReadFile(folder + "/Data/mynewfile.xml").empty());
    // F8 went back to the level, with the placed object part of it.
    const nlohmann::json dump = Parse(dumps[0]);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["states"], nlohmann::json({"GSLevel"}));
    // Cancelling the save does not undo the placing: the object is still the last in the level's
    // list.
    EXPECT_EQ(ObjectNames(dump).back(), "GroundLarge");
}

TEST(PhysicsBox, TheSandboxOpensFromTheCommandLineAndItsBodiesSettle)
{
    std::vector<std::string> dumps;
    const std::string folder = TestFolder("physics_box");
    // V starts the scene over after the run is over; the dump two passes later has it new.
    const GameRun run = RunGameWithDumps({"--state", "GSPhysicsBox", "--fixed-step", "0.0166667", "--no-draw",
                                          "--frames", "205", "--input",
                                          WriteFile(folder + "/sandbox.txt", "200 key V down\n201 key V up\n")},
                                         folder, {199, 203}, dumps);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const nlohmann::json restarted = Parse(dumps[1]);
    ASSERT_FALSE(restarted.is_discarded());
    // NAN until the crate is found: comparisons with NAN are false, so a missing crate fails the
    // check below.
    float restartedY = NAN;
    for (const nlohmann::json& object : restarted["objects"])
        if (object["name"] == "DroppedCrate") restartedY = object["position"][1];
    EXPECT_GT(restartedY, 140.0f) << "started over";
    // The first dump, at pass 199, is from just before V is pressed, when the bodies have had the
    // whole run to settle.
    const nlohmann::json dump = Parse(dumps[0]);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["states"], nlohmann::json({"GSPhysicsBox"}));
    // NAN again makes a missing body fail its check instead of passing with a default of 0.
    float droppedY = NAN, ballX = NAN, topCrateY = NAN;
    for (const nlohmann::json& object : dump["objects"])
    {
        const std::string name = object["name"];
        const float x = object["position"][0], y = object["position"][1];
        if (name == "DroppedCrate") droppedY = y;
        if (name == "Ball") ballX = x;
        if (name == "StackCrate_3") topCrateY = y;
        // Objects without a body have no object under rigidBody and are left out; those with one
        // must stay above -5.
        if (object["rigidBody"].is_object()) { EXPECT_GT(y, -5.0f) << name << " fell through the floor"; }
    }
    // The restarted scene has this crate above 140, so being under 60 shows that it fell.
    EXPECT_LT(droppedY, 60.0f) << "the crate dropped onto the seesaw";
    EXPECT_LT(ballX, 170.0f) << "the ball rolled down the slope";
    EXPECT_NEAR(topCrateY, 32.0f, 2.0f) << "the stack stands";
}

// Every key of the editor that needs no picked object, pressed in turn, read from the dumps.
TEST(WorldBuilder, TheEditorsKeysChangeItsGridPlaneAndCursor)
{
    const std::string folder = ScratchGameFolder("world_builder_keys");
    // The next free pass, shared by press and mark, which write the script as they go. It starts
    // after the editor is opened and the mouse has been moved.
    int pass = 24;
    std::string script = "20 key F5 down\n21 key F5 up\n22 mouse move 300 420\n";
    std::map<std::string, int> dumpAfter; // a name for the moment -> the pass dumped
    // A press takes two passes, key down on one and up on the next, so repeated presses stay
    // separate events.
    const auto press = [&](const std::string& key, int times = 1)
    {
        for (int i = 0; i < times; ++i, pass += 2)
            script += std::to_string(pass) + " key " + key + " down\n" + std::to_string(pass + 1) + " key " + key +
                      " up\n";
    };
    // Gives a moment a pass of its own, with no key event on it. "start" is dumped at 24, the
    // first "9" goes down at 25 and up at 26, and "doubled" is dumped at 27.
    const auto mark = [&](const std::string& name) { dumpAfter[name] = pass++; };
    mark("start");
    press("9");
    mark("doubled");
    press("9");
    mark("doubled again");
    // From 128, seven halvings reach 1; the eighth shows that the size stays there.
    press("0", 8);
    mark("halved to the end");
    // Six doublings bring the grid from 1 back to 64, which the keyboard moves later depend on.
    press("9", 6);
    press("NEXT");
    mark("page down at 0");
    press("HOME", 2);
    press("INSERT");
    press("PRIOR");
    mark("page up by the step");
    press("END");
    press("Z");
    mark("snap mode and hold");
    // Lets go of the hold set by the first Z before the cursor is moved by keys.
    press("Z");
    press("BACK");
    press("RIGHT");
    press("UP");
    mark("keyboard moves");
    press("Q");
    mark("next object");
    // The first E goes back to the first object, the second steps past it and round to the end of
    // the palette.
    press("E", 2);
    mark("previous past the first");
    press("I");
    // The second BACK leaves the keyboard mode that the first one entered.
    press("BACK");
    mark("end");

    std::vector<int> passes;
    // The map is ordered by name, so these passes are not in order of time; dumps[i] still belongs
    // to passes[i].
    for (const auto& [name, at] : dumpAfter)
        passes.push_back(at);
    std::vector<std::string> dumps;
    const GameRun run = RunGameWithDumps({"--data", folder, "--level", "1", "--fixed-step", "0.0166667", "--no-draw",
                                          "--frames", std::to_string(pass + 2), "--input",
                                          WriteFile(folder + "/keys.txt", script)},
                                         folder, passes, dumps);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::map<std::string, nlohmann::json> at;
    // Finds the name for each dump by its pass number. No two marks share a pass, so each dump
    // gets one name.
    for (size_t i = 0; i < passes.size(); ++i)
        for (const auto& [name, dumped] : dumpAfter)
            if (dumped == passes[i]) at[name] = Parse(dumps[i])["worldBuilder"];

    // The reference stays good while at[...] is used below, since adding to a std::map does not
    // move its entries.
    const nlohmann::json& start = at["start"];
    ASSERT_TRUE(start.is_object()) << run.output;
    EXPECT_EQ(start["gridSize"], 64);
    EXPECT_EQ(start["snapMode"], 4);
    EXPECT_EQ(at["doubled"]["gridSize"], 128);
    // The grid keeps its width while the cells change: 40 cells of 128 are 5120, the same as 5120
    // cells of 1 below.
    EXPECT_EQ(at["doubled"]["gridCellsX"], 40);
    // 128 is the largest size, so the second "9" changes nothing.
    EXPECT_EQ(at["doubled again"]["gridSize"], 128);
    EXPECT_EQ(at["halved to the end"]["gridSize"], 1);
    EXPECT_EQ(at["halved to the end"]["gridCellsX"], 5120);
    EXPECT_EQ(at["halved to the end"]["gridCellsZ"], 640);
    EXPECT_EQ(at["page down at 0"]["gridSize"], 64);
    // The plane was at 0 already and does not go below it.
    EXPECT_EQ(at["page down at 0"]["planeHeight"], 0);
    EXPECT_EQ(at["page up by the step"]["planeStep"], 2);
    EXPECT_EQ(at["page up by the step"]["planeHeight"], 2);
    EXPECT_EQ(at["page up by the step"]["cursorPosition"][1], 2) << "the cursor object goes up with the plane";
    EXPECT_EQ(at["snap mode and hold"]["snapMode"], 0);
    EXPECT_TRUE(at["snap mode and hold"]["hold"].get<bool>());

    const nlohmann::json& moved = at["keyboard moves"];
    EXPECT_TRUE(moved["keyboardMode"].get<bool>());
    EXPECT_FALSE(moved["hold"].get<bool>());
    // The position before RIGHT and UP; each key moves the cursor by one cell of 64, RIGHT along x
    // and UP along z.
    const nlohmann::json& before = at["snap mode and hold"]["cursorPosition"];
    EXPECT_NEAR(moved["cursorPosition"][0].get<float>(), before[0].get<float>() + 64.0f, 1e-3f);
    EXPECT_NEAR(moved["cursorPosition"][2].get<float>(), before[2].get<float>() + 64.0f, 1e-3f);

    EXPECT_EQ(start["cursorIndex"], 0);
    EXPECT_EQ(start["cursorObject"], "GroundLarge");
    EXPECT_EQ(at["next object"]["cursorObject"], "GroundMedium");
    // Back from the first object to the last one that has no parent.
    EXPECT_GT(at["previous past the first"]["cursorIndex"].get<int>(), 1);
    // Index plus one equals the palette's size, so going back from the first object landed on the
    // very last entry.
    EXPECT_EQ(at["previous past the first"]["cursorIndex"].get<int>() + 1, at["end"]["paletteSize"].get<int>())
        << "the palette's last object is a root (its children come before it)";
    EXPECT_EQ(at["end"]["rotationDirection"], -1);
    EXPECT_FALSE(at["end"]["keyboardMode"].get<bool>());
}

TEST(PhysicsBox, AnUnknownStartStateIsRefusedByName)
{
    // The small frame count ends the run soon even if the name were accepted, and the exit code
    // would then show it.
    const GameRun run = RunGame({"--state", "GSNowhere", "--frames", "3"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--state: no game state is called GSNowhere"), std::string::npos) << run.output;
}
