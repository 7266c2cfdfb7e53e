// The program's window as the rest of the game sees it, and the message pump that feeds its
// window procedure.
#pragma once

#include "core/Singleton.h"
#include "platform/os/Win32.h"

class WindowsApp : public Singleton<WindowsApp>
{
  public:
    // Drains the message queue once. On the quit message sets quitRequested and returns its
    // wParam at once, leaving the messages behind it queued; otherwise returns the wParam of
    // the last message.
    WPARAM PumpMessages();

    bool fullscreen = false;      // full screen at start-up
    int width = 0, height = 0;    // size of the window's surface
    HINSTANCE instance = nullptr; // the program instance
    HWND window = nullptr;        // native window handle
    MSG message;                  // last message taken by the pump
    int showCommand = 0;
};
