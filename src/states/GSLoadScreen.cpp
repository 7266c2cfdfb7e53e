#include "states/GSLoadScreen.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "graphics/TextureManager.h"
#include "states/LoadingPicture.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

namespace
{
const char* const kTag = "LoadScreen";
}

void CreateLoadScreenPicture()
{
    const D3DXVECTOR3 centre(static_cast<float>(screenWidth) / 2.0f, static_cast<float>(screenHeight) / 2.0f,
                             10.0f);
    // Up only while a level is built, when the level's memory peaks: at low quality it is read at
    // half size, as the world's pictures are (the display takes the texture loaded here).
    TextureManager::Instance()->GetOrLoad(LoadScreenTexture, true);
    UIDisplay* picture = UIManager::Instance()->CreateDisplay(kTag, centre, LoadScreenTexture);
    picture->Rescale(true); // drawn for 1280 x 720, fitted to the screen
    UIManager::Instance()->SetTagVisible(false, kTag);
}

void GSLoadScreen::OnEnter(const std::string&)
{
    UIManager::Instance()->SetTagVisible(true, kTag);
}

void GSLoadScreen::Update()
{
    graphicsManager.Render(); // the picture stays on screen while the level is built
    GameStateManager::Instance()->ChangeState("GSLevel", 0, false);
}

void GSLoadScreen::OnExit(const std::string&)
{
    UIManager::Instance()->SetTagVisible(false, kTag);
    TextureManager::Instance()->Release(LoadScreenTexture); // read again for the next level
}
