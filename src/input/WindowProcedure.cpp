/*
 * Sorts window messages by kind and hands their raw parameters to the shared keyboard and mouse
 * objects, which do the decoding; handled messages return 0.
 */
#include "input/WindowProcedure.h"

#include "input/KeyBoard.h"
#include "input/MouseState.h"

LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    case WM_COMMAND:
        return 0;
    case WM_DESTROY:
        // Puts WM_QUIT in the thread's queue, which is how the message pump learns that the window
        // is gone.
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        keyBoard.OnKeyDown(wParam);
        return 0;
    case WM_KEYUP:
        keyBoard.OnKeyUp(wParam);
        return 0;
    case WM_MOUSEMOVE:
        mouseState.OnMouseMove(lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // For button messages wParam holds the buttons and modifier keys now down, not which
        // button changed, so the three share one handler.
        mouseState.OnButtonDown(wParam);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        mouseState.OnButtonUp(wParam);
        return 0;
    case WM_MOUSEWHEEL:
        mouseState.OnWheel(wParam);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
