/*
 * Runs a fixed test level in a bare frame loop: OnEnter loads and initialises it, Update moves the
 * objects, collides them and renders, and OnExit empties the shared managers so that nothing of
 * the scene carries over into the next state.
 */
#include "states/GSPhysicsBox.h"

#include "core/DebugControls.h"
#include "core/GameStateManager.h"
#include "graphics/CameraBase.h"
#include "graphics/Debug.h"
#include "graphics/GraphicsManager.h"
#include "graphics/LightManager.h"
#include "graphics/RenderManager.h"
#include "graphics/ShaderManager.h"
#include "objects/GameObjectManager.h"
#include "objects/XMLLevelParser.h"
#include "physics/CollisionManager.h"
#include "physics/PairManager.h"

#include <cstdio>

void GSPhysicsBox::OnEnter(const std::string&)
{
    XMLLevelParser::Instance()->LoadLevel(SceneFile);
    GameObjectManager::Instance()->Initialize();
    std::printf("CollisionManager::Initialize()\n");
    ShaderManager::Instance()->InitAll();
}

void GSPhysicsBox::Update()
{
    if (DebugControls().On(DebugControl::SandboxRestart)) GameStateManager::Instance()->RestartState(0);
    // The order matters: pairs are sorted from the positions the objects have just moved to, and
    // the frame is drawn after the collisions are handled.
    GameObjectManager::Instance()->Update();
    // The sandbox sorts and sweeps its own pairs: with only the pairs some level left behind, a
    // sandbox entered first would have nothing collide at all.
    SortSweep::PairManager::Instance()->Update();
    CollisionManager::Instance()->CollisionFrame();
    graphicsManager.Render();
}

void GSPhysicsBox::OnExit(const std::string&)
{
    GameObjectManager::Instance()->Free();
    RenderManager::Instance()->ClearLists();
    CollisionManager::Instance()->ClearColliders();
    LightManager::Instance()->Clear();
    // The selection and the current camera can point at objects freed above, so both are dropped.
    Debug::Instance()->Select(nullptr);
    SetCurrentCamera(nullptr);
}

void GSPhysicsBox::OnOverride(const std::string&) {}

void GSPhysicsBox::OnResume(const std::string&) {}
