/*
 * Runs the pause menu as a stacked state: the first OnEnter builds one picture and four buttons,
 * later visits show the same widgets again, and Update turns a click into a push, a pop or a
 * change of state. Show switches the widgets by their two tags and lays them out anew when the
 * screen size differs from the one last used. The pause flags set by the level stay up while a
 * sub-screen covers the menu, because this state clears them in OnExit and not in OnOverride.
 */
#include "states/GSInGameMenu.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "objects/GameObjectManager.h"
#include "physics/CollisionManager.h"
#include "states/GSPauseSubHTP.h"
#include "states/PauseMenuArt.h"
#include "ui/MainMenuWidgets.h"
#include "ui/MenuControls.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <utility>

namespace
{
const char* const kPictureTag = "554PauseDisplay";
const char* const kButtonTag = "554PauseButton";
// The table's depth 5, handed over the way the menus hand theirs (larger table z further back).
const float kZ = MenuDepth(5.0f);
} // namespace

void GSInGameMenu::CreateWidgets()
{
    using namespace PauseArt;
    UIManager* ui = UIManager::Instance();
    const D3DXVECTOR3 centre(screenWidth / 2.0f, screenHeight / 2.0f, kZ);
    pausePicture = ui->CreateDisplay(kPictureTag, centre, Path(PausePicture));
    pausePicture->Rescale(true);
    // Buttons and pictures are paired by index, so both lists must keep the same order.
    UIButton** buttons[] = {&resumeButton, &howToPlayButton, &optionsButton, &exitButton};
    const char* pictures[] = {ResumeButton, HowToPlayButton, OptionsButton, ExitButton};
    for (int i = 0; i < 4; ++i)
    {
        *buttons[i] = ui->CreateButton(kButtonTag, centre, Path(pictures[i]));
        FrameButton(**buttons[i], 256, 128);
    }
    widgetsCreated = true;
    // Comes last because it dereferences the picture and all four buttons, which must be set by
    // then.
    LayOut();
}

void GSInGameMenu::LayOut()
{
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    pausePicture->Rescale(false);
    pausePicture->SetPosition(w / 2.0f, h / 2.0f, kZ);
    // Row centres are fractions of the screen height, 0.155 apart: at 720 pixels they fall at
    // 266.4, 378, 489.6 and 601.2.
    const std::pair<UIButton*, float> rows[] = {
        {resumeButton, 0.37f}, {howToPlayButton, 0.525f}, {optionsButton, 0.68f}, {exitButton, 0.835f}};
    for (const auto& [button, row] : rows)
    {
        button->Rescale(false);
        button->SetPosition(w / 2.0f, row * h, kZ);
    }
    // Show compares these with the current size to decide whether the layout still fits.
    laidOutWidth = screenWidth;
    laidOutHeight = screenHeight;
}

void GSInGameMenu::Show(bool visible)
{
    // The screen may have changed size (full screen in the options) since the last visit.
    if (visible && (laidOutWidth != screenWidth || laidOutHeight != screenHeight)) LayOut();
    UIManager::Instance()->SetTagVisible(visible, kPictureTag);
    UIManager::Instance()->SetTagVisible(visible, kButtonTag);
}

void GSInGameMenu::OnEnter(const std::string&)
{
    if (!widgetsCreated) CreateWidgets();
    Show(true);
}

void GSInGameMenu::Update()
{
    // The button pointers are null until CreateWidgets has run, and the loop below dereferences
    // them.
    if (!widgetsCreated) return;
    for (UIButton* button : {resumeButton, howToPlayButton, optionsButton, exitButton})
        AnimateHover(*button);

    GameStateManager* states = GameStateManager::Instance();
    if (howToPlayButton->clicked)
    {
        PlayClick();
        Show(false);
        states->PushState("GSPauseSubHTP", 0);
    }
    if (optionsButton->clicked)
    {
        PlayClick();
        Show(false);
        states->PushState("GSPauseSubOption", 0);
    }
    if (resumeButton->clicked)
    {
        PlayClick();
        Show(false);
        states->PopState(0); // play goes on once the level is the top state again
    }
    if (exitButton->clicked)
    {
        PlayClick();
        Show(false);
        // The menu goes first, then the main menu takes the level's place.
        states->PopAllStates(0);
        states->ChangeState("GSMenu", 0, false);
    }
}

void GSInGameMenu::OnExit(const std::string&)
{
    // The level set these when it opened the menu; whichever way the menu is left, they go.
    GameObjectManager::Instance()->paused = false;
    CollisionManager::Instance()->paused = false;
    particlesPaused = false;
    UI::Instance()->Clear();
}

void GSInGameMenu::OnOverride(const std::string&)
{
    Show(false);
}

void GSInGameMenu::OnResume(const std::string&)
{
    Show(true);
}

void DumpPauseMenu(JsonWriter& json)
{
    json.BeginObject("pause");
    // Exists() is asked first, so a missing manager reads as false without Instance() being
    // called.
    json.Field("objectsPaused", GameObjectManager::Exists() && GameObjectManager::Instance()->paused);
    json.Field("collisionsPaused", CollisionManager::Exists() && CollisionManager::Instance()->paused);
    json.Field("particlesPaused", particlesPaused);
    // -1 stands for no how-to-play screen: it stays when there is no state manager, or when
    // FindState gives null or another type, since dynamic_cast then yields null.
    int page = -1;
    if (GameStateManager::Exists())
        if (const auto* howToPlay =
                dynamic_cast<const GSPauseSubHTP*>(GameStateManager::Instance()->FindState("GSPauseSubHTP")))
            page = howToPlay->page;
    json.Field("howToPlayPage", page);
    json.EndObject();
}
