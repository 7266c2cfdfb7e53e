/*
 * Runs the game from its command line to its exit code. RunGame prepares the run control,
 * StartGame settles the display options and walks the stage table downwards, RunPass repeats until
 * a quit is requested, and StopGame walks the table back up. The shared count of started rows lets
 * a failed start-up and a normal end use the same shutdown. Many managers are singletons whose end
 * is fixed by the place of their row in the table, so moving a row changes the order of
 * destruction.
 */
#include "app/Game.h"

#include "app/ComponentRegistry.h"
#include "app/DebugKeys.h"
#include "app/SystemManager.h"
#include "audio/SoundSystem.h"
#include "core/CommandLine.h"
#include "core/ConsoleManager.h"
#include "core/DebugSink.h"
#include "core/FrameRateController.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/GraphicsQuality.h"
#include "core/RunControl.h"
#include "core/StateDump.h"
#include "core/TinyTimeManager.h"
#include "core/WindowsApp.h"
#include "graphics/CameraBase.h"
#include "graphics/Debug.h"
#include "graphics/GraphicsManager.h"
#include "graphics/LightManager.h"
#include "graphics/MeshManager.h"
#include "graphics/Particles.h"
#include "graphics/RenderManager.h"
#include "graphics/ShaderManager.h"
#include "graphics/Text.h"
#include "graphics/TextureManager.h"
#include "input/KeyBindings.h"
#include "input/MouseState.h"
#include "input/PadState.h"
#include "input/WindowProcedure.h"
#include "objects/GameDataManager.h"
#include "objects/GameObjectManager.h"
#include "objects/GameSettings.h"
#include "objects/LevelManager.h"
#include "objects/ObjectFactory.h"
#include "objects/XMLLevelParser.h"
#include "physics/CollisionManager.h"
#include "physics/PairManager.h"
#include "platform/os/Platform.h"
#include "states/GSInGameMenu.h"
#include "states/GSLevelSelection.h"
#include "states/GSLoadScreen.h"
#include "states/GSWorldBuilder.h"
#include "states/GameStates.h"
#include "states/PauseMenuArt.h"
#include "states/StoryScreens.h"
#include "ui/FrameDrawing.h"
#include "ui/MouseCursor.h"
#include "ui/UI.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{
// Borrowed from StartGame's caller, not copied: the options have to stay alive while the stages
// run, as the particle and first-state stages read them.
const GameOptions* startOptions = nullptr;
// How many rows StartGame brought up, so shutdown takes down exactly those.
size_t stagesUp = 0;
// Written by the platform stage and read by the sound stage. A failed os::InitSystem does not end
// start-up by itself; the sound stage then skips InitSound.
bool systemUp = false;

bool OpenWindow()
{
    if (!os::SetVideoMode(screenWidth, screenHeight, fullscreen, bitsPerPixel))
    {
        MessageBoxA(nullptr, "Could not open the game window.", "Quillwick", MB_OK | MB_ICONERROR);
        return false;
    }
    // The drawable can differ in size from the window asked for, so the globals are overwritten
    // with the real size before TakeOverWindow and later stages read them.
    os::GetDrawableSize(screenWidth, screenHeight);
    os::SetCaption("Quillwick");
    os::SetIcon("Art Assets/Textures/gameIcon.bmp");
    return true;
}

// Has to follow OpenWindow, because the window handle and the final size are not known earlier.
bool TakeOverWindow()
{
    WindowsApp* app = WindowsApp::Instance();
    app->instance = nullptr;
    app->width = screenWidth;
    app->height = screenHeight;
    app->window = os::GetWindowHandle();
    app->fullscreen = fullscreen;
    app->showCommand = 0;
    os::SetWindowProcedure(WindowProcedure);
    return true;
}

