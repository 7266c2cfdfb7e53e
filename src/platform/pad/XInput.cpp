/*
 * Answers XINPUT-style polls for controller 0 from one of two sources held in file-level state: a
 * virtual pad set by script calls, or the first game controller SDL recognises. Once the virtual
 * pad is connected it takes over, and polls no longer reach SDL. Otherwise a poll opens the real
 * pad on demand, translates its buttons and axes into an XINPUT_GAMEPAD, and raises the packet
 * number when the result differs from the previous one.
 */
#include "platform/pad/XInput.h"

#include <SDL.h>

#include <cstring>

namespace
{
bool virtualConnected = false;
XINPUT_STATE virtualState;

SDL_GameController* controller = nullptr;
bool controllerSubsystemTried = false;
DWORD controllerPackets = 0;
XINPUT_GAMEPAD lastPad;

// Keeps one handle open across polls. A pad that has been unplugged is closed and the device list
// is scanned again in the same call, so a replacement is picked up without a restart. Returns null
// when nothing usable is attached.
SDL_GameController* OpenController()
{
    // Starting the subsystem is tried only once here, so a failure is not repeated on every poll.
    // The check below still notices if AddControllerMappings has started it since.
    if (!controllerSubsystemTried)
    {
        controllerSubsystemTried = true;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return nullptr;
    if (controller && !SDL_GameControllerGetAttached(controller))
    {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (!controller)
    {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i)))
                break;
    }
    return controller;
}

SHORT Axis(SDL_GameController* pad, SDL_GameControllerAxis axis, bool invert)
{
    int value = SDL_GameControllerGetAxis(pad, axis);
    // Negating alone would turn -32768 into 32768, which does not fit a SHORT. The extra -1 maps
    // -32768 to 32767 and 32767 to -32768; a centred stick reads -1.
    if (invert)
        value = -value - 1;
    return static_cast<SHORT>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
}
} // namespace

DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state)
{
    if (userIndex != 0 || !state)
        return ERROR_DEVICE_NOT_CONNECTED;
    if (virtualConnected)
    {
        *state = virtualState;
        return ERROR_SUCCESS;
    }
    SDL_GameController* pad = OpenController();
    if (!pad)
        return ERROR_DEVICE_NOT_CONNECTED;
    // Refreshes SDL's controller state, so the reads below do not depend on the event loop having
    // run.
    SDL_GameControllerUpdate();
    struct Map
    {
        SDL_GameControllerButton button;
        WORD bit;
    };
    static constexpr Map kButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
        {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
        {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
        {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
    };
    XINPUT_GAMEPAD now;
    for (const Map& m : kButtons)
        if (SDL_GameControllerGetButton(pad, m.button))
            now.wButtons |= m.bit;
    // SDL triggers run from 0 to 32767; dropping seven bits gives the 0 to 255 of a BYTE, so 16384
    // becomes 128.
    now.bLeftTrigger = static_cast<BYTE>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >> 7);
    now.bRightTrigger = static_cast<BYTE>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >> 7);
    // XINPUT's thumb y axes point up; SDL's point down.
    now.sThumbLX = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, false);
    now.sThumbLY = Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, true);
    now.sThumbRX = Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX, false);
    now.sThumbRY = Axis(pad, SDL_CONTROLLER_AXIS_RIGHTY, true);
    // The structure's fields pack without padding, so comparing bytes compares values. An
    // unchanged pad keeps its packet number.
    if (std::memcmp(&now, &lastPad, sizeof now) != 0)
        ++controllerPackets;
    lastPad = now;
    state->dwPacketNumber = controllerPackets;
    state->Gamepad = now;
    return ERROR_SUCCESS;
}

namespace pad
{
void ConnectVirtual() { virtualConnected = true; }
bool VirtualConnected() { return virtualConnected; }

// The packet number rises only if the mask really changes: pressing a held button again leaves it
// alone. A zero button changes nothing, so an unknown name from ButtonFromName has no effect.
void SetVirtualButton(WORD button, bool down)
{
    const WORD before = virtualState.Gamepad.wButtons;
    if (down)
        virtualState.Gamepad.wButtons |= button;
    else
        virtualState.Gamepad.wButtons &= static_cast<WORD>(~button);
    if (virtualState.Gamepad.wButtons != before)
        ++virtualState.dwPacketNumber;
}

// Matching is exact and case-sensitive, and the name must not be null. Shoulder and stick buttons
// have no script name.
WORD ButtonFromName(const char* name)
{
    struct Named
    {
        const char* name;
        WORD bit;
    };
    static constexpr Named kNames[] = {
        {"A", XINPUT_GAMEPAD_A},
        {"B", XINPUT_GAMEPAD_B},
        {"X", XINPUT_GAMEPAD_X},
        {"Y", XINPUT_GAMEPAD_Y},
        {"DPAD_LEFT", XINPUT_GAMEPAD_DPAD_LEFT},
        {"DPAD_RIGHT", XINPUT_GAMEPAD_DPAD_RIGHT},
        {"DPAD_UP", XINPUT_GAMEPAD_DPAD_UP},
        {"DPAD_DOWN", XINPUT_GAMEPAD_DPAD_DOWN},
        {"START", XINPUT_GAMEPAD_START},
        {"BACK", XINPUT_GAMEPAD_BACK},
    };
    for (const Named& n : kNames)
        if (std::strcmp(name, n.name) == 0)
            return n.bit;
    return 0;
}
} // namespace pad

namespace pad
{
int AddControllerMappings(const std::string& text, std::string& why)
{
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        why = SDL_GetError();
        return -1;
    }
    // The stream reads the text in place, and the 1 passed below makes SDL close it after reading.
    // Empty text yields no stream and so ends as -1 with why set.
    SDL_RWops* stream = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    const int added = stream ? SDL_GameControllerAddMappingsFromRW(stream, 1) : -1;
    if (added < 0) why = SDL_GetError();
    return added;
}
} // namespace pad
