/*
 * Translates between the text of a keys file and one virtual-key code per player action, and holds
 * the set in force for the run. LoadKeyBindings puts the built-in keys into that set and then
 * replaces them with what ParseKeyBindings makes of the file; PlayerKeys and DumpKeyBindings read
 * the same set. The action table is indexed by PlayerAction throughout, so names, built-in keys
 * and array slots depend on sharing one order.
 */
#include "input/KeyBindings.h"

#include "core/StateDump.h"
#include "objects/FileReplace.h"
#include "objects/SettingLines.h"
#include "platform/os/KeyCodes.h"
#include "platform/os/Paths.h"
#include "platform/pad/XInput.h"

#include <cstdio>

namespace
{
const char* const kKeysFile = "keys.txt";
constexpr std::size_t kMaxKeysFile = 64 * 1024;

struct ActionEntry
{
    const char* name;
    int key;
};

// In PlayerAction's order.
constexpr ActionEntry kActions[] = {
    {"runLeft", 'A'},     {"runRight", 'D'},   {"jump", VK_SPACE},        {"lift", 'N'},
    {"talk", 'E'},        {"switch", 'M'},     {"cameraUp", 'W'},         {"cameraDown", 'S'},
    {"cameraTracking", VK_F9}, {"pause", VK_ESCAPE},
};
// Stops the build when an action is added without a row here. It checks only the number of rows,
// not their order.
static_assert(std::size(kActions) == static_cast<std::size_t>(PlayerAction::Count));

KeyBindings current;

} // namespace

KeyBindings::KeyBindings()
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = kActions[i].key;
}

const char* ActionName(PlayerAction action)
{
    return kActions[static_cast<int>(action)].name;
}

KeyBindings ParseKeyBindings(const std::string& text, std::vector<std::string>& problems)
{
    KeyBindings bindings;
    std::array<bool, static_cast<int>(PlayerAction::Count)> seen{};
    for (const SettingLine& line : SettingLines(text))
    {
        // Stays -1 when no action has the line's name.
        int index = -1;
        for (int i = 0; i < static_cast<int>(PlayerAction::Count); ++i)
            if (line.name == kActions[i].name) index = i;
        const int code = os::VirtualKeyFromName(line.value);
        std::string why;
        // The order of these tests matters: seen may be indexed only once index is known not to be
        // -1. Only the first reason that applies is reported for a line.
        if (index < 0)
            why = "is no action";
        else if (seen[index])
            why = "is given twice";
        else if (!line.oneValue)
            why = "wants one key";
        else if (code < 0)
            why = "has no key called " + Printable(line.value);
        if (!why.empty())
        {
            problems.push_back("line " + std::to_string(line.number) + ": " + Printable(line.name) + " " + why);
            continue;
        }
        // Marked only when a line is accepted, so after a jump line with an unknown key a later
        // good one still counts, while after a good one a second is refused and the first key
        // stays.
        seen[index] = true;
        bindings.keys[index] = code;
    }
    return bindings;
}

std::string FormatKeyBindings(const KeyBindings& bindings)
{
    std::string text;
    // Uses the same "action KEY" form that ParseKeyBindings reads, such as "runLeft A".
    for (std::size_t i = 0; i < bindings.keys.size(); ++i)
        text += std::string(kActions[i].name) + " " + os::NameOfVirtualKey(bindings.keys[i]) + "\n";
    return text;
}

const KeyBindings& PlayerKeys()
{
    return current;
}

void LoadKeyBindings()
{
    // Done before anything can fail, so both early returns below leave the built-in keys in force
    // and a repeated call keeps nothing of the previous one.
    current = KeyBindings();
    const std::string path = os::SavePath(kKeysFile);
    std::string text, why;
    if (!os::FileExists(path))
    {
        // Written once, so the player finds every action with its key to change.
        std::string error;
        if (!ReplaceFile(path, "# The keys of the player's actions: an action, a space, a key (A-Z, 0-9, F1-F12, SPACE,\n"
                               "# RETURN, TAB, BACK, HOME, END, INSERT, DELETE, PRIOR, NEXT, LEFT, RIGHT, UP, DOWN, ADD).\n" +
                               FormatKeyBindings(current),
                         error))
            std::printf("Keys: cannot write %s (%s); the game's own keys\n", path.c_str(), error.c_str());
        return;
    }
    if (!os::ReadRegularFile(path, text, why, kMaxKeysFile))
    {
        std::printf("Keys: cannot read %s (%s); the game's own keys\n", path.c_str(), why.c_str());
        return;
    }
    std::vector<std::string> problems;
    current = ParseKeyBindings(text, problems);
    for (const std::string& problem : problems)
        std::printf("Keys: %s %s; its action keeps its key\n", path.c_str(), problem.c_str());
}

void LoadControllerMappings()
{
    const std::string path = os::SavePath("gamecontrollerdb.txt");
    if (!os::FileExists(path)) return;
    std::string text, why;
    // A failed read becomes -1 and so shares the message for a negative answer from
    // AddControllerMappings; why is passed to both calls, to carry the reason. Adding none is
    // still reported as a success, with "0 controller mappings".
    const int added = os::ReadRegularFile(path, text, why) ? pad::AddControllerMappings(text, why) : -1;
    if (added < 0)
        std::printf("Gamepads: cannot use %s (%s)\n", path.c_str(), why.c_str());
    else
        std::printf("Gamepads: %d controller mapping%s from %s\n", added, added == 1 ? "" : "s", path.c_str());
}

void DumpKeyBindings(JsonWriter& json)
{
    json.BeginObject("keys");
    for (std::size_t i = 0; i < current.keys.size(); ++i)
        json.Field(kActions[i].name, os::NameOfVirtualKey(current.keys[i]));
    json.EndObject();
}
