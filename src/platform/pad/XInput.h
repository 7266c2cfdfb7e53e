// XINPUT-style state of controller 0, read from SDL's game controller or from the input
// script's virtual controller. A read fails when no controller is connected.
#pragma once

#include "platform/os/Win32.h"

#include <string>

constexpr WORD XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr WORD XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr WORD XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr WORD XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr WORD XINPUT_GAMEPAD_START = 0x0010;
constexpr WORD XINPUT_GAMEPAD_BACK = 0x0020;
constexpr WORD XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr WORD XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr WORD XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr WORD XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr WORD XINPUT_GAMEPAD_A = 0x1000;
constexpr WORD XINPUT_GAMEPAD_B = 0x2000;
constexpr WORD XINPUT_GAMEPAD_X = 0x4000;
constexpr WORD XINPUT_GAMEPAD_Y = 0x8000;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;

struct XINPUT_GAMEPAD
{
    WORD wButtons = 0;
    BYTE bLeftTrigger = 0;
    BYTE bRightTrigger = 0;
    SHORT sThumbLX = 0;
    SHORT sThumbLY = 0;
    SHORT sThumbRX = 0;
    SHORT sThumbRY = 0;
};

struct XINPUT_STATE
{
    DWORD dwPacketNumber = 0;
    XINPUT_GAMEPAD Gamepad;
};

// ERROR_SUCCESS with the state, or ERROR_DEVICE_NOT_CONNECTED.
DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state);

namespace pad
{
// Adds the controller mappings of a file in SDL's game controller database format (one
// "GUID,name,mapping" line a controller) to SDL's own; the number added, or -1 with why.
int AddControllerMappings(const std::string& text, std::string& why);
// The input script's controller: connected from the first call, then held until program end.
void ConnectVirtual();
bool VirtualConnected();
void SetVirtualButton(WORD button, bool down);
// The XINPUT bit for a script button name ("A", "DPAD_LEFT", "START", ...); 0 if unknown.
WORD ButtonFromName(const char* name);
} // namespace pad
