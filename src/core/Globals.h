// Program-wide settings and state read by many parts of the game.
#pragma once

extern int screenWidth;     // screen area in pixels; desktop size when full screen
extern int screenHeight;
extern bool fullscreen;     // whether the game runs full screen
extern int bitsPerPixel;    // colour depth granted by the window layer
extern bool quitRequested;  // set when the quit message arrives; ends the main loop
extern bool debugMode;      // debug display, toggled by Tab
extern double frameTime;    // seconds of the last frame

// Level play's flags.
extern bool particlesPaused; // while set the particles stand still (the pause menu is open)
extern bool editorActive;    // the level editor is open; the level's editor key does nothing
extern bool firstTransition; // the transition picture has not been made yet
