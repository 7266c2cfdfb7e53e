// The game as its players get it, with one more component type the tests place in their yards:
// "TestHazard". Started by the integration tests like the game itself.
#include "TestHazard.h"
#include "app/Game.h"
#include "objects/ObjectFactory.h"

int main(int argc, char** argv)
{
    // The game's own types are registered as it starts; this one is there before them.
    ComponentFactory::Instance()->Register<TestHazard>("TestHazard");
    return RunGame(argc, argv);
}
