// The picture the loading screen and the level transition show while a level is built.
#pragma once

// The loading screen's path, as the game has always written it.
inline constexpr const char* LoadScreenTexture =
    "Art Assets\\Textures\\GOLD GUI ASSETS HERE\\New Loading\\QLW_LoadingScreen.png";
inline constexpr const char* LevelTransitTexture =
    "Art Assets/Textures/GOLD GUI ASSETS HERE/New Loading/QLW_LoadingScreen.png";
