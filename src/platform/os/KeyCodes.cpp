/*
 * Translates keys between three forms: script names, Windows virtual key codes and SDL keycodes.
 * Letters, digits and function keys are computed from their ranges, and the rest come from a table
 * or a switch. Keys without a translation give -1, or an empty name in the other direction. Two
 * small helpers pack mouse state into message parameters.
 */
#include "platform/os/KeyCodes.h"

#include <SDL.h>

#include <cstring>

namespace os
{
namespace
{
struct NamedKey
{
    const char* name;
    int code;
};

// Read in both directions, by name and by code, so each name and each code may occur only once.
constexpr NamedKey kNamedKeys[] = {
    {"SPACE", VK_SPACE},   {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},
    {"BACK", VK_BACK},     {"HOME", VK_HOME},     {"END", VK_END},       {"INSERT", VK_INSERT},
    {"DELETE", VK_DELETE}, {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},     {"LEFT", VK_LEFT},
    {"RIGHT", VK_RIGHT},   {"UP", VK_UP},         {"DOWN", VK_DOWN},     {"ADD", VK_ADD},
};
} // namespace

int VirtualKeyFromName(const std::string& name)
{
    if (name.size() == 1)
    {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z')
            return c;
        if (c >= '0' && c <= '9')
            return c;
        return -1;
    }
    // At most three characters means at most two digits, so stoi cannot overflow. "F12" passes,
    // while "F13" and "F01" give -1; a lone "F" was handled above as a letter.
    if (name.size() >= 2 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string::npos &&
        name.size() <= 3)
    {
        const int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 12 && name[1] != '0')
            return VK_F1 + n - 1;
        return -1;
    }
    for (const NamedKey& key : kNamedKeys)
        if (name == key.name)
            return key.code;
    return -1;
}

// The inverse of VirtualKeyFromName: a name returned here is read back as the same code.
std::string NameOfVirtualKey(int code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    if (code >= VK_F1 && code < VK_F1 + 12)
        return "F" + std::to_string(code - VK_F1 + 1);
    for (const NamedKey& key : kNamedKeys)
        if (code == key.code)
            return key.name;
    return {};
}

int VirtualKeyFromSdl(int sdlKeycode)
{
    // SDL's letter codes are lowercase ASCII and the virtual keys are uppercase, so SDLK_c gives
    // 'A' + 2, which is 'C'.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return 'A' + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return '0' + (sdlKeycode - SDLK_0);
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return VK_F1 + (sdlKeycode - SDLK_F1);
    // SDL places keypad 0 after keypad 9, while Windows places it before 1, so 0 has its own case
    // below.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + (sdlKeycode - SDLK_KP_1);
    switch (sdlKeycode)
    {
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    // Left and right modifiers are folded into the one code that does not tell the sides apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    default: return -1;
    }
}

WPARAM MouseFlags(bool left, bool right, bool middle, bool shift, bool control)
{
    WPARAM flags = 0;
    if (left)
        flags |= MK_LBUTTON;
    if (right)
        flags |= MK_RBUTTON;
    if (middle)
        flags |= MK_MBUTTON;
    if (shift)
        flags |= MK_SHIFT;
    if (control)
        flags |= MK_CONTROL;
    return flags;
}

// The low word holds the flags and the high word the delta as 16 bits: -120 is stored as 0xFF88
// and must be read back as a signed short.
WPARAM WheelWParam(int delta, WPARAM flags) { return MAKEWPARAM(static_cast<int>(LOWORD(flags)), delta); }
} // namespace os
