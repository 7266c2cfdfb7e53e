// Entry point: opens the window, brings up the managers, runs the main loop until the quit
// message, then tears everything down in a fixed order.
#include "audio/SoundSystem.h"
#include "core/ConsoleManager.h"
#include "core/FrameRateController.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/RunControl.h"
#include "core/StateDump.h"
#include "app/SystemManager.h"
#include "core/TinyTimeManager.h"
#include "core/WindowsApp.h"
#include "graphics/Debug.h"
#include "graphics/GraphicsManager.h"
#include "graphics/LightManager.h"
#include "graphics/MeshManager.h"
#include "graphics/Particles.h"
#include "graphics/RenderManager.h"
#include "graphics/ShaderManager.h"
#include "graphics/Text.h"
#include "graphics/TextureManager.h"
#include "input/MouseState.h"
#include "input/PadState.h"
#include "app/ComponentRegistry.h"
#include "objects/GameDataManager.h"
#include "objects/GameObjectManager.h"
#include "objects/LevelManager.h"
#include "objects/ObjectFactory.h"
#include "objects/XMLLevelParser.h"
#include "physics/CollisionManager.h"
#include "physics/PairManager.h"
#include "platform/os/Platform.h"
#include "states/GSLoadScreen.h"
#include "states/GameStates.h"
#include "ui/FrameDrawing.h"
#include "ui/UI.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    // Progress lines reach a pipe as they happen, even if the run ends badly.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    RunControl& run = RunControl::Current();
    if (!run.Prepare(argc, argv))
        return 2;
    const GameOptions& options = run.Options();
    fullscreen = options.fullscreen.value_or(!options.headless);

    // Start-up. The desktop size is only known once the window system is up: read earlier, it is
    // the fallback size, and a full-screen start would draw a fallback-sized frame on the desktop.
    const bool systemUp = os::InitSystem();
    if (fullscreen)
    {
        screenWidth = GetSystemMetrics(SM_CXSCREEN);
        screenHeight = GetSystemMetrics(SM_CYSCREEN);
    }
    if (systemUp)
        InitSound();
    else
        std::printf("SDL_Init failed: no sound\n");
    if (!os::SetVideoMode(screenWidth, screenHeight, fullscreen, bitsPerPixel))
    {
        MessageBoxA(nullptr, "Could not open the game window.", "Quillwick", MB_OK | MB_ICONERROR);
        ShutdownSound();
        os::ShutdownSystem();
        return 1;
    }
    os::GetDrawableSize(screenWidth, screenHeight);
    os::SetCaption("Quillwick");
    os::SetIcon("Art Assets/Textures/gameIcon.bmp");

    WindowsApp* app = WindowsApp::Instance();
    app->instance = nullptr;
    app->width = screenWidth;
    app->height = screenHeight;
    app->window = os::GetWindowHandle();
    app->fullscreen = fullscreen;
    app->showCommand = 0;
    os::SetWindowProcedure(WindowProcedure);

    ConnectFrameDrawing();
    SystemManager::Instance()->Initialize();
    GameStateManager::Instance()->Initialize();
    GameDataManager::Instance()->LoadData();
    SortSweep::PairManager::Instance()->Initialize();
    LevelManager::Instance()->LoadLevelSettings();
    Debug::Instance()->LoadArrows();
    Debug::Instance()->CreateLineBuffer();
    std::srand(options.seed.value_or(static_cast<unsigned>(std::time(nullptr))));
    asap::CreateParticleTemplates();
    TinyTimeManager::Instance()->Initialize();
    UIManager::Instance()->Initialize();

    RegisterComponents();
    RegisterUIComponents();
    // the level-selection widgets are registered here
    CreateLoadScreenPicture();
    // the how-to-play pages are registered here, before the states
    RegisterGameStates();
    AddDumpSection(WriteStatesDump);
    AddDumpSection(DumpCurrentLevel);
    AddDumpSection(DumpSound);
    AddDumpSection(DumpGameObjects);
    AddDumpSection(DumpMouse);
    AddDumpSection(DumpPad);
    AddDumpSection(DumpUI);
    if (options.level >= 0)
    {
        // As the menu's F7 does: straight into the level, whatever was asked before.
        LevelManager::Instance()->currentLevel = options.level;
        GameStateManager::Instance()->ChangeState("GSLevel", 0, true);
    }

    while (!quitRequested)
    {
        run.StartPass();
        SystemManager::Instance()->Update();
        UpdateSound();
        run.BeforePump();
        app->PumpMessages();
        UIManager::Instance()->Update();
        GameStateManager::Instance()->Update();
        Debug::Instance()->Update({mouseState.rayOrigin, mouseState.rayDirection, mouseState.rayDirectionChange,
                                   mouseState.left.Held()});
        UI::Instance()->Update();
        FrameRateController::Instance()->EndFrame();
        Text::Instance()->Print("FPS:", static_cast<float>(screenWidth - 100), 20.0f, TEXT_AT_X);
        if (frameTime > 0.0)
            Text::Instance()->PrintNumber(static_cast<float>(screenWidth - 60), 20.0f, 1.0 / frameTime);
        run.AfterPass();
    }

    // Shutdown.
    TinyTimeManager::Destroy();
    GameStateManager::Instance()->Free();
    SystemManager::Instance()->Free();
    UI::Instance()->Clear();
    Text::Instance()->Free();

    XMLLevelParser::Destroy();
    RenderManager::Destroy();
    GameObjectManager::Destroy();
    ShaderManager::Destroy();
    WindowsApp::Destroy();
    SystemManager::Destroy();
    FrameRateController::Destroy();
    CollisionManager::Destroy();
    ConsoleManager::Destroy();
    LightManager::Destroy();
    UI::Destroy();
    UIManager::Destroy();
    Debug::Destroy();
    TextureManager::Destroy();
    Text::Destroy();
    if (MeshManager::Exists()) MeshManager::Instance()->ReleaseAll();
    MeshManager::Destroy();
    GameDataManager::Destroy();
    SortSweep::PairManager::Destroy();
    LevelManager::Destroy();

    asap::ReleaseParticles();
    graphicsManager.Release(); // while the window's context still exists
    ShutdownSound();
    os::ShutdownSystem();
    UIComponentFactory::Destroy();
    ComponentFactory::Destroy();
    return 0;
}
