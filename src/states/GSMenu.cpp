/*
 * Runs the main menu as a small level: OnEnter loads its scene, creates the widgets, adds a
 * MainMenu object if the scene has none and tells the menu which state came before, then
 * initialises objects and shaders. Update advances time, then the objects, then draws. OnExit
 * empties the shared managers so that the menu's objects, colliders and lights do not carry over
 * into the next state.
 */
#include "states/GSMenu.h"

#include "core/GameStateManager.h"
#include "core/TinyTimeManager.h"
#include "graphics/CameraBase.h"
#include "graphics/GraphicsManager.h"
#include "graphics/LightManager.h"
#include "graphics/RenderManager.h"
#include "graphics/ShaderManager.h"
#include "input/KeyBoard.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/ObjectFactory.h"
#include "objects/XMLLevelParser.h"
#include "physics/CollisionManager.h"
#include "ui/MainMenuWidgets.h"
#include "ui/UI.h"

#include <cstdio>

namespace
{
constexpr const char* MenuScene = "Data/data_main_menu.xml";

IMenuEntry* FindMenu()
{
    // A behaviour found under the name that is not an IMenuEntry casts to null and the search goes
    // on; no match at all returns null.
    for (const auto& object : GameObjectManager::Instance()->objects)
        if (auto* menu = dynamic_cast<IMenuEntry*>(object->behaviours.FindBase("MainMenu"))) return menu;
    return nullptr;
}

// Without its scene the menu still runs its screens, over an empty world.
IMenuEntry* AddMenu()
{
    std::printf("%s: no MainMenu object; the menu runs without its scene\n", MenuScene);
    Component* menu = ComponentFactory::Instance()->Create("MainMenu");
    // If the factory gives no component, no object is created and the state runs on without a menu
    // entry.
    if (!menu) return nullptr;
    GameObjectManager::Instance()->CreateGameObject("MainMenu")->AddComponent(menu);
    return dynamic_cast<IMenuEntry*>(menu);
}
} // namespace

void GSMenu::OnEnter(const std::string& otherState)
{
    XMLLevelParser::Instance()->LoadLevel(MenuScene);
    CreateMainMenuWidgets();
    if (!FindMenu()) AddMenu();
    // The previous state is handed over before Initialize, so it is already known when the menu's
    // object is initialised.
    for (const auto& object : GameObjectManager::Instance()->objects)
        if (auto* menu = dynamic_cast<IMenuEntry*>(object->behaviours.FindBase("MainMenu")))
            menu->SetPreviousState(otherState);
    GameObjectManager::Instance()->Initialize();
    CollisionManager::Instance();
    std::printf("CollisionManager::Initialize()\n");
    ShaderManager::Instance()->InitAll();
}

void GSMenu::Update()
{
    TinyTimeManager::Instance()->Update();
    GameObjectManager::Instance()->Update();
    graphicsManager.Render();
    // The developers' shortcut into the current level, past the menu's screens.
    if (keyBoard.Pressed(VK_F7)) GameStateManager::Instance()->ChangeState("GSLevel", 0, true);
}

void GSMenu::OnExit(const std::string&)
{
    UI::Instance()->Clear();
    GameObjectManager::Instance()->Free();
    RenderManager::Instance()->ClearLists();
    CollisionManager::Instance()->ClearColliders();
    LightManager::Instance()->Clear();
    // The scene's camera went with its objects.
    SetCurrentCamera(nullptr);
}

void GSMenu::OnOverride(const std::string&) {}

void GSMenu::OnResume(const std::string&) {}
