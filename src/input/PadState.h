// Controller 0 as the game polls it. Every test reads the controller again; the once-per-pass
// roll-over keeps the state last read as the one the tests compare against.
#pragma once

#include "platform/pad/XInput.h"

class JsonWriter;

class PadState
{
  public:
    using Reader = DWORD (*)(DWORD userIndex, XINPUT_STATE* state);

    // Zeroes the current state and reads controller 0 into it; false when none is connected.
    bool Read();
    // The read succeeded and the button is down now and was up at the roll-over.
    bool Pressed(WORD button);
    // ... down now and down at the roll-over.
    bool Held(WORD button);
    // ... up now and up at the roll-over.
    bool Idle(WORD button);
    void RollOver() { previous = current; }

    XINPUT_STATE current;  // as read last
    XINPUT_STATE previous; // copy taken at the last roll-over
    Reader reader = XInputGetState;
};

extern PadState padState;

inline bool PadPressed(WORD button)
{
    return padState.Pressed(button);
}
inline bool PadHeld(WORD button)
{
    return padState.Held(button);
}
inline bool PadIdle(WORD button)
{
    return padState.Idle(button);
}

// State dump: the "pad" member.
void DumpPad(JsonWriter& json);
