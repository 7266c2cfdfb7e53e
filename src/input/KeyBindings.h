// The keys of the player's actions, kept in "keys.txt" beside the progress file, one
// "action KEY" line each (the key names of the input scripts: A-Z, 0-9, F1-F12, SPACE, LEFT, ...):
//
//   runRight RIGHT
//   jump UP
#pragma once

#include <array>
#include <string>
#include <vector>

class JsonWriter;

enum class PlayerAction
{
    RunLeft,
    RunRight,
    Jump,
    Lift,
    Talk,
    Switch,
    CameraUp,
    CameraDown,
    CameraTracking,
    Pause,
    Count
};

struct KeyBindings
{
    KeyBindings(); // the game's own keys, as the README's controls table lists them
    std::array<int, static_cast<int>(PlayerAction::Count)> keys; // virtual-key codes by action

    int Key(PlayerAction action) const { return keys[static_cast<int>(action)]; }
};

// The file's name of an action ("runRight").
const char* ActionName(PlayerAction action);

// The bindings a keys file's text gives. A line that cannot be used (an unknown action or key, a
// missing or extra word, an action given twice) is described in problems ("line 3: ...") and its
// action keeps the key it had.
KeyBindings ParseKeyBindings(const std::string& text, std::vector<std::string>& problems);
// The file's text: every action on its line.
std::string FormatKeyBindings(const KeyBindings& bindings);

// The bindings of this run, as LoadKeyBindings read them.
const KeyBindings& PlayerKeys();
// Reads the save folder's "keys.txt", each bad line reported with a line of its own; a missing
// file is written with the game's own keys, for the player to change.
void LoadKeyBindings();
// Gamepads: SDL's own controller database, plus "gamecontrollerdb.txt" in the save folder when
// the player put one there (SDL's format, one controller a line), with a line saying how it went.
void LoadControllerMappings();
// The state dump's "keys" member: each action's key name.
void DumpKeyBindings(JsonWriter& json);
