/*
 * Answers button questions for controller 0 by comparing a fresh reading with the previous one.
 * Pressed, Held and Idle each call Read, which overwrites current, and none of them changes
 * previous, so several can be asked in a row against the same earlier state.
 */
#include "input/PadState.h"

#include "core/StateDump.h"

PadState padState;

bool PadState::Read()
{
    // Cleared first, so that without a reader no buttons of an earlier reading linger.
    current = XINPUT_STATE();
    return reader && reader(0, &current) == ERROR_SUCCESS;
}

bool PadState::Pressed(WORD button)
{
    return Read() && (current.Gamepad.wButtons & button) && !(previous.Gamepad.wButtons & button);
}

bool PadState::Held(WORD button)
{
    return Read() && (current.Gamepad.wButtons & button) && (previous.Gamepad.wButtons & button);
}

bool PadState::Idle(WORD button)
{
    // A failed reading gives false here as well, so without a controller a button is neither
    // pressed, held nor idle.
    return Read() && !(current.Gamepad.wButtons & button) && !(previous.Gamepad.wButtons & button);
}

void DumpPad(JsonWriter& json)
{
    static const char* const kNames[] = {"A",          "B",       "X",         "Y",     "DPAD_LEFT",
                                         "DPAD_RIGHT", "DPAD_UP", "DPAD_DOWN", "START", "BACK"};
    PadState& pad = padState;
    json.BeginObject("pad");
    // The tests below read the controller again, exactly as game code would after this pass.
    json.Field("connected", pad.Read());
    // Relies on the Read just above having filled current.
    json.Field("buttons", static_cast<int>(pad.current.Gamepad.wButtons));
    json.Field("previousButtons", static_cast<int>(pad.previous.Gamepad.wButtons));
    struct Test
    {
        const char* key;
        bool (PadState::*test)(WORD);
    };
    for (const Test test : {Test{"pressed", &PadState::Pressed}, Test{"held", &PadState::Held}})
    {
        json.BeginArray(test.key);
        for (const char* name : kNames)
            if ((pad.*test.test)(pad::ButtonFromName(name))) json.Value(name);
        json.EndArray();
    }
    json.EndObject();
}
