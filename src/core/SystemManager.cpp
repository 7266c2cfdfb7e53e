#include "core/SystemManager.h"

#include "core/ConsoleManager.h"
#include "core/FrameRateController.h"
#include "core/Globals.h"
#include "input/KeyBoard.h"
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
    // the sound bank is created here
}

void SystemManager::Update()
{
    ConsoleManager::Instance();
    // Tab seen down now and up at the last roll-over: pressed since the previous pass.
    if (keyBoard.Pressed(VK_TAB)) debugMode = !debugMode;
    RollOverInput();
    FrameRateController::Instance()->StartFrame();
    // the render-mode keys are read here
    // the sound bank's system update goes here
}

void SystemManager::Free()
{
    ConsoleManager::Instance();
    // every texture, every shader effect and the sound bank are released here
}
