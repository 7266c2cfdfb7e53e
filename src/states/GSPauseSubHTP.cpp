/*
 * Steps through a stack of centred page pictures by switching their visible flags. The first
 * OnEnter builds the widgets; every OnEnter lays them out again if the screen size differs from
 * the one last used, then lets ShowPage set the flags from the page index. Update moves that index
 * on arrow clicks and pops the state on back, while OnExit hides the widgets and leaves the index
 * alone. Update and OnExit return early until widgetsCreated is set, because the button pointers
 * are null before the first OnEnter.
 */
#include "states/GSPauseSubHTP.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "states/PauseMenuArt.h"
#include "ui/MainMenuWidgets.h"
#include "ui/MenuControls.h"
#include "ui/UIButton.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

namespace
{
const char* const kPageTag = "PauseSubHTPDisplay";
const char* const kButtonTag = "PauseSubHTPButton";
// The table's depths, pages at 5 and their buttons in front at 4, handed over the way the menus
// hand theirs (larger table z further back). The pages are clear where the buttons lie anyway.
const float kPageZ = MenuDepth(5.0f);
const float kButtonZ = MenuDepth(4.0f);
// An index, not a count: with eight pages it is 7, so page < kLastPage means there is a page to go
// on to.
const int kLastPage = PauseArt::PageCount - 1;
} // namespace

void GSPauseSubHTP::CreateWidgets()
{
    using namespace PauseArt;
    UIManager* ui = UIManager::Instance();
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    pages.clear();
    for (int index = 0; index < PageCount; ++index)
    {
        UIDisplay* picture =
            ui->CreateDisplay(kPageTag, D3DXVECTOR3(w / 2.0f, h / 2.0f, kPageZ), PagePath(index));
        picture->Rescale(true);
        pages.push_back(picture);
    }
    // The buttons start at the centre for want of anything better: their places depend on the
    // page's and the arrow's sizes, which LayOut reads at the end.
    const D3DXVECTOR3 centre(w / 2.0f, h / 2.0f, kButtonZ);
    nextButton = ui->CreateButton(kButtonTag, centre, Path(NextButton));
    FrameButton(*nextButton, 200, 173);
    prevButton = ui->CreateButton(kButtonTag, centre, Path(PrevButton));
    FrameButton(*prevButton, 200, 173);
    backButton = ui->CreateButton(kButtonTag, centre, Path(BackButton));
    FrameButton(*backButton, 256, 128);
    page = 0;
    widgetsCreated = true;
    LayOut();
    for (UIDisplay* picture : pages)
        picture->visible = picture == pages.front();
}

void GSPauseSubHTP::LayOut()
{
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    for (UIDisplay* picture : pages)
    {
        picture->Rescale(false);
        picture->SetPosition(w / 2.0f, h / 2.0f, kPageZ);
    }
    for (UIButton* button : {nextButton, prevButton, backButton})
        button->Rescale(false);
    // Against the first page: the arrows at the middle of its sides, back in its bottom-right
    // corner under the next arrow.
    const float pageWidth = pages.front()->width, pageHeight = pages.front()->height;
    const float arrowWidth = nextButton->width;
    // Positions are centres, so half the arrow's width is taken off to keep it inside the page. On
    // a screen 1280 wide with a page of 640 and an arrow of 100, x is 640 + 320 - 50 = 910 and the
    // arrow ends at 960, the page's edge.
    nextButton->SetPosition(w / 2.0f + pageWidth / 2.0f - arrowWidth / 2.0f, h / 2.0f, kButtonZ);
    prevButton->SetPosition(w / 2.0f - pageWidth / 2.0f + arrowWidth / 2.0f, h / 2.0f, kButtonZ);
    backButton->SetPosition(nextButton->x, h / 2.0f + pageHeight / 2.0f - backButton->height / 2.0f,
                            kButtonZ);
    laidOutWidth = screenWidth;
    laidOutHeight = screenHeight;
}

void GSPauseSubHTP::ShowPage()
{
    for (UIDisplay* picture : pages)
        picture->visible = false;
    pages[page]->visible = true;
    nextButton->visible = page < kLastPage;
    prevButton->visible = page > 0;
    backButton->visible = true;
}

void GSPauseSubHTP::OnEnter(const std::string&)
{
    if (!widgetsCreated) CreateWidgets();
    // After a first CreateWidgets the size is already recorded, so the layout is not done twice.
    if (laidOutWidth != screenWidth || laidOutHeight != screenHeight) LayOut();
    ShowPage();
}

void GSPauseSubHTP::Update()
{
    if (!widgetsCreated) return;
    // The index is tested as well as the click, so it stays within the pages whatever the button
    // reports.
    if (nextButton->clicked && page < kLastPage)
    {
        pages[page]->visible = false;
        page += 1;
        pages[page]->visible = true;
        prevButton->visible = true;
        if (page >= kLastPage) nextButton->visible = false;
        PlayClick();
    }
    if (prevButton->clicked && page > 0)
    {
        pages[page]->visible = false;
        page -= 1;
        pages[page]->visible = true;
        nextButton->visible = true;
        if (page == 0) prevButton->visible = false;
        PlayClick();
    }
    if (backButton->clicked)
    {
        PlayClick();
        GameStateManager::Instance()->PopState(0);
    }
    AnimateHover(*backButton);
}

void GSPauseSubHTP::OnExit(const std::string&)
{
    if (!widgetsCreated) return;
    for (UIDisplay* picture : pages)
        picture->visible = false;
    for (UIButton* button : {nextButton, prevButton, backButton})
        button->visible = false;
}

void GSPauseSubHTP::OnOverride(const std::string&) {}

void GSPauseSubHTP::OnResume(const std::string&) {}
