#include "app/DebugKeys.h"
#include "graphics/GraphicsManager.h"
#include "input/KeyBoard.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
// The render-mode keys as the game binds them, for the length of a test.
struct GameKeys
{
    GameKeys() { SetDebugControls(&DebugKeyBindings()); }
    ~GameKeys() { SetDebugControls(nullptr); }
};

// Keys held: down now and at the last roll-over.
void Hold(std::initializer_list<int> keys)
{
    keyBoard.Clear();
    for (int key : keys)
        keyBoard.currentKeys[key] = keyBoard.previousKeys[key] = 1;
}
} // namespace

TEST(RenderMode, KeysAreTestedNumpadPlusThenOneToSixThenSeven)
{
    const GameKeys keys;
    struct Case
    {
        const char* what;
        std::initializer_list<int> held;
        int mode;
    };
    const Case cases[] = {
        {"1 and 7 together: 1 is tested first", {'1', '7'}, 0},
        {"numpad plus wins over every number", {'3', VK_ADD, '7'}, 6},
        {"7 alone", {'7'}, 7},
        {"6 selects mode 5", {'6'}, 5},
        {"lower number first", {'4', '2'}, 1},
        {"other keys change nothing", {'8', 'A'}, -1},
    };
    for (const Case& c : cases)
    {
        Hold(c.held);
        EXPECT_EQ(RenderModeFromControls(), c.mode) << c.what;
    }
    // Pressed this pass only: not held yet.
    keyBoard.Clear();
    keyBoard.currentKeys['2'] = 1;
    EXPECT_EQ(RenderModeFromControls(), -1);

    GraphicsManager& graphics = graphicsManager;
    graphics.renderMode = 3;
    keyBoard.Clear();
    graphics.UpdateRenderMode();
    EXPECT_EQ(graphics.renderMode, 3); // no key keeps the mode
    Hold({'7'});
    graphics.UpdateRenderMode();
    EXPECT_EQ(graphics.renderMode, 7);
    keyBoard.Clear();
    graphics.renderMode = 0;
}

TEST(RenderMode, LabelsOfTheDebugOverlay)
{
    EXPECT_STREQ(RenderModeLabel(0), "RenderMode : Scene view + shadow");
    EXPECT_STREQ(RenderModeLabel(6), "RenderMode : Shadow Map");
    EXPECT_STREQ(RenderModeLabel(7), "RenderMode : Final Scene Post Effect");
}
