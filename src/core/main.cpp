// Entry point: opens the window, runs the main loop until the quit message, tears down.
#include "core/Globals.h"
#include "core/RunControl.h"
#include "platform/os/Platform.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{
// WM_DESTROY ends the run in steps: it posts the quit message, PumpMessages meets that and sets
// quitRequested, and the main loop stops. Key and mouse messages are answered with 0 here, which
// keeps them from the default handling.
LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    case WM_COMMAND: return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL: return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Empties the queue but stops at the quit message, leaving what is behind it; returns 0 when
// nothing was queued.
WPARAM PumpMessages()
{
    MSG message;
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
} // namespace

int main(int argc, char** argv)
{
    RunControl& run = RunControl::Current();
    // Exit code 2 means the run could not be prepared, 1 that the window did not open.
    if (!run.Prepare(argc, argv))
        return 2;
    const GameOptions& options = run.Options();
    // An explicit choice wins; without one the game runs full screen unless it is headless.
    fullscreen = options.fullscreen.value_or(!options.headless);
    // A given seed repeats the same rand sequence from run to run; otherwise the start time varies
    // it.
    std::srand(options.seed.value_or(static_cast<unsigned>(std::time(nullptr))));

    if (fullscreen)
    {
        screenWidth = GetSystemMetrics(SM_CXSCREEN);
        screenHeight = GetSystemMetrics(SM_CYSCREEN);
    }
    if (!os::InitSystem())
        std::printf("SDL_Init failed: no sound\n");
    if (!os::SetVideoMode(screenWidth, screenHeight, fullscreen, bitsPerPixel))
    {
        MessageBoxA(nullptr, "Could not open the game window.", "Quillwick", MB_OK | MB_ICONERROR);
        os::ShutdownSystem();
        return 1;
    }
    os::GetDrawableSize(screenWidth, screenHeight);
    os::SetCaption("Quillwick");
    os::SetIcon("Art Assets/Textures/gameIcon.bmp");
    os::SetWindowProcedure(WindowProcedure);
    ShowCursor(FALSE);

    // Tested only between passes, so the pass that receives the quit message still runs through to
    // AfterPass, where its state dumps are written.
    while (!quitRequested)
    {
        run.StartPass();
        run.BeforePump();
        PumpMessages();
        if (os::ShouldDraw())
        {
            glViewport(0, 0, screenWidth, screenHeight);
            glClearColor(0.16f, 0.12f, 0.28f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            os::SwapBuffers();
        }
        run.AfterPass();
    }

    os::ShutdownSystem();
    return 0;
}
