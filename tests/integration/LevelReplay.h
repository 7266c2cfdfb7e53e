// What the level replay tests share: a level's replay (tests/replays/*.txt, made by
// tools/levels/make_replay.py) played in a scratch copy of the game folder, the dumps it takes,
// and the finish through a level's exit door.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelreplay
{
extern const char* const kRidaz;
extern const char* const kRabbit;
extern const char* const kDoor; // the exit door's trigger

struct Replay
{
    std::string text;
    std::vector<int> spacePresses; // passes of "key SPACE down", in order
    int lastPass = 0;              // "# the end: pass N"

    // tests/replays/levelN.txt
    explicit Replay(int level = 1);
    // tests/replays/<file>
    explicit Replay(const std::string& file);

    // The replay without the given Space press (its down and up).
    std::string Without(int press) const;
};

struct Place
{
    float x = NAN, y = NAN;
};

Place PositionOf(const std::string& dump, const std::string& name);

// Plays the replay text in level `level` and returns the dumps taken after the passes asked for.
std::map<int, std::string> Play(const std::string& name, const std::string& replay, std::vector<int> passes,
                                int level = 1);

// The dumped object of that name, or an empty object when the dump has none.
const nlohmann::json& ObjectNamed(const nlohmann::json& dump, const std::string& name);
// The passes of the replay's lines "<pass> <event>" (event for example "key D up"), in order.
std::vector<int> PassesOf(const std::string& replay, const std::string& event);

// How far the named object's centre lies inside the picture sideways, in world units at its
// depth: positive while it is on screen with that much to spare, negative when it is off to a
// side (the camera's position, field of view and aspect from the dump; its small pitch ignored).
float SidewaysMarginOf(const nlohmann::json& dump, const std::string& name);
float SidewaysMarginOf(const std::string& dump, const std::string& name);

nlohmann::json DoorOf(const std::string& dump);
int HitPointsOf(const std::string& dump);
std::vector<std::string> StatesOf(const std::string& dump);

// The finish from the pass of the Space that opens the door: the pass before it both wait in the
// door's reach; after it nothing moves for two seconds, then both walk in and the game leaves the
// level for `next` ("GSLevelTransition", or "GSGameOver" after the last level).
void ExpectTheFinish(const std::string& name, const std::string& replay, int space, int lastPass, int level,
                     const std::string& next);
} // namespace levelreplay
