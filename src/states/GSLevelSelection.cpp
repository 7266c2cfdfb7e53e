/*
 * Draws a backdrop and a grid of tiles and turns a click on a tile into the current level and a
 * change to the loading state. The widgets live in the global selectionWidgets and outlast the
 * state: they are created hidden, OnEnter shows the backdrop and picks the open or the locked tile
 * for each listed level, and OnExit hides all three tags again. Tiles of levels that LevelManager
 * does not list therefore stay hidden.
 */
#include "states/GSLevelSelection.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "objects/LevelManager.h"
#include "ui/MainMenuWidgets.h"
#include "ui/UIButton.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

LevelSelectionWidgets selectionWidgets;

namespace
{
const char* const kBackdropTag = "LevelSelection1BG";
const char* const kTileTag = "LevelSelection1";
const char* const kLockedTag = "LevelSelection2";

// A hovered tile swells to 110 % of its size and back, 1.5 pixels a frame.
constexpr float PulseStep = 1.5f, PulseFactor = 1.1f;

std::string Art(const std::string& file)
{
    return std::string(MenuArtFolder) + "Level Selection\\" + file;
}

// Levels run down the columns: 1 to 3 in the first, 4 to 6 in the second, 7 to 9 in the third.
D3DXVECTOR3 TileCentre(int level)
{
    // Level 6 gives c = 5 / 3 = 1 and r = 5 % 3 = 2, so its centre is at 0.5 of the width and 0.75
    // of the height.
    const float columns[] = {0.2f, 0.5f, 0.8f}, rows[] = {0.25f, 0.5f, 0.75f};
    const int c = (level - 1) / 3, r = (level - 1) % 3;
    return D3DXVECTOR3(columns[c] * screenWidth, rows[r] * screenHeight, MenuDepth(9));
}

// "_c_r": the tile's column and row counted from 1.
std::string Place(int level)
{
    return "_" + std::to_string((level - 1) / 3 + 1) + "_" + std::to_string((level - 1) % 3 + 1);
}

// Level 1's file is "SelectLevel1.png", the others' "SelectLevelc_r.png".
std::string OpenTile(int level)
{
    // substr(1) drops the leading underscore of Place: for level 6, "_2_3" ends up in
    // "SelectLevel2_3.png".
    return Art("Select Level\\SelectLevel" + (level == 1 ? std::string("1") : Place(level).substr(1)) +
               ".png");
}

// Passes the widget back with its own type, so a creation call can be wrapped and stored in one
// step for buttons and displays alike.
template <typename Widget> Widget* Scaled(Widget* widget)
{
    widget->Rescale(true);
    widget->visible = false;
    return widget;
}
} // namespace

void CreateLevelSelectionWidgets()
{
    UIManager* ui = UIManager::Instance();
    LevelSelectionWidgets& s = selectionWidgets;
    const D3DXVECTOR3 centre(screenWidth / 2.0f, screenHeight / 2.0f, MenuDepth(10));
    s.selectionBackdrop = Scaled(ui->CreateDisplay(kBackdropTag, centre, Art("QLW_LevelSelection_Bg.png")));
    for (int level = 1; level <= GSLevelSelection::TileCount; ++level)
        s.unlockedTiles[level - 1] = Scaled(ui->CreateButton(kTileTag, TileCentre(level), OpenTile(level)));
    // Level 1 has no locked picture, so the slots start at level 2: level 2 uses slot 0 and level
    // 9 slot 7.
    for (int level = 2; level <= GSLevelSelection::TileCount; ++level)
        s.lockedTiles[level - 2] = Scaled(ui->CreateDisplay(
            kLockedTag, TileCentre(level), Art("Unlock Level\\SelectLevel_Locked" + Place(level) + ".png")));
}

void GSLevelSelection::OnEnter(const std::string&)
{
    LevelSelectionWidgets& s = selectionWidgets;
    if (!s.selectionBackdrop) CreateLevelSelectionWidgets(); // start-up makes them; a bare state still runs
    UIManager::Instance()->SetTagVisible(true, kBackdropTag);
    for (const auto& [order, level] : LevelManager::Instance()->levels)
    {
        // The order indexes fixed arrays below, so a level outside 1 to 9 is reported and skipped.
        if (order < 1 || order > TileCount)
        {
            std::printf("LevelSelection: level %d has no tile (tiles are for levels 1 to %d)\n", order,
                        TileCount);
            continue;
        }
        if (order == 1)
            s.unlockedTiles[0]->visible = true;
        else
        {
            // A level's tile opens once that level itself has been finished, in this run or before.
            s.unlockedTiles[order - 1]->visible = level->completed;
            s.lockedTiles[order - 2]->visible = !level->completed;
        }
    }
}

void GSLevelSelection::Update()
{
    LevelSelectionWidgets& s = selectionWidgets;
    for (int n = 1; n <= TileCount; ++n)
    {
        UIButton* tile = s.unlockedTiles[n - 1];
        tile->effects.Pulse(PulseStep, tile->hovered ? PulseFactor : 1.0f);
        if (tile->clicked)
        {
            LevelManager* levels = LevelManager::Instance();
            // With fewer levels than tiles the choice is held to the last level: tile 9 with 6
            // levels gives 6.
            levels->currentLevel = std::min(n, levels->GetLevelCount());
            GameStateManager::Instance()->ChangeState("GSLoadScreen", 0, false);
        }
    }
    graphicsManager.Render();
}

void GSLevelSelection::OnExit(const std::string&)
{
    UIManager* ui = UIManager::Instance();
    for (const char* tag : {kBackdropTag, kTileTag, kLockedTag})
        ui->SetTagVisible(false, tag);
}

void GSLevelSelection::OnOverride(const std::string&) {}

void GSLevelSelection::OnResume(const std::string&) {}
