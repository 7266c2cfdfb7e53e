// Input scripts: one event per line ("<pass> key A down", "<pass> mouse move 10 20", ...),
// played into the message queue just before the pump of their pass, like real input.
#pragma once

#include "platform/os/Win32.h"

#include <string>
#include <vector>

namespace os
{
struct ScriptEvent
{
    enum class Kind
    {
        Key,
        MouseMove,
        MouseButton,
        Wheel,
        Pad,
        Quit
    };
    int pass = 0;
    int line = 0;
    Kind kind = Kind::Key;
    int code = 0;      // virtual key, or the XINPUT bit of a pad button
    bool down = false; // key, mouse button and pad events
    int x = 0, y = 0;  // mouse move, client pixels
    int button = 0;    // 0 left, 1 right, 2 middle
    int delta = 0;     // wheel, 120 per notch
};

struct InputScript
{
    std::vector<ScriptEvent> events; // in file order
    bool usesPad = false;
};

// Parses a whole script; on a malformed line returns false with "line N: ..." in error.
bool ParseInputScript(const std::string& text, InputScript& script, std::string& error);
bool LoadInputScript(const std::string& path, InputScript& script, std::string& error);

// Posts the events of each pass into the message queue, tracking the buttons it holds.
class ScriptPlayer
{
  public:
    void Load(InputScript script);
    void Inject(int pass);
    bool Finished() const { return next >= script.events.size(); }

  private:
    InputScript script;
    size_t next = 0;
    bool buttons[3] = {false, false, false};
    int mouseX = 0, mouseY = 0; // last scripted position, carried by button messages
};
} // namespace os
