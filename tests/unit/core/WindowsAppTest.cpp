/*
 * Posts window messages, pumps them through WindowsApp and checks the quit flag, the pump's result
 * and the keyboard and mouse globals; the key table tests call WindowProcedure directly instead.
 * The queue and those globals are shared between tests, so the fixture drains and resets them
 * after each one.
 */
#include "core/WindowsApp.h"
#include "core/Globals.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "input/WindowProcedure.h"
#include "platform/os/Platform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class WindowsAppTest : public ::testing::Test
{
  protected:
    void SetUp() override { os::SetWindowProcedure(WindowProcedure); }
    void TearDown() override
    {
        // Leave no message behind for other tests; the pump stops at each quit message.
        do
        {
            // Has to be cleared before every pump: a flag still true from the test or from the
            // last round would keep this loop running on an empty queue.
            quitRequested = false;
            WindowsApp::Instance()->PumpMessages();
        } while (quitRequested);
        WindowsApp::Destroy();
        os::SetWindowProcedure(nullptr);
        keyBoard.Clear();
        mouseState.Reset();
        quitRequested = false;
    }
};
} // namespace

TEST_F(WindowsAppTest, QuitMessageStopsThePumpAndLeavesLaterMessagesQueued)
{
    WindowsApp* app = WindowsApp::Instance();
    PostMessageA(nullptr, WM_KEYDOWN, 'A', 0);
    PostQuitMessage(3);
    PostMessageA(nullptr, WM_KEYDOWN, 'B', 0);
    // The code given to PostQuitMessage comes back as the pump's result. 'A' was queued before the
    // quit and is handled; 'B' waits for the next call.
    EXPECT_EQ(app->PumpMessages(), 3u);
    EXPECT_TRUE(quitRequested);
    EXPECT_EQ(keyBoard.currentKeys['A'], 1);
    EXPECT_EQ(keyBoard.currentKeys['B'], 0);

    quitRequested = false;
    EXPECT_EQ(app->PumpMessages(), static_cast<WPARAM>('B')) << "the wParam of the last message";
    EXPECT_EQ(keyBoard.currentKeys['B'], 1);
    EXPECT_FALSE(quitRequested);
}

TEST_F(WindowsAppTest, DestroyingTheWindowQuitsWithinTheSamePump)
{
    // WM_DESTROY is not a quit message itself; handling it has to ask for the quit, and the pump
    // must still notice that before it returns.
    PostMessageA(nullptr, WM_DESTROY, 0, 0);
    WindowsApp::Instance()->PumpMessages();
    EXPECT_TRUE(quitRequested);
}

TEST_F(WindowsAppTest, KeyMessagesWriteTheKeyTables)
{
    struct Case
    {
        const char* what;
        UINT message;
        WPARAM key;
        BYTE current, previous; // table entries afterwards
    };
    const Case cases[] = {
        {"key down", WM_KEYDOWN, 'W', 1, 0},
        {"key up marks the key as down at the last roll-over", WM_KEYUP, 'W', 0, 1},
        {"double click is not handled", WM_LBUTTONDBLCLK, 'W', 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        keyBoard.Clear();
        // The key goes down first so the release has something to end: down gives current 1 and
        // previous 0, up then gives 0 and 1.
        if (c.message == WM_KEYUP) WindowProcedure(nullptr, WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(WindowProcedure(nullptr, c.message, c.key, 0), 0);
        EXPECT_EQ(keyBoard.currentKeys[c.key], c.current);
        EXPECT_EQ(keyBoard.previousKeys[c.key], c.previous);
    }
}

TEST_F(WindowsAppTest, KeyCodesOutsideTheTablesAreIgnored)
{
    keyBoard.Clear();
    // 256 no longer fits in a byte, 70000 no longer fits in 16 bits, and the last is the largest
    // WPARAM, which reads as -1 when signed.
    for (const WPARAM key : {WPARAM{256}, WPARAM{70000}, ~WPARAM{0}})
    {
        WindowProcedure(nullptr, WM_KEYDOWN, key, 0);
        WindowProcedure(nullptr, WM_KEYUP, key, 0);
    }
    const KeyBoard untouched;
    // Whole tables are compared, so a code cut down to a byte would show too: 256 would land on
    // entry 0 and 70000 on entry 112.
    EXPECT_EQ(0, std::memcmp(&keyBoard.currentKeys, &untouched.currentKeys, sizeof untouched.currentKeys));
    EXPECT_EQ(0, std::memcmp(&keyBoard.previousKeys, &untouched.previousKeys, sizeof untouched.previousKeys));
}

TEST_F(WindowsAppTest, MouseMessagesReachTheMouseState)
{
    WindowsApp* app = WindowsApp::Instance();
    PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(120, 80));
    PostMessageA(nullptr, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(120, 80));
    // The wheel amount sits in the high word and must be read as signed, or -120 would arrive as
    // 65416.
    PostMessageA(nullptr, WM_MOUSEWHEEL, MAKEWPARAM(MK_RBUTTON, -WHEEL_DELTA), 0);
    app->PumpMessages();
    EXPECT_EQ(mouseState.x, 120.0f);
    EXPECT_EQ(mouseState.y, 80.0f);
    EXPECT_TRUE(mouseState.right.down);
    EXPECT_EQ(mouseState.wheelTotal, -WHEEL_DELTA);
    EXPECT_TRUE(mouseState.wheelDown);

    PostMessageA(nullptr, WM_RBUTTONUP, 0, MAKELPARAM(120, 80));
    PostMessageA(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 80));
    app->PumpMessages();
    EXPECT_FALSE(mouseState.right.down);
    EXPECT_TRUE(mouseState.left.down);
    PostMessageA(nullptr, WM_LBUTTONUP, 0, MAKELPARAM(120, 80));
    app->PumpMessages();
    EXPECT_FALSE(mouseState.left.down);
}
