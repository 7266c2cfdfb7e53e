/*
 * Bridges two levels: OnEnter shows the loading picture, marks the current level finished and
 * steps the level number, and Update asks for the level state, which loads the level of that
 * number. The picture's display is made on the first transition and afterwards only switched by
 * its tag.
 */
#include "states/GSLevelTransition.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "graphics/TextureManager.h"
#include "objects/GameDataManager.h"
#include "objects/LevelManager.h"
#include "states/LoadingPicture.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

namespace
{
const char* const kTag = "LevelTransit";
}

void GSLevelTransition::OnEnter(const std::string&)
{
    if (firstTransition)
    {
        const D3DXVECTOR3 centre(static_cast<float>(screenWidth) / 2.0f,
                                 static_cast<float>(screenHeight) / 2.0f, 5.0f);
        // Read at half size at low quality, as the loading screen's (GSLoadScreen.cpp).
        TextureManager::Instance()->GetOrLoad(LevelTransitTexture, true);
        UIManager::Instance()->CreateDisplay(kTag, centre, LevelTransitTexture)->Rescale(false);
    }
    else
        UIManager::Instance()->SetTagVisible(true, kTag);
    LevelManager* levels = LevelManager::Instance();
    // Completion is recorded before the number is advanced, so it lands on the level just played;
    // a number without a level is passed over.
    if (LevelSetting* level = levels->FindLevel(levels->currentLevel))
    {
        level->completed = true;
        GameDataManager::Instance()->RecordLevelFinished(levels->currentLevel);
    }
    // The last level is not stepped past: with 6 levels, 5 becomes 6 and 6 stays 6.
    if (levels->currentLevel < levels->GetLevelCount()) ++levels->currentLevel;
}

void GSLevelTransition::Update()
{
    GameStateManager::Instance()->ChangeState("GSLevel", 0, false);
    graphicsManager.Render();
}

void GSLevelTransition::OnExit(const std::string&)
{
    firstTransition = false;
    UIManager::Instance()->SetTagVisible(false, kTag);
    // Shown for a frame while the next level is built: its 5 MB need not wait with the level.
    TextureManager::Instance()->Release(LevelTransitTexture);
}
