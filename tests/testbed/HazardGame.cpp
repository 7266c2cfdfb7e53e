// The game as its players get it, with one more component type the tests place in their yards:
// "TestHazard". Started by the integration tests like the game itself.
#include "TestHazard.h"
#include "app/Game.h"
#include "core/Globals.h"
#include "core/RunControl.h"
#include "objects/ObjectFactory.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    RunControl& run = RunControl::Current();
    if (!run.Prepare(argc, argv)) return 2;
    // The game's own types are registered as it starts; this one is there before them.
    ComponentFactory::Instance()->Register<TestHazard>("TestHazard");
    if (!StartGame(run.Options())) return 1;
    while (!quitRequested)
        RunPass(&run);
    StopGame();
    return 0;
}