bool AddDumpSections()
{
    for (DumpSection section : {WriteStatesDump, DumpCurrentLevel, DumpSound, DumpGameObjects, DumpMouse, DumpPad,
                                DumpKeyBindings, DumpUI, DumpPauseMenu, DumpWorldBuilder, DumpStoryScreens,
                                DumpGraphics})
        AddDumpSection(section);
    return true;
}

bool StartInLevel()
{
    const int count = LevelManager::Instance()->GetLevelCount();
    // Asking past the list is not fatal: with 5 levels, --level 6 prints the message and the stage
    // still succeeds. This early return also skips the --state option below.
    if (startOptions->level > count)
    {
        std::printf("--level %d: the level list has %d level%s; starting at the menu\n", startOptions->level, count,
                    count == 1 ? "" : "s");
        return true;
    }
    if (startOptions->level >= 0)
    {
        // As the menu's F7 does: straight into the level, whatever was asked before.
        LevelManager::Instance()->currentLevel = startOptions->level;
        GameStateManager::Instance()->ChangeState("GSLevel", 0, true);
    }
    // A developer state no screen leads to, such as the physics sandbox.
    if (!startOptions->startState.empty())
    {
        // Unlike a level number that is too high, an unknown state fails the stage, so StartGame
        // takes the earlier stages down and RunGame returns 1.
        if (!GameStateManager::Instance()->FindState(startOptions->startState))
        {
            std::printf("--state: no game state is called %s\n", startOptions->startState.c_str());
            return false;
        }
        GameStateManager::Instance()->ChangeState(startOptions->startState, 0, true);
    }
    return true;
}

