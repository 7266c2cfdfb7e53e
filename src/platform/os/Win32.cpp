// The message queue and the Win32 calls, fed by SDL's event queue.
#include "platform/os/Win32.h"

#include "platform/os/KeyCodes.h"
#include "platform/os/Platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>

namespace
{
// Translated input and posted messages share this one queue and leave it in order of arrival.
std::deque<MSG> messageQueue;
// The cursor shows while this is 0 or more.
int cursorCounter = 0;

// The buttons and modifiers as SDL knows them when the event is translated, which can be later
// than when it happened.
WPARAM CurrentMouseFlags()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return 0;
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    const SDL_Keymod mods = SDL_GetModState();
    return os::MouseFlags(buttons & SDL_BUTTON_LMASK, buttons & SDL_BUTTON_RMASK, buttons & SDL_BUTTON_MMASK,
                          mods & KMOD_SHIFT, mods & KMOD_CTRL);
}

void Enqueue(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = os::GetWindowHandle();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // SDL's own milliseconds, also under a fixed step; 0 before the timer subsystem is up.
    msg.time = SDL_WasInit(SDL_INIT_TIMER) ? SDL_GetTicks() : 0;
    messageQueue.push_back(msg);
}

UINT ButtonMessage(Uint8 button, bool down)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    // Further buttons, such as the side ones, have no message here; the caller drops WM_NULL.
    default: return WM_NULL;
    }
}

// Moves SDL's pending events into our queue as window messages.
void TranslateSdlEvents()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        // Goes straight to WM_DESTROY, so the window procedure sees no WM_CLOSE first.
        case SDL_QUIT: Enqueue(WM_DESTROY, 0, 0); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            const int vk = os::VirtualKeyFromSdl(event.key.keysym.sym);
            // Keys without a code (-1) are dropped before the cast, which would make a huge wParam
            // of them. lParam stays 0, so a held key's repeats look like its first press.
            if (vk >= 0)
                Enqueue(event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), 0);
            break;
        }
        case SDL_MOUSEMOTION:
            Enqueue(WM_MOUSEMOVE, CurrentMouseFlags(), MAKELPARAM(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            const UINT message = ButtonMessage(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
            if (message != WM_NULL)
                Enqueue(message, CurrentMouseFlags(), MAKELPARAM(event.button.x, event.button.y));
            break;
        }
        case SDL_MOUSEWHEEL:
        {
            // One notch away from the user gives y = 1 and a delta of 120. With a flipped
            // direction SDL reports the opposite sign, which the next step turns back.
            int delta = event.wheel.y * WHEEL_DELTA;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                delta = -delta;
            Enqueue(WM_MOUSEWHEEL, os::WheelWParam(delta, CurrentMouseFlags()), 0);
            break;
        }
        default: break;
        }
    }
}

// Null marks a message the trace leaves out.
const char* MessageName(UINT message)
{
    switch (message)
    {
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
    case WM_MBUTTONUP: return "WM_MBUTTONUP";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_DESTROY: return "WM_DESTROY";
    default: return nullptr;
    }
}
} // namespace

// Never waits: it first drains SDL's events into the queue, then hands out the front message. The
// window and filter arguments are ignored, and without PM_REMOVE the next call returns the same
// message again. WM_QUIT also returns TRUE, so the caller's loop has to test for it.
BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT removeFlags)
{
    TranslateSdlEvents();
    if (messageQueue.empty())
        return FALSE;
    *msg = messageQueue.front();
    if (removeFlags & PM_REMOVE)
        messageQueue.pop_front();
    return TRUE;
}

// Key presses produce no WM_CHAR here.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg)
{
    if (os::Config().traceMessages)
    {
        if (const char* name = MessageName(msg->message))
            std::printf("WindowProcedure: %s %lu %ld\n", name, static_cast<unsigned long>(msg->wParam),
                        static_cast<long>(msg->lParam));
    }
    // Read at each dispatch, so a newly set procedure takes effect with the next message.
    WNDPROC procedure = os::GetWindowProcedure();
    if (procedure)
        return procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    return DefWindowProcA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Only queues: the message is handled when a later peek and dispatch reach it. It carries the
// program's window handle, whatever window was passed.
BOOL PostMessageA(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    Enqueue(message, wParam, lParam);
    return TRUE;
}

// Waits its turn behind the messages already queued, with the exit code in wParam.
void PostQuitMessage(int exitCode) { Enqueue(WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

LRESULT DefWindowProcA(HWND, UINT message, WPARAM, LPARAM)
{
    // Closing the window destroys it, as the default procedure would.
    if (message == WM_CLOSE)
        PostMessageA(nullptr, WM_DESTROY, 0, 0);
    return 0;
}

int MessageBoxA(HWND, const char* text, const char* caption, UINT type)
{
    // The low four bits of type choose the buttons and the bits above them the icon: 0x0011 & 0x0F
    // is 1, MB_OKCANCEL.
    const bool okCancel = (type & 0x0F) == MB_OKCANCEL;
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
    // Nobody can press a button in these cases, so the answer comes at once; the text has already
    // gone to stderr.
    if (os::IsHeadless() || !SDL_WasInit(SDL_INIT_VIDEO))
        return (okCancel && os::Config().answerCancel) ? IDCANCEL : IDOK;

    SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"},
    };
    SDL_MessageBoxData data{};
    data.flags = (type & MB_ICONERROR) == MB_ICONERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    data.window = static_cast<SDL_Window*>(os::GetWindowHandle());
    data.title = caption ? caption : "";
    data.message = text ? text : "";
    // OK stands first in the array, so a count of 1 leaves Cancel out.
    data.numbuttons = okCancel ? 2 : 1;
    data.buttons = buttons;
    int pressed = IDOK;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        return IDOK;
    // SDL gives -1 when the box is closed without a button; that counts as Cancel where the box
    // offers it, otherwise as OK.
    return pressed < 0 ? (okCancel ? IDCANCEL : IDOK) : pressed;
}

// Calls add up: after two hides (-2) one show gives -1 and the cursor stays hidden, a second gives
// 0 and shows it. The count is kept even while video is not up.
int ShowCursor(BOOL show)
{
    cursorCounter += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCounter;
}

int GetSystemMetrics(int index)
{
    int width = 0, height = 0;
    os::GetDesktopSize(width, height);
    if (index == SM_CXSCREEN)
        return width;
    if (index == SM_CYSCREEN)
        return height;
    return 0;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    // Ticks are nanoseconds, the unit of FixedClockTicks, so one division suits both the real and
    // the fixed clock.
    frequency->QuadPart = 1000000000LL;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (os::FixedStep() > 0.0)
    {
        count->QuadPart = os::FixedClockTicks();
        return TRUE;
    }
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set; its start is arbitrary, so only
    // differences mean something.
    count->QuadPart = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    return TRUE;
}

// Waits in real time and does not move the fixed clock.
void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
