#include "states/GSLevel.h"

#include "audio/SoundSystem.h"
#include "core/DebugControls.h"
#include "core/GameStateManager.h"
#include "core/RunControl.h"
#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "graphics/CameraBase.h"
#include "graphics/Debug.h"
#include "graphics/GraphicsManager.h"
#include "graphics/LightManager.h"
#include "graphics/Particles.h"
#include "graphics/RenderManager.h"
#include "graphics/ShaderManager.h"
#include "input/KeyBindings.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "objects/GameDataManager.h"
#include "objects/GameObjectManager.h"
#include "objects/LevelManager.h"
#include "physics/CollisionManager.h"
#include "physics/PairManager.h"
#include "ui/UI.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
void StopLevelMusic()
{
    const std::string music = LevelManager::Instance()->GetCurrentMusic();
    if (!music.empty()) StopMusic(music);
}
} // namespace

void GSLevel::OnEnter(const std::string&)
{
    // With --seed every level starts from the seed (the enemies choose at random), so it plays the
    // same whether the run started in it or reached it through the menus and the levels before.
    // A run started in a level has drawn no number before it, so that run is unchanged.
    if (const std::optional<unsigned>& seed = RunControl::Current().Options().seed) std::srand(*seed);
    LevelManager::Instance()->LoadCurrentLevel();
    GameObjectManager::Instance()->Initialize();
    std::printf("CollisionManager::Initialize()\n");
    ShaderManager::Instance()->InitAll(); // the level's lights now exist
    StopAllMusic();
    PlayMusic(LevelManager::Instance()->GetCurrentMusic());
    GameDataManager::Instance()->UpdateProgress();
    covered = false;
}

void GSLevel::Update()
{
    UI::Instance()->Update();
    TinyTimeManager::Instance()->Update();
    HandleKeys();
    GameObjectManager::Instance()->Update();
    SortSweep::PairManager::Instance()->Update();
    CollisionManager* collisions = CollisionManager::Instance();
    // While the world builder picks, a right click selects the object under the cursor.
    if (collisions->pickingMode && !collisions->paused && mouseState.right.Pressed())
        Debug::Instance()->Select(collisions->PickObject(mouseState.rayOrigin, mouseState.rayDirection));
    collisions->CollisionFrame();
    asap::UpdateParticles();
    graphicsManager.Render();
}

void GSLevel::HandleKeys()
{
    GameStateManager* states = GameStateManager::Instance();
    // A change requested while covered would replace the covering state and stack the level a
    // second time, so the developer keys wait until the level is the top again.
    if (!covered)
    {
        const IDebugControls& controls = DebugControls();
        if (controls.On(DebugControl::RestartLevel)) states->RestartState(0);
        if (controls.On(DebugControl::EndLevel)) LevelManager::Instance()->RequestLevelEnd();
        if (controls.On(DebugControl::LevelSelection)) states->ChangeState("GSLevelSelection", 0, false);
        if (controls.On(DebugControl::WorldBuilder) && !editorActive)
        {
            states->PushState("GSWorldBuilder", 0);
            graphicsManager.renderMode = RENDER_SCENE_COLLISION_GRID;
            debugMode = true;
        }
    }
    if (keyBoard.Pressed(PlayerKeys().Key(PlayerAction::Pause)))
    {
        std::printf("level %d\n", covered ? 1 : 0);
        if (!covered)
        {
            GameObjectManager::Instance()->paused = true;
            CollisionManager::Instance()->paused = true;
            particlesPaused = true;
            states->PushState("GSInGameMenu", 0);
        }
    }
}

void GSLevel::OnExit(const std::string&)
{
    UI::Instance()->Clear();
    GameObjectManager::Instance()->Free();
    // The level's emitters and particles go with it; nothing updates them outside a level.
    asap::ClearParticles();
    RenderManager::Instance()->ClearLists();
    CollisionManager::Instance()->ClearColliders();
    LightManager::Instance()->Clear();
    Debug::Instance()->Select(nullptr);
    SetCurrentCamera(nullptr);
    StopLevelMusic();
    GameDataManager::Instance()->SaveData();
    covered = false;
}

void GSLevel::OnOverride(const std::string&)
{
    StopLevelMusic();
    covered = true;
}

void GSLevel::OnResume(const std::string&)
{
    CollisionManager::Instance()->pickingMode = false;
    for (const auto& object : GameObjectManager::Instance()->objects)
        object->SetActive(true);
    PlayMusic(LevelManager::Instance()->GetCurrentMusic());
    covered = false;
}
