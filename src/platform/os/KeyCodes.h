// Translations into Win32 virtual-key codes and mouse flag words.
#pragma once

#include "platform/os/Win32.h"

#include <string>

namespace os
{
// The key names of the input script ("A", "F7", "SPACE", "ADD", ...); -1 for an unknown name.
int VirtualKeyFromName(const std::string& name);
// The input script's name of a virtual key; empty for a key VirtualKeyFromName has no name for.
std::string NameOfVirtualKey(int code);
// An SDL key code; -1 for keys the game has no code for.
int VirtualKeyFromSdl(int sdlKeycode);
// The MK_* word of a mouse message from the buttons held and the modifier keys held.
WPARAM MouseFlags(bool left, bool right, bool middle, bool shift, bool control);
// The wParam of a wheel message: delta in the signed high word, flags in the low word.
WPARAM WheelWParam(int delta, WPARAM flags);
} // namespace os