// Read from the top for start-up, from the bottom for shutdown. Managers are created on first
// use, so a row that only destroys one may sit above the row that first uses it: its place says
// when it goes, not when it comes.
const GameStage kStages[] = {
    {"component factory", nullptr, [] { ComponentFactory::Destroy(); }},
    {"widget factory", nullptr, [] { UIComponentFactory::Destroy(); }},
    {"platform",
     []
     {
         systemUp = os::InitSystem();
         return true;
     },
     [] { os::ShutdownSystem(); }},
    // The desktop size is only known once the window system is up: read earlier, it is the
    // fallback size, and a full-screen start would draw a fallback-sized frame on the desktop.
    {"screen size",
     []
     {
         // In a window the configured size stays; full screen takes the desktop's. The window
         // stage below opens with the result.
         if (fullscreen)
         {
             screenWidth = GetSystemMetrics(SM_CXSCREEN);
             screenHeight = GetSystemMetrics(SM_CYSCREEN);
         }
         return true;
     },
     nullptr},
    {"sound",
     []
     {
         if (systemUp)
             InitSound();
         else
             std::printf("SDL_Init failed: no sound\n");
         // Set whether or not sound came up. The values are ready because StartGame loads the
         // settings before the first stage.
         SetMusicVolume(CurrentSettings().musicVolume);
         SetEffectsVolume(CurrentSettings().effectsVolume);
         return true;
     },
     [] { ShutdownSound(); }},
    {"window", OpenWindow, nullptr},
    {"window procedure", TakeOverWindow, nullptr},
    // The frame's overlay, particles, UI and debug batches; the debug lines, markers and text of
    // the layers below graphics.
    {"frame drawing",
     []
     {
         ConnectFrameDrawing();
         SetDebugSink(&GraphicsDebugSink());
         return true;
     },
     [] { SetDebugSink(nullptr); }},
    // The debug keys of the bindings table; the cursor's picking ray through the current camera.
    {"debug keys and cursor ray",
     []
     {
         SetDebugControls(&DebugKeyBindings());
         mouseState.cameraSource = &CurrentCameraMatrices;
         return true;
     },
     []
     {
         // Clears both pointers, so nothing reaches the bindings or the camera through them in the
         // rest of shutdown.
         SetDebugControls(nullptr);
         mouseState.cameraSource = nullptr;
     }},
    // The graphics device comes up in the system manager's start-up and goes while the window's
    // context still exists.
    {"system manager and graphics device",
     []
     {
         SystemManager::Instance()->Initialize();
         return true;
     },
     [] { graphicsManager.Release(); }},
    {"game-state manager",
     []
     {
         GameStateManager::Instance()->Initialize();
         return true;
     },
     nullptr},
    {"saved progress",
     []
     {
         GameDataManager::Instance()->LoadData();
         return true;
     },
     nullptr},
    {"key bindings",
     []
     {
         LoadKeyBindings();
         LoadControllerMappings();
         return true;
     },
     nullptr},
    {"broad phase",
     []
     {
         SortSweep::PairManager::Instance()->Initialize();
         return true;
     },
     nullptr},
    {"level list",
     []
     {
         LevelManager::Instance()->LoadLevelSettings();
         RestoreFinishedLevels(); // the saved progress is read above
         return true;
     },
     nullptr},
    {"debug drawer",
     []
     {
         Debug::Instance()->LoadArrows();
         Debug::Instance()->CreateLineBuffer();
         return true;
     },
     nullptr},
    {"particle quads",
     []
     {
         // Seeded before the templates are made, so a given seed governs the std::rand draws from
         // there on; without one the current time is used.
         std::srand(startOptions->seed.value_or(static_cast<unsigned>(std::time(nullptr))));
         asap::CreateParticleTemplates();
         return true;
     },
     [] { asap::ReleaseParticles(); }},
    {"level list manager", nullptr, [] { LevelManager::Destroy(); }},
    {"pair manager", nullptr, [] { SortSweep::PairManager::Destroy(); }},
    {"saved-progress manager", nullptr, [] { GameDataManager::Destroy(); }},
    {"meshes", nullptr,
     []
     {
         // Instance() would create the manager just to empty it, hence the Exists() test. This row
         // stands below the graphics device's, so the meshes are released before
         // graphicsManager.Release() runs.
         if (MeshManager::Exists()) MeshManager::Instance()->ReleaseAll();
         MeshManager::Destroy();
     }},
    {"text manager", nullptr, [] { Text::Destroy(); }},
    {"texture manager", nullptr, [] { TextureManager::Destroy(); }},
    {"debug drawer", nullptr, [] { Debug::Destroy(); }},
    {"timers",
     []
     {
         // Started here but destroyed by the table's last row, which makes it the first thing to
         // go at shutdown.
         TinyTimeManager::Instance()->Initialize();
         return true;
     },
     nullptr},
    {"UI manager",
     []
     {
         UIManager::Instance()->Initialize();
         return true;
     },
     [] { UIManager::Destroy(); }},
    {"UI", nullptr, [] { UI::Destroy(); }},
    {"light manager", nullptr, [] { LightManager::Destroy(); }},
    {"console", nullptr, [] { ConsoleManager::Destroy(); }},
    {"collision manager", nullptr, [] { CollisionManager::Destroy(); }},
    {"frame-rate controller", nullptr, [] { FrameRateController::Destroy(); }},
    {"system manager", nullptr, [] { SystemManager::Destroy(); }},
    {"window", nullptr, [] { WindowsApp::Destroy(); }},
    {"shader manager", nullptr, [] { ShaderManager::Destroy(); }},
    {"object manager", nullptr, [] { GameObjectManager::Destroy(); }},
    {"render manager", nullptr, [] { RenderManager::Destroy(); }},
    {"level parser", nullptr, [] { XMLLevelParser::Destroy(); }},
    {"overlay text", nullptr, [] { Text::Instance()->Free(); }},
    {"UI sprites", nullptr, [] { UI::Instance()->Clear(); }},
    {"system manager release", nullptr, [] { SystemManager::Instance()->Free(); }},
    {"component types",
     []
     {
         // Has to stay above the first-state stage, which may lead straight into a level.
         RegisterComponents();
         RegisterUIComponents();
         return true;
     },
     nullptr},
    {"level selection",
     []
     {
         CreateLevelSelectionWidgets();
         return true;
     },
     nullptr},
    {"loading screen",
     []
     {
         CreateLoadScreenPicture();
         return true;
     },
     nullptr},
    {"pause menu pictures",
     []
     {
         PreloadPauseTextures();
         return true;
     },
     nullptr},
    {"game states",
     []
     {
         // StartInLevel looks states up by name, so they have to be registered before it runs.
         // Their Free comes early in shutdown, before the managers in the rows above are
         // destroyed.
         RegisterGameStates();
         return true;
     },
     [] { GameStateManager::Instance()->Free(); }},
    {"state dump", AddDumpSections, nullptr},
    {"first state", StartInLevel, nullptr},
    {"timers", nullptr, [] { TinyTimeManager::Destroy(); }},
};
} // namespace

