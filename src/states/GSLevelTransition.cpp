#include "states/GSLevelTransition.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "objects/LevelManager.h"
#include "states/LoadingPicture.h"

void GSLevelTransition::OnEnter(const std::string&)
{
    if (firstTransition)
    {
        // to come: the "LevelTransit" display at (screenWidth / 2, screenHeight / 2, 5) from
        // LevelTransitTexture, Rescale(false), visible
    }
    else
    {
        // to come: UIManager::Instance()->SetTagVisible(true, "LevelTransit");
    }
    LevelManager* levels = LevelManager::Instance();
    if (LevelSetting* level = levels->FindLevel(levels->currentLevel)) level->completed = true;
    if (levels->currentLevel < levels->GetLevelCount()) ++levels->currentLevel;
}

void GSLevelTransition::Update()
{
    GameStateManager::Instance()->ChangeState("GSLevel", 0, false);
    // to come: graphicsManager.Render();
}

void GSLevelTransition::OnExit(const std::string&)
{
    firstTransition = false;
    // to come: UIManager::Instance()->SetTagVisible(false, "LevelTransit");
}
