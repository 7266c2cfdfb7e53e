/*
 * Hands queued messages to the window procedure until the queue is empty or the quit message
 * raises quitRequested; an empty queue gives 0.
 */
#include "core/WindowsApp.h"

#include "core/Globals.h"

WPARAM WindowsApp::PumpMessages()
{
    WPARAM last = 0;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
        {
            quitRequested = true;
            return message.wParam;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
        last = message.wParam;
    }
    return last;
}
