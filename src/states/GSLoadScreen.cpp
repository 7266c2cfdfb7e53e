#include "states/GSLoadScreen.h"

#include "core/GameStateManager.h"
#include "states/LoadingPicture.h"

void CreateLoadScreenPicture()
{
    // to come: the "LoadScreen" display at (screenWidth / 2, screenHeight / 2, 10) from
    // LoadScreenTexture, Rescale(true), hidden
}

void GSLoadScreen::OnEnter(const std::string&)
{
    // to come: UIManager::Instance()->SetTagVisible(true, "LoadScreen");
}

void GSLoadScreen::Update()
{
    // to come: graphicsManager.Render(); (the picture is drawn before the level is built)
    GameStateManager::Instance()->ChangeState("GSLevel", 0, false);
}

void GSLoadScreen::OnExit(const std::string&)
{
    // to come: UIManager::Instance()->SetTagVisible(false, "LoadScreen");
}
