/*
 * Plays the ending: story pages one after another, then the completion picture until the player
 * moves on to GSMenu. endPage drives it all: below PageCount it picks a page, and at PageCount it
 * stands for the completion screen. The widgets are built on the first visit and reused later,
 * with OnExit hiding them by their shared tag.
 */
#include "states/GSGameOver.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "graphics/GraphicsManager.h"
#include "states/StoryScreens.h"
#include "ui/MainMenuWidgets.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <string>

namespace
{
const char* const kTag = "GameCompleteTag";

std::string EndingPath(const std::string& file)
{
    return std::string(StoryArtFolder) + "Ending/" + file;
}
} // namespace

void GSGameOver::CreateWidgets()
{
    UIManager* ui = UIManager::Instance();
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const D3DXVECTOR3 centre(w / 2.0f, h / 2.0f, MenuDepth(5));
    completeScreen = ui->CreateDisplay(kTag, centre, EndingPath("GameCompleteScreen.png"));
    completeScreen->Rescale(false);
    completeText = ui->CreateDisplay(kTag, D3DXVECTOR3(w / 2.0f, 0.7f * h, MenuDepth(5)),
                                     EndingPath("GameCompleteScreenText.png"));
    completeText->Rescale(true);
    // Created after the complete picture at the same depth, so the pages lie over it.
    for (int i = 0; i < PageCount; ++i)
    {
        endPages[i] =
            ui->CreateDisplay(kTag, centre, EndingPath("StoryEndLayer3_" + std::to_string(i + 1) + ".png"));
        endPages[i]->Rescale(false);
        endPages[i]->visible = false;
    }
    widgetsCreated = true;
}

void GSGameOver::ShowPage(bool visible)
{
    if (endPage < PageCount)
        endPages[endPage]->visible = visible;
    else
        completeScreen->visible = completeText->visible = visible;
}

// The old page is hidden before endPage moves, because ShowPage acts on the current one. From the
// last page this arrives at the completion screen.
void GSGameOver::NextPage()
{
    ShowPage(false);
    endTimer = 0.0f;
    ++endPage;
    ShowPage(true);
}

// A later visit starts again at page 0. endTimer needs no reset after leaving by the completion
// screen: the last NextPage zeroed it and it does not run there.
void GSGameOver::OnEnter(const std::string&)
{
    if (!widgetsCreated)
        CreateWidgets();
    else
        endPage = 0;
    ShowPage(true);
    // The vines of the introduction, when it was shown in this run.
    if (UIManager::Instance()->HasTag(VinesTag)) UIManager::Instance()->SetTagVisible(true, VinesTag);
    SetAllObjectsActive(false);
}

void GSGameOver::Update()
{
    TinyTimeManager::Instance()->Update();
    if (endPage >= PageCount)
    {
        if (AdvancePressed()) GameStateManager::Instance()->ChangeState("GSMenu", 0, false);
        ShowPage(true);
    }
    else
    {
        AnimateVines();
        if (AdvancePressed()) NextPage();
        // A press has just set endTimer to 0, so the timer does not turn a second page in the same
        // frame. The PageCount test keeps endPage from running past the completion screen.
        if (endPage < PageCount && endTimer >= PageSeconds)
            NextPage();
        else
            endTimer += static_cast<float>(frameTime);
    }
    graphicsManager.Render();
}

// Undoes OnEnter by waking the objects it put to sleep. The vines are looked up first because they
// exist only if the introduction was shown.
void GSGameOver::OnExit(const std::string&)
{
    SetAllObjectsActive(true);
    UIManager::Instance()->SetTagVisible(false, kTag);
    if (UIManager::Instance()->HasTag(VinesTag)) UIManager::Instance()->SetTagVisible(false, VinesTag);
}

void GSGameOver::OnOverride(const std::string&) {}

void GSGameOver::OnResume(const std::string&) {}
