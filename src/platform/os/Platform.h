// The window, its OpenGL 3.3 core context and the program's clock, over SDL2.
// Headless runs use SDL's offscreen driver (Mesa renders in software) and never block.
#pragma once

#include "platform/os/Win32.h"

#include <string>

namespace os
{
struct PlatformConfig
{
    bool headless = false;      // no window system, no audio device, no blocking
    bool answerCancel = false;  // headless message boxes answer Cancel instead of OK
    bool noDraw = false;        // draw only the frames a capture asks for
    bool traceMessages = false; // print every dispatched input message (for tests)
};

void Configure(const PlatformConfig& config);
const PlatformConfig& Config();
bool IsHeadless();

// SDL start-up with the timer and video subsystems; false when SDL cannot start.
bool InitSystem();
void ShutdownSystem();

// Opens (or resizes) the window with its GL context. Returns false when no window could be made.
bool SetVideoMode(int width, int height, bool fullscreen, int& grantedBitsPerPixel);
void SetCaption(const char* caption);
// Loads a BMP icon with magenta as the transparent colour; a missing file is ignored.
void SetIcon(const std::string& path);
void GetDesktopSize(int& width, int& height);
void GetDrawableSize(int& width, int& height);
HWND GetWindowHandle();

void SetWindowProcedure(WNDPROC procedure);
WNDPROC GetWindowProcedure();

// Presents the back buffer; writes a requested capture first.
void SwapBuffers();
// The presentation interval: 1 waits for the vertical retrace at each swap, 0 does not. A headless
// run or one with a fixed step never waits. Returns the interval now in force, which SwapInterval()
// tells afterwards: 0 when the driver cannot wait (a virtual X display's cannot).
int SetSwapInterval(int interval);
int SwapInterval();
// The interval the last SetSwapInterval asked of the driver.
int RequestedSwapInterval();
// Asks that the frame presented during the current pass be written to a PNG file.
void RequestCapture(const std::string& path);
bool CapturePending();
// Whether the frame of this pass should be drawn at all (false under noDraw without a capture).
bool ShouldDraw();
// Ends a pass: a capture that no present served writes whatever the back buffer holds.
void FinishPass();
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgbaTopRowFirst);

// Game clock. With a fixed step every clock reading advances by exactly that step per pass.
void SetFixedStep(double seconds);
double FixedStep();
void AdvanceFixedClock();
// Counter ticks (nanoseconds) of the fixed clock: pass count times the step.
LONGLONG FixedClockTicks();
// Seconds from the performance counter, as whole seconds plus the remainder over the frequency.
double GetTime();
// Milliseconds since SDL started (SDL_GetTicks); under a fixed step, the fixed clock's milliseconds.
unsigned GetTicks();
} // namespace os
