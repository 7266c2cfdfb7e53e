/*
 * Replays stored key scripts on the game's levels and reads the outcome from its JSON dumps. A
 * Replay loads a script and notes its Space presses and its last pass; the text, whole or with one
 * press taken out, goes to Play, which runs the game and returns the dumps keyed by pass. The
 * small readers each take one fact from a dump, such as a position, the door's fields or the
 * active states. ExpectTheFinish joins them to check how a level ends through its door.
 */
#include "LevelReplay.h"

#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace levelreplay
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
const char* const kRabbit = "SkinModel_Player_Rabbit";
const char* const kDoor = "ExitDoorTrigger";

Replay::Replay(int level) : Replay("level" + std::to_string(level) + ".txt") {}

Replay::Replay(const std::string& file)
{
    text = ReadFile(std::string(QW_SOURCE_DIR) + "/tests/replays/" + file);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        // A script line starts with its pass, and stoi stops at the first space: "812 key SPACE
        // down" gives 812. A line holding this text must therefore begin with a number, or stoi
        // throws.
        if (line.find(" key SPACE down") != std::string::npos) spacePresses.push_back(std::stoi(line));
        // The marker is 16 characters long, so substr(16) starts at the number. rfind with
        // position 0 matches only at the start of the line.
        if (line.rfind("# the end: pass ", 0) == 0) lastPass = std::stoi(line.substr(16));
    }
}

// Returns the script without one Space press, counted from 0 in spacePresses; an index past the
// end throws. The release that follows the press goes too, so no key up is left without its key
// down.
std::string Replay::Without(int press) const
{
    const int down = spacePresses.at(press);
    std::istringstream in(text);
    std::string out;
    bool dropUp = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line == std::to_string(down) + " key SPACE down")
        {
            dropUp = true;
            continue;
        }
        if (dropUp && line.find(" key SPACE up") != std::string::npos)
        {
            // Only the first release after the dropped press is removed; those of later presses
            // stay.
            dropUp = false;
            continue;
        }
        out += line + "\n";
    }
    return out;
}

Place PositionOf(const std::string& dump, const std::string& name)
{
    const std::vector<float> position = DumpedPosition(dump, name);
    return {position[0], position[1]};
}

// Plays the replay text and returns the dumps taken after the passes asked for.
std::map<int, std::string> Play(const std::string& name, const std::string& replay, std::vector<int> passes,
                                int level)
{
    const std::string folder = ScratchGameFolder(name);
    // Callers may list passes in any order and more than once, as ExpectTheFinish does with space
    // + 125. Sorting puts the highest last, where it sets the frame count, and each pass is then
    // dumped once. The list must not be empty.
    std::sort(passes.begin(), passes.end());
    passes.erase(std::unique(passes.begin(), passes.end()), passes.end());
    // The fixed seed and step keep the run repeatable, so that the script's pass numbers meet the
    // same situations each time. The step makes 60 passes a second.
    std::vector<std::string> args = {"--data",
                                     folder,
                                     "--level",
                                     std::to_string(level),
                                     "--seed",
                                     "1",
                                     "--fixed-step",
                                     "0.0166667",
                                     "--no-draw",
                                     "--input",
                                     WriteFile(folder + "/replay.txt", replay),
                                     "--frames",
                                     std::to_string(passes.back() + 1)};
    std::vector<std::string> texts;
    const GameRun run = RunGameWithDumps(args, folder, passes, texts);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::map<int, std::string> dumps;
    // Pairs by index, which relies on the texts coming back in the order of the sorted passes.
    for (size_t i = 0; i < passes.size(); ++i)
        dumps[passes[i]] = texts[i];
    return dumps;
}
// Returns a reference into the dump, so the dump must outlive its use. An unknown name gives a
// shared empty object, which callers can query with contains or value as usual.
const nlohmann::json& ObjectNamed(const nlohmann::json& dump, const std::string& name)
{
    static const nlohmann::json none = nlohmann::json::object();
    for (const nlohmann::json& object : dump["objects"])
        if (object["name"] == name) return object;
    return none;
}

float SidewaysMarginOf(const std::string& dump, const std::string& name)
{
    return SidewaysMarginOf(nlohmann::json::parse(dump), name);
}

