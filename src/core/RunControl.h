// What the command line asks of a run, applied around each pass of the main loop:
// the fixed clock, scripted input, captures, state dumps and the frame limit.
#pragma once

#include "core/CommandLine.h"
#include "platform/os/InputScript.h"

#include <string>

class RunControl
{
  public:
    // Parses the arguments, finds the game folder and changes into it, configures the platform
    // layer and loads the input script. On failure prints why and returns false.
    bool Prepare(int argc, char** argv);

    // At the very start of a pass, before any clock is read: the fixed clock steps.
    void StartPass();
    // Before the message pump of a pass: scripted events, the frame limit, capture requests.
    void BeforePump();
    // After a pass: pending captures, state dumps; advances the pass counter.
    void AfterPass();

    const GameOptions& Options() const { return options; }
    int Pass() const { return pass; }
    static RunControl& Current();

  private:
    GameOptions options;
    os::ScriptPlayer player;
    int pass = 0;
};

// The game folder: --data DIR, else "game" next to the executable or above it.
std::string FindGameFolder(const std::string& executablePath);
