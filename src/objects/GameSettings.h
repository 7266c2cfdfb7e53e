// The player's settings that outlast a run: the two volumes and full screen, kept in
// "settings.txt" beside the progress file, one "name value" line each:
//
//   musicVolume 0.8
//   effectsVolume 0.8
//   fullscreen 1
//   quality low        (only when chosen: low or high; without it the renderer decides)
#pragma once

#include "core/GraphicsQuality.h"

#include <string>

struct GameSettings
{
    float musicVolume = 0.8f;   // 0 to 1
    float effectsVolume = 0.8f; // 0 to 1
    bool fullscreen = true;
    GraphicsQuality quality = GraphicsQuality::Automatic; // --quality wins over it
};

// The settings a settings file's text gives. A line that cannot be used (an unknown name, a
// missing or bad value, a volume outside 0 to 1, a name given twice) leaves its setting as it
// was; the first such line is described in problem ("line 2: ..."), and problems counts them.
GameSettings ParseSettings(const std::string& text, std::string& problem, int& problems);
// The file's text for the settings, every setting on its line.
std::string FormatSettings(const GameSettings& settings);

// The settings of this run: read once from the save folder's "settings.txt" by LoadSettings,
// changed by the options screens, and written back by SaveSettings.
GameSettings& CurrentSettings();
// A missing or damaged file gives the defaults (for what it could not give) and one line; a
// missing one is then written with them.
void LoadSettings();
// Writes CurrentSettings() through a temporary file; false, with a line, when it cannot, and
// false without one before LoadSettings (the settings were never read).
bool SaveSettings();
