/*
 * Turns a text script into window messages and virtual pad buttons, played pass by pass.
 * LoadInputScript reads the file and gives its text to ParseInputScript, which cuts it into lines
 * and words, has ParseEvent check each one and sorts the events by pass. ScriptPlayer takes the
 * result in Load; Inject then plays what is due and moves a cursor forward. Inject depends on the
 * sort, since it stops at the first event that is not due yet.
 */
#include "platform/os/InputScript.h"

#include "platform/os/KeyCodes.h"
#include "platform/os/Paths.h"
#include "platform/pad/XInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace os
{
namespace
{
// A script of a million passes of events is some 30 MB.
constexpr std::size_t kMaxScriptFile = std::size_t(64) << 20;

// Accepts a word only if all of it is a number. stoi throws for no digits or an overflow, and
// stops quietly at other trailing text: "12ab" uses 2 of 4 characters and is refused, though value
// is then already 12.
bool ParseInt(const std::string& word, int& value)
{
    if (word.empty())
        return false;
    size_t used = 0;
    try
    {
        value = std::stoi(word, &used);
    }
    catch (...)
    {
        return false;
    }
    return used == word.size();
}

bool ParseUpDown(const std::string& word, bool& down)
{
    if (word == "down")
        down = true;
    else if (word == "up")
        down = false;
    else
        return false;
    return true;
}

// Parses one line's words into an event; returns the complaint, or empty on success.
std::string ParseEvent(const std::vector<std::string>& w, ScriptEvent& e)
{
    // The first word exists, since the caller skips lines without words. On a complaint the event
    // may be half filled, and the caller drops it.
    if (!ParseInt(w[0], e.pass) || e.pass < 0)
        return "pass number expected, got '" + w[0] + "'";
    if (w.size() < 2)
        return "event expected after the pass number";
    const std::string& verb = w[1];
    if (verb == "key")
    {
        if (w.size() != 4)
            return "expected: <pass> key <NAME> down|up";
        e.kind = ScriptEvent::Kind::Key;
        e.code = VirtualKeyFromName(w[2]);
        if (e.code < 0)
            return "unknown key '" + w[2] + "'";
        if (!ParseUpDown(w[3], e.down))
            return "expected down or up, got '" + w[3] + "'";
        return {};
    }
    if (verb == "mouse")
    {
        // The word count is tested together with the second word, so a line with too few or too
        // many words falls through to the usage text below.
        if (w.size() == 5 && w[2] == "move")
        {
            e.kind = ScriptEvent::Kind::MouseMove;
            if (!ParseInt(w[3], e.x) || !ParseInt(w[4], e.y))
                return "expected: <pass> mouse move <x> <y>";
            return {};
        }
        if (w.size() == 4 && (w[2] == "down" || w[2] == "up"))
        {
            e.kind = ScriptEvent::Kind::MouseButton;
            e.down = w[2] == "down";
            if (w[3] == "left")
                e.button = 0;
            else if (w[3] == "right")
                e.button = 1;
            else if (w[3] == "middle")
                e.button = 2;
            else
                return "unknown mouse button '" + w[3] + "'";
            return {};
        }
        return "expected: <pass> mouse move <x> <y> | <pass> mouse down|up left|right|middle";
    }
    if (verb == "wheel")
    {
        e.kind = ScriptEvent::Kind::Wheel;
        // The count is tested first, which keeps w[2] from being read when it is not there.
        if (w.size() != 3 || !ParseInt(w[2], e.delta))
            return "expected: <pass> wheel <delta>";
        return {};
    }
    if (verb == "pad")
    {
        if (w.size() != 4)
            return "expected: <pass> pad <BUTTON> down|up";
        e.kind = ScriptEvent::Kind::Pad;
        e.code = pad::ButtonFromName(w[2].c_str());
        // Buttons are bits, so 0 marks an unknown name here, where keys use a negative code.
        if (e.code == 0)
            return "unknown pad button '" + w[2] + "'";
        if (!ParseUpDown(w[3], e.down))
            return "expected down or up, got '" + w[3] + "'";
        return {};
    }
    if (verb == "quit")
    {
        if (w.size() != 2)
            return "expected: <pass> quit";
        e.kind = ScriptEvent::Kind::Quit;
        return {};
    }
    return "unknown event '" + verb + "'";
}
} // namespace

bool ParseInputScript(const std::string& text, InputScript& script, std::string& error)
{
    // Whatever the script held is dropped first. After an error it holds the events before the bad
    // line, not yet sorted.
    script = InputScript{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        ScriptEvent e;
        e.line = number;
        const std::string complaint = ParseEvent(w, e);
        if (!complaint.empty())
        {
            error = "line " + std::to_string(number) + ": " + complaint;
            return false;
        }
        if (e.kind == ScriptEvent::Kind::Pad)
            script.usesPad = true;
        script.events.push_back(e);
    }
    // Events are played by pass; file order is kept within a pass.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.pass < b.pass; });
    return true;
}

bool LoadInputScript(const std::string& path, InputScript& script, std::string& error)
{
    // A folder, a pipe or a device (/dev/zero) is refused before it is opened.
    std::string text, why;
    if (!ReadRegularFile(path, text, why, kMaxScriptFile))
    {
        error = "cannot read " + path + ": " + why;
        return false;
    }
    if (!ParseInputScript(text, script, error))
    {
        error = path + " " + error;
        return false;
    }
    return true;
}

void ScriptPlayer::Load(InputScript newScript)
{
    script = std::move(newScript);
    next = 0;
    // The virtual pad is connected before the first event is played, and only for scripts that
    // have pad events.
    if (script.usesPad)
        pad::ConnectVirtual();
}

void ScriptPlayer::Inject(int pass)
{
    // Both tables are indexed by ScriptEvent::button: left, right, middle.
    static constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    // Events of passes that were skipped are caught up: with events at 3 and 5, Inject(6) plays
    // both, in order.
    while (next < script.events.size() && script.events[next].pass <= pass)
    {
        const ScriptEvent& e = script.events[next++];
        const WPARAM held = MouseFlags(buttons[0], buttons[1], buttons[2], false, false);
        switch (e.kind)
        {
        case ScriptEvent::Kind::Key:
            PostMessageA(nullptr, e.down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(e.code), 0);
            break;
        case ScriptEvent::Kind::MouseMove:
            mouseX = e.x;
            mouseY = e.y;
            PostMessageA(nullptr, WM_MOUSEMOVE, held, MAKELPARAM(e.x, e.y));
            break;
        case ScriptEvent::Kind::MouseButton:
            // Set before the flags are worked out, because a button message carries the state
            // after the change: a left press includes MK_LBUTTON, its release does not.
            buttons[e.button] = e.down;
            PostMessageA(nullptr, e.down ? kDown[e.button] : kUp[e.button],
                         MouseFlags(buttons[0], buttons[1], buttons[2], false, false), MAKELPARAM(mouseX, mouseY));
            break;
        case ScriptEvent::Kind::Wheel: PostMessageA(nullptr, WM_MOUSEWHEEL, WheelWParam(e.delta, held), 0); break;
        // Pad buttons bypass the message queue and take effect at once.
        case ScriptEvent::Kind::Pad: pad::SetVirtualButton(static_cast<WORD>(e.code), e.down); break;
        case ScriptEvent::Kind::Quit: PostMessageA(nullptr, WM_DESTROY, 0, 0); break;
        }
    }
}
} // namespace os
