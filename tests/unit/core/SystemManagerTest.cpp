/*
 * Takes SystemManager through start-up, update passes and shutdown, and checks what it does to the
 * debug flag and the global keyboard, mouse and pad states. The fixture starts it headless with
 * its console output captured and puts the globals back afterwards. Pass updates first and pumps
 * messages second, so a key message changes the tables after that pass's update, and the next
 * update is the first to see it.
 */
#include "app/SystemManager.h"
#include "app/DebugKeys.h"
#include "core/ConsoleManager.h"
#include "core/FrameRateController.h"
#include "core/Globals.h"
#include "core/WindowsApp.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ScreenSprite.h"
#include "ui/MouseCursor.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "input/PadState.h"
#include "input/WindowProcedure.h"
#include "platform/os/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class SystemManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Headless: the sound bank takes the no-sound output instead of looking for a device.
        saved = os::Config();
        // The copy is changed and saved stays as it was, because TearDown configures the platform
        // from it again.
        os::PlatformConfig config = saved;
        config.headless = true;
        os::Configure(config);
        os::SetWindowProcedure(WindowProcedure);
        SetDebugControls(&DebugKeyBindings());
        // The debug flag and the Tab entry are set on purpose before Initialize; the first test
        // could not see them being cleared if they began at 0.
        debugMode = true;
        keyBoard.currentKeys[VK_TAB] = 1;
        ::testing::internal::CaptureStdout();
        SystemManager::Instance()->Initialize();
        output = ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        SystemManager::Instance()->Free();
        SystemManager::Destroy();
        graphicsManager.Release(); // the device its start-up made: the next test starts without one
        mouseCursor.sprite.reset(); // placed by the update, its picture gone with the textures
        FrameRateController::Destroy();
        ConsoleManager::Destroy();
        keyBoard.Clear();
        mouseState.Reset();
        padState = PadState();
        debugMode = false;
        os::SetWindowProcedure(nullptr);
        SetDebugControls(nullptr);
        os::Configure(saved);
    }
    std::string output;
    os::PlatformConfig saved;
};

using Messages = std::vector<std::pair<UINT, int>>;

// One main-loop pass as far as input goes: the system update, then the pump.
void Pass(const Messages& messages)
{
    SystemManager::Instance()->Update();
    // Posted without a window, the messages wait in the queue until the pump below hands them to
    // the procedure set in SetUp.
    for (const auto& [message, key] : messages)
        PostMessageA(nullptr, message, static_cast<WPARAM>(key), 0);
    WindowsApp::Instance()->PumpMessages();
}
} // namespace

TEST_F(SystemManagerTest, InitializeClearsTheKeyTablesAndStartsTheFrameClock)
{
    // The frame clock, the graphics start-up (its lines depend on whether a window exists), the
    // sound bank.
    EXPECT_EQ(output.rfind("FrameRateController::Initialize()\n"
                           "System : GraphicsManager : Initializing Direct3D\n",
                           0),
              0u)
        << output;
    const std::string sound = "FMOD system creation ok!\nFMOD system initialization ok!\n";
    // The min keeps the start offset from wrapping below zero when the output is shorter than the
    // expected ending; the comparison then fails instead of substr throwing.
    EXPECT_EQ(output.substr(output.size() - std::min(output.size(), sound.size())), sound);
    EXPECT_FALSE(debugMode);
    EXPECT_EQ(keyBoard.currentKeys[VK_TAB], 0);
    EXPECT_TRUE(FrameRateController::Exists());
    EXPECT_TRUE(ConsoleManager::Exists());
}

TEST_F(SystemManagerTest, TabTogglesDebugModeAtTheStartOfThePassAfterItsPress)
{
    const std::pair<UINT, int> down{WM_KEYDOWN, VK_TAB}, up{WM_KEYUP, VK_TAB};
    struct Step
    {
        const char* what;
        Messages pump; // messages of this pass
        bool debugAfterNextUpdate;
    };
    const Step steps[] = {
        {"pressed", {down}, true},
        {"held: no second toggle", {}, true},
        {"released", {up}, true},
        {"pressed and released within one pass never reads as pressed", {down, up}, true},
        {"pressed again restores it", {down}, false},
        {"released", {up}, false},
        {"another key does nothing", {{WM_KEYDOWN, 'A'}}, false},
    };
    Pass({});
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // The step's messages arrive after this pass's update, so the empty pass that follows
        // supplies the update that reacts. For "pressed", Tab goes down in the first pass and the
        // second one's update turns debugMode on.
        Pass(step.pump);
        Pass({});
        EXPECT_EQ(debugMode, step.debugAfterNextUpdate);
    }
}

TEST_F(SystemManagerTest, KeyPressedDuringAPassReadsAsPressedInThatPassAndHeldInTheNext)
{
    Pass({{WM_KEYDOWN, 'A'}});
    EXPECT_TRUE(keyBoard.Pressed('A'));
    Pass({});
    EXPECT_TRUE(keyBoard.Held('A'));
    Pass({{WM_KEYUP, 'A'}});
    EXPECT_FALSE(keyBoard.Held('A'));
    // A release leaves the current entry 0 but the previous one 1, so Up has to wait for the next
    // update's roll-over.
    EXPECT_FALSE(keyBoard.Up('A')) << "released this pass: neither held nor up";
    Pass({});
    EXPECT_TRUE(keyBoard.Up('A'));
}

TEST_F(SystemManagerTest, UpdateRollsTheMouseAndThePadOverToo)
{
    Pass({{WM_LBUTTONDOWN, static_cast<int>(MK_LBUTTON)}});
    EXPECT_TRUE(mouseState.left.Pressed());
    // Written straight into the state, with no pad read; the next update has to carry it into
    // previous.
    padState.current.Gamepad.wButtons = XINPUT_GAMEPAD_B;
    Pass({});
    EXPECT_TRUE(mouseState.left.Held());
    EXPECT_EQ(mouseState.left.word & kMousePressed, kMousePressed);
    EXPECT_EQ(padState.previous.Gamepad.wButtons, XINPUT_GAMEPAD_B);
}
