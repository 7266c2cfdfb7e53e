// Entry point: brings the game up, runs the main loop until the quit message, then takes the
// game down again.
#include "app/Game.h"
#include "core/Globals.h"
#include "core/RunControl.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // Progress lines reach a pipe as they happen, even if the run ends badly.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    RunControl& run = RunControl::Current();
    if (!run.Prepare(argc, argv)) return 2;
    if (!StartGame(run.Options())) return 1;
    while (!quitRequested)
        RunPass(&run);
    StopGame();
    return 0;
}
