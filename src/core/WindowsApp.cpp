#include "core/WindowsApp.h"

#include "core/Globals.h"
#include "input/KeyBoard.h"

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

LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    case WM_COMMAND:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        keyBoard.OnKeyDown(wParam);
        return 0;
    case WM_KEYUP:
        keyBoard.OnKeyUp(wParam);
        return 0;
    // the mouse's move, button and wheel handlers go here
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
