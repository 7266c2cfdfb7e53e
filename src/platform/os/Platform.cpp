// SDL2 window with an OpenGL 3.3 core context, frame capture to PNG, and the game clock.
#include "platform/os/Platform.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <dlfcn.h>
#include <malloc.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// gcc says __SANITIZE_ADDRESS__, clang __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define QW_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QW_HAS_ASAN 1
#endif
#endif

namespace os
{
namespace
{
PlatformConfig config;
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
SDL_Surface* icon = nullptr;
WNDPROC windowProcedure = nullptr;
std::string capturePath;
double fixedStep = 0.0;
LONGLONG fixedTicks = 0;
int requestedSwapInterval = 0;
std::vector<unsigned char> captureRows;

void WriteCapture()
{
    int width = 0, height = 0;
    GetDrawableSize(width, height);
    if (width <= 0 || height <= 0)
        return;
    captureRows.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, captureRows.data());
    // GL reads bottom row first; pictures are written top row first.
    std::vector<unsigned char> flipped(captureRows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&captureRows[static_cast<size_t>(height - 1 - y) * stride], stride, &flipped[y * stride]);
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    if (!WritePng(capturePath, width, height, flipped.data()))
        std::printf("Screenshot: could not write %s\n", capturePath.c_str());
    capturePath.clear();
}
} // namespace

void Configure(const PlatformConfig& newConfig) { config = newConfig; }
const PlatformConfig& Config() { return config; }
bool IsHeadless() { return config.headless; }

bool InitSystem()
{
    // Pictures, their mip chains and the driver's copies are blocks of megabytes that live for a
    // screen or a level. The C library's default raises its threshold for mapping a block on its
    // own each time such a block is freed, after which the next ones land in the heap, where a
    // level's or the story's pictures leave holes the heap never gives back. A fixed threshold
    // keeps them mapped apart and returned when freed; a high trim threshold keeps the frame's
    // small blocks from being handed back and asked for again every frame.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    if (config.headless)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) == 0;
}

void ShutdownSystem()
{
    if (icon)
    {
        SDL_FreeSurface(icon);
        icon = nullptr;
    }
    if (context)
    {
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window)
    {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}

// The OpenGL driver (Mesa's swrast_dri.so) is unloaded when the context goes, before the leak
// check at exit runs; the driver's own leaks then show as "<unknown module>", which no
// suppression can name without hiding every such report. Under AddressSanitizer the driver is
// kept loaded to the end, so tools/lsan.supp suppresses it by its name.
void KeepGlDriverForLeakCheck()
{
#ifdef QW_HAS_ASAN
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

bool SetVideoMode(int width, int height, bool fullscreenMode, int& grantedBitsPerPixel)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    if (window)
    {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
        if (fullscreenMode)
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        else
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        grantedBitsPerPixel = 32;
        return true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The device draws into a back buffer and a depth buffer of its own and copies the picture to
    // the window's: the window needs no depth or stencil (8 MB less on a 1920 x 1080 screen).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (fullscreenMode)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window)
    {
        std::printf("Window: %s\n", SDL_GetError());
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context)
    {
        std::printf("Window: no OpenGL 3.3 core context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    KeepGlDriverForLeakCheck();
    SDL_GL_SetSwapInterval(0);
    grantedBitsPerPixel = 32;
    return true;
}

void SetCaption(const char* caption)
{
    if (window)
        SDL_SetWindowTitle(window, caption ? caption : "");
}

void SetIcon(const std::string& path)
{
    if (icon)
    {
        SDL_FreeSurface(icon);
        icon = nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream)
        return;
    icon = SDL_LoadBMP_RW(stream, 1);
    if (!icon)
        return;
    SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 255, 0, 255));
    if (window)
        SDL_SetWindowIcon(window, icon);
}

void GetDesktopSize(int& width, int& height)
{
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && !config.headless && SDL_GetDesktopDisplayMode(0, &mode) == 0)
    {
        width = mode.w;
        height = mode.h;
        return;
    }
    // Headless runs and machines without a display get a fixed desktop.
    width = 1280;
    height = 720;
}

void GetDrawableSize(int& width, int& height)
{
    width = height = 0;
    if (window)
        SDL_GL_GetDrawableSize(window, &width, &height);
}

HWND GetWindowHandle() { return window; }
void SetWindowProcedure(WNDPROC procedure) { windowProcedure = procedure; }
WNDPROC GetWindowProcedure() { return windowProcedure; }

void SwapBuffers()
{
    if (!window)
        return;
    if (!capturePath.empty())
        WriteCapture();
    SDL_GL_SwapWindow(window);
}

int SetSwapInterval(int interval)
{
    if (!window || config.headless || fixedStep > 0.0)
        interval = 0;
    requestedSwapInterval = interval;
    if (window && SDL_GL_SetSwapInterval(interval) != 0)
        SDL_GL_SetSwapInterval(0);
    return SwapInterval();
}

int SwapInterval() { return window ? SDL_GL_GetSwapInterval() : 0; }
int RequestedSwapInterval() { return requestedSwapInterval; }

void RequestCapture(const std::string& path) { capturePath = path; }
bool CapturePending() { return !capturePath.empty(); }
bool ShouldDraw() { return !config.noDraw || CapturePending(); }

void FinishPass()
{
    if (!capturePath.empty() && window)
        WriteCapture();
    capturePath.clear();
}

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba)
{
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

void SetFixedStep(double seconds) { fixedStep = seconds > 0.0 ? seconds : 0.0; }
double FixedStep() { return fixedStep; }
void AdvanceFixedClock() { fixedTicks += static_cast<LONGLONG>(fixedStep * 1e9 + 0.5); }
LONGLONG FixedClockTicks() { return fixedTicks; }

double GetTime()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    const LONGLONG whole = counter.QuadPart / frequency.QuadPart;
    const LONGLONG rest = counter.QuadPart % frequency.QuadPart;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(frequency.QuadPart);
}

unsigned GetTicks()
{
    if (fixedStep > 0.0)
        return static_cast<unsigned>(fixedTicks / 1000000);
    return SDL_GetTicks();
}
} // namespace os
