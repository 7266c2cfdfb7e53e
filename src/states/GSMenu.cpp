#include "states/GSMenu.h"

#include "core/GameStateManager.h"
#include "core/TinyTimeManager.h"
#include "graphics/GraphicsManager.h"
#include "input/KeyBoard.h"
#include "objects/GameObjectManager.h"

void GSMenu::OnEnter(const std::string&) {}

void GSMenu::Update()
{
    TinyTimeManager::Instance()->Update();
    GameObjectManager::Instance()->Update();
    graphicsManager.Render();
    // The developers' shortcut into the current level, past the menu's screens.
    if (keyBoard.Pressed(VK_F7)) GameStateManager::Instance()->ChangeState("GSLevel", 0, true);
}

void GSMenu::OnExit(const std::string&) {}

void GSMenu::OnOverride(const std::string&) {}

void GSMenu::OnResume(const std::string&) {}