std::span<const GameStage> GameStages()
{
    return kStages;
}

bool StartGame(const GameOptions& options)
{
    startOptions = &options;
    // The saved full screen, unless the command line says otherwise; headless runs are windowed.
    LoadSettings();
    // An explicit option wins even in a headless run; without one, a headless run gives false
    // although full screen may be saved.
    fullscreen = options.fullscreen.value_or(!options.headless && CurrentSettings().fullscreen);
    // The command line's quality, else the settings file's, else the renderer's (Automatic).
    if (!ParseQuality(options.quality, requestedQuality)) requestedQuality = CurrentSettings().quality;
    stagesUp = 0;
    for (const GameStage& stage : kStages)
    {
        // Rows without an up count as started, so their down runs later. The failing row is not
        // counted: if the first window row, at index 5, fails, stagesUp is 5 and StopGame runs
        // rows 4 to 0, ending with the component factory.
        if (stage.up && !stage.up())
        {
            StopGame();
            return false;
        }
        ++stagesUp;
    }
    return true;
}

// Messages are pumped before the UI, game-state and debug updates, so these work with the input
// that has just arrived. The hooks mark the start of the pass, the moment before the pump and the
// end; with a null run they are skipped and the rest of the pass is the same.
void RunPass(RunControl* run)
{
    if (run) run->StartPass();
    SystemManager::Instance()->Update();
    UpdateSound();
    if (run) run->BeforePump();
    WindowsApp::Instance()->PumpMessages();
    UIManager::Instance()->Update();
    GameStateManager::Instance()->Update();
    Debug::Instance()->Update({mouseState.rayOrigin, mouseState.rayDirection, mouseState.rayDirectionChange,
                               mouseState.left.Held()});
    UI::Instance()->Update();
    FrameRateController::Instance()->EndFrame();
    // Label and number are placed from the right edge: at a width of 1280 the label is at x 1180
    // and the number at 1220.
    Text::Instance()->Print("FPS:", static_cast<float>(screenWidth - 100), 20.0f, TEXT_AT_X);
    // A frame time of zero would mean dividing by zero, so the number is left out then; a time of
    // 0.02 gives 50.
    if (frameTime > 0.0)
        Text::Instance()->PrintNumber(static_cast<float>(screenWidth - 60), 20.0f, 1.0 / frameTime);
    if (run) run->AfterPass();
}

int RunGame(int argc, char** argv)
{
    // Progress lines reach a pipe as they happen, even if the run ends badly.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    RunControl& run = RunControl::Current();
    if (!run.Prepare(argc, argv)) return 2;
    if (!StartGame(run.Options())) return 1;
    // The flag is read between passes, so the pass in which it is set still runs to its end.
    while (!quitRequested)
        RunPass(&run);
    StopGame();
    return 0;
}

// The count drops before each down runs and ends at 0, so calling this again does nothing until
// the game is started anew.
void StopGame()
{
    while (stagesUp > 0)
    {
        const GameStage& stage = kStages[--stagesUp];
        if (stage.down) stage.down();
    }
}
