// The game from start-up to shutdown, as the entry point, the benchmarks and the tests run it:
// one list of stages, brought up from the top and taken down from the bottom.
#pragma once

#include <span>

struct GameOptions;
class RunControl;

// One row of the game's life. Start-up runs the rows' `up` from the first row to the last;
// shutdown runs their `down` from the last row back to the first, so each row's `down` comes
// after everything started below it has gone. A row may have only one of the two: the spot
// where a `down` sits is its place in the shutdown order.
struct GameStage
{
    const char* what;
    bool (*up)();   // false ends start-up there; nullptr: nothing to start
    void (*down)(); // nullptr: nothing to take down
};

std::span<const GameStage> GameStages();

// Start-up with these options (the run control's, for the real game). False when a stage could
// not start; whatever had started above it is taken down again and the game must not run.
bool StartGame(const GameOptions& options);
// One pass of the main loop; the run control's hooks run at their places in it when given.
void RunPass(RunControl* run = nullptr);
// Shutdown of a game StartGame brought up.
void StopGame();

// The program from its command line to its exit code: the run control's preparation, start-up,
// the main loop until the quit message, shutdown. 2: the command line was refused; 1: the game
// could not start.
int RunGame(int argc, char** argv);
