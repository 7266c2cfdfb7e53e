/*
 * Steps TinyTimeManager by a fixed frame time to check that only running timers count and that
 * Free empties the list.
 */
#include "core/TinyTimeManager.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

TEST(TinyTimeManager, RunningTimersAdvanceByFrameTimeAndStoppedOnesStandStill)
{
    TinyTimeManager* timers = TinyTimeManager::Instance();
    TinyTime* running = timers->CreateTimer();
    TinyTime* stopped = timers->CreateTimer();
    EXPECT_FALSE(running->running);
    EXPECT_EQ(running->elapsed, 0.0f);

    running->running = true;
    // Update reads this global: two steps of 0.25 give 0.5. It goes back to 0 at the end.
    frameTime = 0.25;
    timers->Update();
    timers->Update();
    EXPECT_FLOAT_EQ(running->elapsed, 0.5f);
    EXPECT_EQ(stopped->elapsed, 0.0f);

    running->running = false;
    timers->Update();
    EXPECT_FLOAT_EQ(running->elapsed, 0.5f);

    timers->Free();
    EXPECT_EQ(timers->TimerCount(), 0u);
    TinyTimeManager::Destroy();
    frameTime = 0.0;
}
