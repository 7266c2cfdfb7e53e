#include "core/SystemManager.h"

#include "core/ConsoleManager.h"
#include "core/FrameRateController.h"
#include "core/Globals.h"
#include "input/KeyBoard.h"
#include "input/RollOverInput.h"
#include "platform/os/Win32.h"

#include <cstdio>

void SystemManager::Initialize()
{
    keyBoard.Clear();
    // The game draws its own cursor.
    ShowCursor(FALSE);
    std::printf("FrameRateController::Initialize()\n");
    FrameRateController::Instance()->Initialize();
    // graphics start-up goes here: device, render states, shaders, render targets,
    // textures, primitive meshes and the text manager
    ConsoleManager::Instance();
    debugMode = false;
    soundBank.Create();
}

void SystemManager::Update()
{
    ConsoleManager::Instance();
    // Tab seen down now and up at the last roll-over: pressed since the previous pass.
    if (keyBoard.Pressed(VK_TAB)) debugMode = !debugMode;
    RollOverInput();
    FrameRateController::Instance()->StartFrame();
    // the render-mode keys are read here
    soundBank.Update();
}

void SystemManager::Free()
{
    ConsoleManager::Instance();
    // every texture and every shader effect are released here
    soundBank.Release();
}
