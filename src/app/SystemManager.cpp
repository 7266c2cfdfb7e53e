/*
 * Brings the engine-wide services up, keeps them going once per pass and lets their resources go
 * at the end. It holds only the order of the calls, while the state sits in the globals and
 * singletons it reaches. Initialize comes first, since Update measures the frame from the start
 * that Initialize recorded.
 */
#include "app/SystemManager.h"

#include "audio/SoundBank.h"
#include "core/ConsoleManager.h"
#include "core/DebugControls.h"
#include "core/FrameRateController.h"
#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ShaderManager.h"
#include "graphics/TextureManager.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "input/RollOverInput.h"
#include "platform/os/Win32.h"
#include "ui/MouseCursor.h"

#include <cstdio>

void SystemManager::Initialize()
{
    keyBoard.Clear();
    // The game draws its own cursor.
    ShowCursor(FALSE);
    std::printf("FrameRateController::Initialize()\n");
    FrameRateController::Instance()->Initialize();
    graphicsManager.Initialize();
    ConsoleManager::Instance();
    debugMode = false;
    soundBank.Create();
}

void SystemManager::Update()
{
    ConsoleManager::Instance();
    // Tab seen down now and up at the last roll-over: pressed since the previous pass.
    if (DebugControls().On(DebugControl::DebugDisplay)) debugMode = !debugMode;
    // Comes after the toggle, because the roll-over turns the current key state into the previous
    // one and would hide a fresh press.
    RollOverInput();
    mouseCursor.Place(mouseState);
    FrameRateController::Instance()->StartFrame();
    graphicsManager.UpdateRenderMode();
    TextureManager::Instance()->ReleaseIdle(PictureIdleFrames);
    soundBank.Update();
}

void SystemManager::Free()
{
    ConsoleManager::Instance();
    TextureManager::Instance()->ReleaseAll();
    ShaderManager::Instance()->ReleaseAll();
    soundBank.Release();
}
