// The test levels (tests/fixtures/levels, made from tools/levels/tests) played headless at 60
// passes a second with an input script, with state dumps at chosen passes.
#pragma once

#include "GameRunner.h"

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
// (screenshots) are passed on.
YardRun PlayYard(const std::string& level, const std::string& name, const std::string& script,
                 const std::vector<int>& dumpPasses, int frames, const std::vector<std::string>& extra = {});
