#include "states/GSLevelStory.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/TextureManager.h"
#include "input/KeyBoard.h"
#include "states/StoryScreens.h"
#include "ui/MainMenuWidgets.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <string>

namespace
{
const char* const kPagesTag = "StoryStartLayers";
// The vine sheet holds its frames in one row.
constexpr int VineFrameWidth = 256, VineFrameHeight = 512;

std::string PagePath(int number)
{
    return std::string(StoryArtFolder) + "Introduction/StoryLayer3_" + std::to_string(number) + ".png";
}

UIDisplay* Vine(float fx, float widthFraction)
{
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    UIDisplay* vine = UIManager::Instance()->CreateDisplay(
        VinesTag, D3DXVECTOR3(fx * w, 0.7f * h, MenuDepth(4)), std::string(StoryArtFolder) + "VineSmall.png");
    vine->Rescale(false);
    // A negative width mirrors the picture: the left vine is the right one turned round.
    vine->SetSize(widthFraction * w, 0.6f * h);
    vine->effects.SetFrameSize(VineFrameWidth, VineFrameHeight);
    return vine;
}
} // namespace

void GSLevelStory::CreateWidgets()
{
    const D3DXVECTOR3 centre(screenWidth / 2.0f, screenHeight / 2.0f, MenuDepth(5));
    for (int i = 0; i < PageCount; ++i)
    {
        storyPages[i] = UIManager::Instance()->CreateDisplay(kPagesTag, centre, PagePath(i + 1));
        storyPages[i]->Rescale(false);
        storyPages[i]->visible = false;
    }
    Vine(0.9f, 0.2f);
    Vine(0.1f, -0.2f);
    widgetsCreated = true;
}

void GSLevelStory::OnEnter(const std::string&)
{
    if (!widgetsCreated) CreateWidgets();
    storyPages[storyPage]->visible = true;
    UIManager::Instance()->SetTagVisible(true, VinesTag);
}

void GSLevelStory::Update()
{
    TinyTimeManager::Instance()->Update();
    AnimateVines();
    TurnPage();
    graphicsManager.Render();
}

void GSLevelStory::TurnPage()
{
    if (storyPage >= PageCount) return; // the last page is gone; the selection is on its way
    GameStateManager* states = GameStateManager::Instance();
    pageTimer -= static_cast<float>(frameTime);
    if (AdvancePressed() || pageTimer < 0.0f)
    {
        pageTimer = PageSeconds;
        storyPages[storyPage]->visible = false;
        // A page is a screen-sized picture: turned, it is not kept for a reader who never turns back.
        TextureManager::Instance()->Release(PagePath(storyPage + 1));
        ++storyPage;
        if (storyPage == PageCount)
            states->ChangeState("GSLevelSelection", 0, false);
        else
            storyPages[storyPage]->visible = true;
    }
    else if (keyBoard.Pressed(VK_ESCAPE))
    {
        storyPages[storyPage]->visible = false;
        TextureManager::Instance()->Release(PagePath(storyPage + 1));
        states->ChangeState("GSLevelSelection", 0, false);
    }
}

void GSLevelStory::OnExit(const std::string&)
{
    storyPage = 0;
    // The next visit starts the first page afresh, however far the timer ran on a skipped page.
    pageTimer = PageSeconds;
    UIManager::Instance()->SetTagVisible(false, kPagesTag);
    UIManager::Instance()->SetTagVisible(false, VinesTag);
}

void GSLevelStory::OnOverride(const std::string&) {}

void GSLevelStory::OnResume(const std::string&) {}
