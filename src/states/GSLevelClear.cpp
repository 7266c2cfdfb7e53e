/*
 * Shows a win picture and two text pictures around the middle of the screen while the level's
 * objects are inactive, until a left click empties the state stack and changes to the main menu.
 * The sprites belong to the UI, so OnExit checks that each still exists before touching it, then
 * switches the objects back on.
 */
#include "states/GSLevelClear.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "input/MouseState.h"
#include "states/StoryScreens.h"
#include "ui/UI.h"

#include <algorithm>

namespace
{
const char* const kWinFolder = "Art Assets\\Textures\\Win\\";

// Whether the UI still holds the sprite: a Clear in between would have deleted it.
bool StillShown(const ScreenSprite* sprite)
{
    // Only addresses are compared; the sprite itself is not read, as it may already be deleted.
    const auto& sprites = UI::Instance()->sprites;
    return sprite && std::any_of(sprites.begin(), sprites.end(),
                                 [&](const auto& held) { return held.get() == sprite; });
}
} // namespace

void GSLevelClear::OnEnter(const std::string&)
{
    UI* ui = UI::Instance();
    const float cx = screenWidth / 2.0f, cy = screenHeight / 2.0f;
    const std::string folder = kWinFolder;
    winPicture = ui->AddSprite(folder + "Win.png", cx, cy, 0.0f);
    // The two texts are offset from the centre in fixed pixels: at 1280 x 720 they land at (611,
    // 299) and (626, 545).
    winText = ui->AddSprite(folder + "WinText.png", cx - 29.0f, cy - 61.0f, 0.0f);
    coinsPicture = ui->AddSprite(folder + "CoinsCollected.png", cx - 14.0f, cy + 185.0f, 0.0f);
    for (ScreenSprite* sprite : {winPicture, winText, coinsPicture})
        sprite->visible = true;
    SetAllObjectsActive(false);
}

void GSLevelClear::Update()
{
    if (!mouseState.left.Pressed()) return;
    GameStateManager* states = GameStateManager::Instance();
    states->PopAllStates(0);
    states->ChangeState("GSMenu", 0, false);
}

void GSLevelClear::OnExit(const std::string&)
{
    // The UI's next Clear deletes the sprites; until then none of them stays on the screen.
    for (ScreenSprite* sprite : {winPicture, winText, coinsPicture})
        if (StillShown(sprite)) sprite->visible = false;
    winPicture = winText = coinsPicture = nullptr;
    SetAllObjectsActive(true);
}

void GSLevelClear::OnOverride(const std::string&) {}

void GSLevelClear::OnResume(const std::string&) {}
