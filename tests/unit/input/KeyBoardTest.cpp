/*
 * Drives the keyboard table with key messages and roll-overs and checks what each key then
 * reports. A key's state comes from comparing this pass with the one before.
 */
#include "input/KeyBoard.h"

#include <gtest/gtest.h>

TEST(KeyBoard, PressedHeldAndUpFollowTheRollOver)
{
    KeyBoard keys;
    struct Step
    {
        const char* what;
        int message; // 0 none, 1 down, 2 up, 3 down then up
        bool pressed, held, up;
    };
    const Step steps[] = {
        {"never touched", 0, false, false, true},
        {"went down this pass", 1, true, false, false},
        {"down for a whole pass", 0, false, true, false},
        {"released this pass: neither held nor up", 2, false, false, false},
        {"up for a whole pass", 0, false, false, true},
        {"down and up between two roll-overs", 3, false, false, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        keys.RollOver();
        // The message number is read as two bits, so 3 sends the down first and then the up.
        if (step.message & 1) keys.OnKeyDown('J');
        if (step.message & 2) keys.OnKeyUp('J');
        EXPECT_EQ(keys.Pressed('J'), step.pressed);
        EXPECT_EQ(keys.Held('J'), step.held);
        EXPECT_EQ(keys.Up('J'), step.up);
    }
    EXPECT_FALSE(keys.Pressed(-1));
    // A code just past the table gives false even for Up, which is true for an untouched key
    // inside it.
    EXPECT_FALSE(keys.Up(KeyBoard::keyCount));
}

TEST(KeyBoard, PausedKeyboardKeepsItsPreviousTable)
{
    KeyBoard keys;
    keys.OnKeyDown('P');
    keys.paused = true;
    // While paused the roll-over copies nothing, so the key still counts as newly pressed.
    keys.RollOver();
    EXPECT_TRUE(keys.Pressed('P'));
    keys.paused = false;
    keys.RollOver();
    EXPECT_TRUE(keys.Held('P'));
}
