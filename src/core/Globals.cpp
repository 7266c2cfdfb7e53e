/*
 * Defines the program-wide settings and flags with the values they hold until start-up code
 * changes them.
 */
#include "core/Globals.h"

int screenWidth = 800;
int screenHeight = 600;
bool fullscreen = true;
int bitsPerPixel = 32;
bool quitRequested = false;
bool debugMode = false;
double frameTime = 0.0;
bool particlesPaused = false;
bool editorActive = false;
bool firstTransition = true;
