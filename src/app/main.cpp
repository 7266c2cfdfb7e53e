// Entry point: the game from start-up to shutdown.
#include "app/Game.h"

int main(int argc, char** argv)
{
    return RunGame(argc, argv);
}
