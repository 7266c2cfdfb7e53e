/*
 * Checks that entering the transition from a level marks that level and no other completed, and
 * raises the current level by one but not past the last. Each case rebuilds the shared level list,
 * runs OnEnter and OnExit on a fresh transition, then reads the levels, the progress table and the
 * firstTransition flag.
 */
#include "states/GSLevelTransition.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "objects/GameDataManager.h"
#include "objects/LevelManager.h"
#include "../objects/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Replaces the shared list with new levels keyed by their order from 1 to count, so completed
// marks from the previous case are gone.
void ListLevels(int count)
{
    LevelManager* levels = LevelManager::Instance();
    levels->levels.clear();
    for (int order = 1; order <= count; ++order)
    {
        auto level = std::make_unique<LevelSetting>();
        level->order = order;
        levels->levels.emplace(order, std::move(level));
    }
}
} // namespace

TEST(LevelTransition, MarksTheLevelLeftCompletedAndMovesOnNoFurtherThanTheLast)
{
    struct Case
    {
        int count, from, to;
    };
    ScratchFolder folder; // the progress file the transition writes
    // In the third case level 3 of 3 is left, so currentLevel stays at 3.
    for (const Case c : {Case{3, 1, 2}, Case{3, 2, 3}, Case{3, 3, 3}})
    {
        ListLevels(c.count);
        LevelManager* levels = LevelManager::Instance();
        levels->currentLevel = c.from;
        GSLevelTransition transition;
        transition.OnEnter("GSLevel");
        EXPECT_EQ(levels->currentLevel, c.to) << "from " << c.from;
        for (int order = 1; order <= c.count; ++order)
            EXPECT_EQ(levels->FindLevel(order)->completed, order == c.from)
                << "from " << c.from << ", level " << order;
        transition.OnExit("GSLevel");
        EXPECT_FALSE(firstTransition);
        EXPECT_TRUE(GameDataManager::Instance()->LevelFinished(c.from)) << "recorded in the progress table";
    }
    GameDataManager::Destroy();
    LevelManager::Destroy();
    firstTransition = true;
}
