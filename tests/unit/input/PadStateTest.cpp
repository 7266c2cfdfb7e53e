/*
 * Tests button states of controller 0 through a fake reader put in the place of the real one.
 * Pressed, Held and Idle each read the controller afresh and compare it with the state kept by the
 * last RollOver.
 */
#include "input/PadState.h"

#include "FakeController.h"

#include <gtest/gtest.h>

namespace
{
class PadStateTest : public ::testing::Test
{
  protected:
    // The fake's variables are shared by the tests, so they are reset before each one.
    void SetUp() override
    {
        fakepad::connected = false;
        fakepad::buttons = 0;
        pad.reader = fakepad::Read;
    }
    PadState pad;
};

constexpr WORD kEveryButton[] = {
    XINPUT_GAMEPAD_A,         XINPUT_GAMEPAD_B,          XINPUT_GAMEPAD_X,       XINPUT_GAMEPAD_Y,
    XINPUT_GAMEPAD_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_UP, XINPUT_GAMEPAD_DPAD_DOWN,
    XINPUT_GAMEPAD_START,     XINPUT_GAMEPAD_BACK,
};
} // namespace

TEST_F(PadStateTest, WithNoControllerEveryTestIsFalse)
{
    // The states start with buttons set, so the false answers and the zeroed state must come from
    // the failed read.
    pad.current.Gamepad.wButtons = 0xFFFF;
    pad.previous.Gamepad.wButtons = 0x00FF;
    for (const WORD button : kEveryButton)
    {
        EXPECT_FALSE(pad.Pressed(button)) << button;
        EXPECT_FALSE(pad.Held(button)) << button;
        EXPECT_FALSE(pad.Idle(button)) << button;
    }
    EXPECT_EQ(pad.current.Gamepad.wButtons, 0) << "a failed read leaves the state zeroed";
}

TEST_F(PadStateTest, PressedHeldAndIdleCompareAFreshReadWithTheRollOver)
{
    fakepad::connected = true;
    struct Step
    {
        const char* what;
        WORD down;                // buttons down during this pass
        bool pressed, held, idle; // of A
    };
    const Step steps[] = {
        {"untouched", 0, false, false, true},
        {"A went down", XINPUT_GAMEPAD_A, true, false, false},
        {"A held", XINPUT_GAMEPAD_A, false, true, false},
        {"A held with B", XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B, false, true, false},
        {"A released: neither held nor idle", 0, false, false, false},
        {"A up for a whole pass", 0, false, false, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // Rolls over while the fake still shows the last step's buttons, which makes those the
        // state to compare with.
        pad.RollOver();
        fakepad::buttons = step.down;
        EXPECT_EQ(pad.Pressed(XINPUT_GAMEPAD_A), step.pressed);
        EXPECT_EQ(pad.Held(XINPUT_GAMEPAD_A), step.held);
        EXPECT_EQ(pad.Idle(XINPUT_GAMEPAD_A), step.idle);
    }
}

TEST_F(PadStateTest, ControllerPulledOutMidPassFailsTheNextTest)
{
    fakepad::connected = true;
    fakepad::buttons = XINPUT_GAMEPAD_X;
    EXPECT_TRUE(pad.Pressed(XINPUT_GAMEPAD_X));
    fakepad::connected = false;
    EXPECT_FALSE(pad.Pressed(XINPUT_GAMEPAD_X));
    // Y was not touched and would be idle on a connected controller, so false here comes from the
    // failed read.
    EXPECT_FALSE(pad.Idle(XINPUT_GAMEPAD_Y));
}
