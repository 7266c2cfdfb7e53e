// Controller 0 as the tests set it: connected or not, with the buttons they hold down.
#pragma once

#include "platform/pad/XInput.h"

namespace fakepad
{
inline bool connected = true;
inline WORD buttons = 0;

inline DWORD Read(DWORD userIndex, XINPUT_STATE* state)
{
    if (userIndex != 0 || !connected) return ERROR_DEVICE_NOT_CONNECTED;
    state->Gamepad.wButtons = buttons;
    return ERROR_SUCCESS;
}
} // namespace fakepad