// How far the object's position lies inside the side edge of the view; negative means outside.
// With a fov of 90 degrees (held in radians), an aspect of 1.5 and a depth of 10, the half width
// is 1 * 1.5 * 10 = 15, so an object 4 to the side has a margin of 11 and one 20 to the side has
// -5. Depth is the difference in z, which takes the camera to look along +z.
float SidewaysMarginOf(const nlohmann::json& dump, const std::string& name)
{
    const nlohmann::json& camera = ObjectNamed(dump, "Camera");
    const nlohmann::json& object = ObjectNamed(dump, name);
    // Comparisons such as greater or less are false for NAN, so a missing object cannot pass a
    // check on its margin.
    if (!camera.contains("position") || !object.contains("position")) return NAN;
    const nlohmann::json& lens = camera["fields"]["CameraBase"];
    const float depth = object["position"][2].get<float>() - camera["position"][2].get<float>();
    const float halfWidth = std::tan(lens["fov"].get<float>() / 2.0f) * lens["aspect"].get<float>() * depth;
    return halfWidth - std::fabs(object["position"][0].get<float>() - camera["position"][0].get<float>());
}

std::vector<int> PassesOf(const std::string& replay, const std::string& event)
{
    std::vector<int> passes;
    std::istringstream lines(replay);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t space = line.find(' ');
        // The event must be all of the line after the first space, so "key SPACE down" finds "12
        // key SPACE down" and gives 12. The number is read only after a match, which keeps stoi
        // away from comment lines.
        if (space != std::string::npos && line.compare(space + 1, std::string::npos, event) == 0)
            passes.push_back(std::stoi(line.substr(0, space)));
    }
    return passes;
}

nlohmann::json DoorOf(const std::string& dump)
{
    // The parsed dump is a temporary that lives until the end of this statement, and value returns
    // copies, so the result does not refer into it. Without a door the result is an empty object.
    return ObjectNamed(nlohmann::json::parse(dump), kDoor).value("fields", nlohmann::json::object()).value(
        "Door", nlohmann::json::object());
}

int HitPointsOf(const std::string& dump)
{
    const nlohmann::json parsed = nlohmann::json::parse(dump);
    for (const nlohmann::json& object : parsed["objects"])
        if (object["name"] == "Players") return object["fields"]["Health"]["hitPoints"].get<int>();
    // No "Players" object in the dump.
    return -1;
}

std::vector<std::string> StatesOf(const std::string& dump)
{
    return nlohmann::json::parse(dump)["states"].get<std::vector<std::string>>();
}

// The finish from the pass of the Space that opens the door: the pass before it both wait in the
// door's reach with the coins counted; after it nothing moves for two seconds, then both walk in
// and the game leaves the level for next (its one pass in that state is found among the passes
// up to the replay's end).
void ExpectTheFinish(const std::string& name, const std::string& replay, int space, int lastPass, int level,
                     const std::string& next)
{
    // Two seconds are 120 passes: space + 110 is still inside the wait, and space + 125 is shortly
    // after it.
    std::vector<int> passes = {space - 1, space, space + 110, space + 125};
    for (int pass = space + 121; pass <= lastPass; ++pass)
        passes.push_back(pass);
    const std::map<int, std::string> dumps = Play(name, replay, passes, level);

    const nlohmann::json waiting = DoorOf(dumps.at(space - 1));
    EXPECT_EQ(waiting["phase"], "waitingForSpace") << waiting;
    EXPECT_EQ(waiting["player0Inside"], true);
    EXPECT_EQ(waiting["player1Inside"], true);
    EXPECT_EQ(waiting["prompt"], true);
    EXPECT_EQ(DoorOf(dumps.at(space))["phase"], "opening");
    for (const char* character : {kRidaz, kRabbit})
    {
        const Place before = PositionOf(dumps.at(space), character);
        const Place still = PositionOf(dumps.at(space + 110), character);
        EXPECT_NEAR(still.x, before.x, 0.5f) << character << ": nothing moves while the door opens";
        const Place walking = PositionOf(dumps.at(space + 125), character);
        EXPECT_GT(walking.x, before.x + 1.0f) << character << ": both walk in";
    }
    EXPECT_EQ(DoorOf(dumps.at(space + 125))["phase"], "walkingIn");

    // Finds the first pass in which next is the only state. It starts just after the two seconds,
    // and 0 means not found.
    int left = 0;
    for (int pass = space + 121; pass <= lastPass && !left; ++pass)
        if (StatesOf(dumps.at(pass)) == std::vector<std::string>{next}) left = pass;
    ASSERT_NE(left, 0) << "the level never ended through the door";
    // The pass before was still in the level with both walking in, so the level was left directly
    // from the door.
    EXPECT_EQ(StatesOf(dumps.at(left - 1)), std::vector<std::string>{"GSLevel"});
    EXPECT_EQ(DoorOf(dumps.at(left - 1))["phase"], "walkingIn");
}
} // namespace levelreplay
