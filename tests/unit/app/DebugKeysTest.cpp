#include "app/DebugKeys.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "platform/os/Win32.h"

#include <gtest/gtest.h>

#include <set>

// One row per binding, in key order, and every control has a key: a control nobody can reach,
// or a binding hidden among the rows, would go unnoticed.
TEST(DebugKeys, EveryControlHasAKeyAndTheRowsGoByKey)
{
    std::set<DebugControl> bound;
    int previousKey = -1;
    for (const DebugKey& binding : DebugKeys())
    {
        EXPECT_GE(binding.key, previousKey) << binding.meaning;
        previousKey = binding.key;
        EXPECT_TRUE(bound.insert(binding.control).second) << "bound twice: " << binding.meaning;
    }
    EXPECT_EQ(bound.size(), static_cast<size_t>(DebugControl::Count));
    // J moves the debug camera and the spot light at once; L strafes the camera right and, in
    // level play, opens the level selection too. The world builder's left click, I, U and Y
    // share their keys with the free-look camera and the spot light.
    EXPECT_EQ(KeysBoundTwice(), (std::vector<int>{VK_LBUTTON, 'I', 'J', 'L', 'U', 'Y'}));
}

TEST(DebugKeys, ControlsFollowTheKeysAndTheMouseAtTheMomentOfAsking)
{
    SetDebugControls(&DebugKeyBindings());
    const IDebugControls& controls = DebugControls();
    keyBoard.Clear();
    keyBoard.currentKeys['J'] = keyBoard.previousKeys['J'] = 1;
    keyBoard.currentKeys[VK_F2] = 1; // pressed this pass
    keyBoard.currentKeys['L'] = 1;   // pressed, not held yet
    EXPECT_TRUE(controls.On(DebugControl::CameraLeft));
    EXPECT_TRUE(controls.On(DebugControl::LightBack));
    EXPECT_TRUE(controls.On(DebugControl::CameraFreeLook));
    EXPECT_TRUE(controls.On(DebugControl::LevelSelection));
    EXPECT_FALSE(controls.On(DebugControl::CameraRight));
    EXPECT_FALSE(controls.On(DebugControl::CameraLook));
    mouseState.left.down = mouseState.left.wasDown = true;
    mouseState.x = 12.0f;
    mouseState.y = 34.0f;
    float x = 0.0f, y = 0.0f;
    controls.Cursor(x, y);
    EXPECT_TRUE(controls.On(DebugControl::CameraLook));
    EXPECT_EQ(x, 12.0f);
    EXPECT_EQ(y, 34.0f);

    SetDebugControls(nullptr);
    EXPECT_FALSE(DebugControls().On(DebugControl::CameraLeft)) << "without bindings every control is off";
    keyBoard.Clear();
    mouseState.Reset();
}
