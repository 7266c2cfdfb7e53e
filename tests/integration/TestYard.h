// The test levels (tests/fixtures/levels, made from tools/levels/tests) played headless at 60
// passes a second with an input script, with state dumps at chosen passes.
#pragma once

#include "GameRunner.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

struct YardRun
{
    GameRun game;
    std::map<int, std::string> dumps; // by pass
};

// Plays the test level `level` as the only level of a scratch game folder named `name`, for
// `frames` passes without drawing, with the script's events at their passes; extra arguments
// (screenshots) are passed on. files: more files for the folder's "Data", by name, with their text.
YardRun PlayYard(const std::string& level, const std::string& name, const std::string& script,
                 const std::vector<int>& dumpPasses, int frames, const std::vector<std::string>& extra = {},
                 const std::map<std::string, std::string>& files = {});

// The objects of one dump by name.
class Dump
{
  public:
    explicit Dump(const std::string& text);
    // The object, or an empty one when absent.
    const nlohmann::json& operator[](const std::string& name) const;
    // The objects whose names begin with prefix.
    std::vector<const nlohmann::json*> Named(const std::string& prefix) const;
    // The dump's stack of states, bottom first.
    std::vector<std::string> states;

  private:
    std::vector<nlohmann::json> objects;
};

// An object's position and velocity (NAN when it has none) and its component fields (null or
// false when absent).
float X(const nlohmann::json& object);
float Y(const nlohmann::json& object);
float Speed(const nlohmann::json& object, int axis);
// The renderable's alpha, NAN without one.
float Alpha(const nlohmann::json& object);
const nlohmann::json& Field(const nlohmann::json& object, const char* type, const char* field);
bool Flag(const nlohmann::json& object, const char* type, const char* field);
