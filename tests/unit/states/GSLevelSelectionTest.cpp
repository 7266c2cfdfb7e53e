#include "states/GSLevelSelection.h"

#include "../core/IdleState.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "objects/LevelManager.h"
#include "ui/UIButton.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace
{
// The level list as the selection reads it: these orders, the finished ones marked.
void ListLevels(const std::vector<int>& orders, const std::set<int>& finished)
{
    LevelManager* levels = LevelManager::Instance();
    levels->levels.clear();
    for (int order : orders)
    {
        auto level = std::make_unique<LevelSetting>();
        level->order = order;
        level->completed = finished.count(order) != 0;
        levels->levels.emplace(order, std::move(level));
    }
}

// Which of the nine levels show their open tile, and which their locked picture.
struct Shown
{
    std::set<int> open, locked;
};

Shown ShownTiles()
{
    Shown shown;
    for (int n = 1; n <= GSLevelSelection::TileCount; ++n)
    {
        if (selectionWidgets.unlockedTiles[n - 1]->visible) shown.open.insert(n);
        if (n > 1 && selectionWidgets.lockedTiles[n - 2]->visible) shown.locked.insert(n);
    }
    return shown;
}

class LevelSelectionTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // the pictures are not in the tests' folder: say so quietly
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        selectionWidgets = {};
        CreateLevelSelectionWidgets();
        ::testing::internal::GetCapturedStderr();
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        selectionWidgets = {};
        UIManager::Destroy();
        LevelManager::Destroy();
        GameStateManager::Destroy();
    }
};
} // namespace

TEST_F(LevelSelectionTest, StartsHiddenWithTheTilesInTheirGridCells)
{
    EXPECT_FALSE(selectionWidgets.selectionBackdrop->visible);
    // levels run down the columns: level 2 below level 1, level 4 at the top of the middle column
    const struct
    {
        int level;
        float x, y;
    } cells[] = {{1, 0.2f, 0.25f}, {2, 0.2f, 0.5f}, {4, 0.5f, 0.25f}, {9, 0.8f, 0.75f}};
    for (const auto& cell : cells)
    {
        const UIButton* tile = selectionWidgets.unlockedTiles[cell.level - 1];
        EXPECT_FALSE(tile->visible);
        EXPECT_FLOAT_EQ(tile->x, cell.x * screenWidth) << cell.level;
        EXPECT_FLOAT_EQ(tile->y, cell.y * screenHeight) << cell.level;
        if (cell.level > 1)
        {
            EXPECT_FLOAT_EQ(selectionWidgets.lockedTiles[cell.level - 2]->x, tile->x);
            EXPECT_FLOAT_EQ(selectionWidgets.lockedTiles[cell.level - 2]->y, tile->y);
        }
    }
    EXPECT_EQ(
        selectionWidgets.unlockedTiles[4]->quad->textureFile,
        "Art Assets\\Textures\\GOLD GUI ASSETS HERE\\Level Selection\\Select Level\\SelectLevel2_2.png");
    EXPECT_EQ(selectionWidgets.lockedTiles[0]->quad->textureFile,
              "Art Assets\\Textures\\GOLD GUI ASSETS HERE\\Level Selection\\Unlock "
              "Level\\SelectLevel_Locked_1_2.png");
}

TEST_F(LevelSelectionTest, LevelOneIsAlwaysOpenAndALevelOpensOnceItIsFinished)
{
    struct Case
    {
        const char* why;
        std::vector<int> orders;
        std::set<int> finished;
        std::set<int> open, locked;
    };
    const Case cases[] = {
        {"first run", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {1}, {2, 3, 4, 5, 6, 7, 8, 9}},
        {"only listed levels have tiles", {1, 2, 3}, {}, {1}, {2, 3}},
        {"level 1 finished: level 2 still locked", {1, 2, 3}, {1}, {1}, {2, 3}},
        {"level 2 itself finished", {1, 2, 3}, {1, 2}, {1, 2}, {3}},
        {"an order past the grid has no tile", {1, 2, 12}, {2, 12}, {1, 2}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ListLevels(c.orders, c.finished);
        GSLevelSelection selection;
        ::testing::internal::CaptureStdout();
        selection.OnEnter("GSLevel");
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(selectionWidgets.selectionBackdrop->visible);
        const Shown shown = ShownTiles();
        EXPECT_EQ(shown.open, c.open);
        EXPECT_EQ(shown.locked, c.locked);
        selection.OnExit("GSLoadScreen");
        EXPECT_FALSE(selectionWidgets.selectionBackdrop->visible);
        EXPECT_EQ(ShownTiles().open, std::set<int>{});
        EXPECT_EQ(ShownTiles().locked, std::set<int>{});
    }
}

TEST_F(LevelSelectionTest, AClickedTilePlaysThatLevelButNoneBeyondTheList)
{
    struct Case
    {
        int tile, expected;
    };
    // Three levels listed, numbered 1, 2 and 5: tile 5 plays the last one there is.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{5, 3}})
    {
        SCOPED_TRACE(c.tile);
        ListLevels({1, 2, 5}, {1, 2, 5});
        GameStateManager& states = *GameStateManager::Instance();
        states.Initialize();
        states.RegisterState<IdleState>("GSLevelSelection");
        states.RegisterState<IdleState>("GSLoadScreen");
        states.Update();
        GSLevelSelection selection;
        selection.OnEnter("GSLevel");
        selectionWidgets.unlockedTiles[c.tile - 1]->clicked = true;
        selection.Update();
        EXPECT_EQ(LevelManager::Instance()->currentLevel, c.expected);
        states.Update();
        EXPECT_EQ(states.Stack(), std::vector<std::string>{"GSLoadScreen"});
        selectionWidgets.unlockedTiles[c.tile - 1]->clicked = false;
        selection.OnExit("GSLoadScreen");
        GameStateManager::Destroy();
    }
}

TEST_F(LevelSelectionTest, AHoveredTilePulsesAndSettlesWhenLeft)
{
    ListLevels({1}, {});
    GSLevelSelection selection;
    selection.OnEnter("GSMenu");
    UIButton* tile = selectionWidgets.unlockedTiles[0];
    tile->SetSize(100.0f, 50.0f);
    tile->hovered = true;
    float widest = 0.0f;
    for (int frame = 0; frame < 20; ++frame)
    {
        selection.Update();
        widest = std::max(widest, tile->width);
    }
    EXPECT_NEAR(widest, 110.0f, 1.5f);
    tile->hovered = false;
    for (int frame = 0; frame < 20; ++frame)
        selection.Update();
    EXPECT_NEAR(tile->width, 100.0f, 1.5f);
    EXPECT_LE(tile->width, 101.5f);
}
