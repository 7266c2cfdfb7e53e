// The controls both menus' options share: volume steps that stop at the ends, knobs that follow
// the volume along their track, and buttons whose picture is missing.
#include "unit/graphics/MeshTestFolder.h"

#include "app/ComponentRegistry.h"
#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "input/MouseState.h"
#include "ui/MenuControls.h"
#include "ui/UIButton.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test an empty widget manager, an 800 x 600 screen and two small pictures on disk. The
// volumes are global, so they are saved before a test and put back after it, and a test may set
// them freely.
class MenuControlsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        UIManager::Destroy();
        musicBefore = GetMusicVolume();
        effectsBefore = GetEffectsVolume();
        screenWidth = 800;
        screenHeight = 600;
        const unsigned char paper[4] = {240, 220, 180, 255};
        // 224 is twice the 112 that the tests pass to FrameButton, so one frame is half of this
        // sheet.
        folder.WritePicture("plus.png", 224, 122, paper);
        folder.WritePicture("knob.png", 28, 60, paper);
        RegisterUIComponents();
        mouseState.Reset();
    }
    void TearDown() override
    {
        UIManager::Destroy();
        UIComponentFactory::Destroy();
        TinyTimeManager::Destroy();
        mouseState.Reset();
        SetMusicVolume(musicBefore);
        SetEffectsVolume(effectsBefore);
    }
    // The button clicked for one pass of the widgets.
    static void Click(UIButton* button)
    {
        // A widget's x and y are its middle, so this point lies inside the hit rectangle of a
        // button that has a size.
        mouseState.x = button->x;
        mouseState.y = button->y;
        // Up before and down now makes a fresh press. Both are set by hand, so two calls in a row
        // are two clicks, not one press held.
        mouseState.left.wasDown = false;
        mouseState.left.down = true;
        UIManager::Instance()->Update();
    }
    float musicBefore = 1.0f, effectsBefore = 1.0f;
    MeshTestFolder folder{"menu_controls"};
};
} // namespace

TEST_F(MenuControlsTest, VolumeButtonsStepByATenthStopAtTheEndsAndMoveTheKnob)
{
    UIManager* ui = UIManager::Instance();
    UIButton* plus = ui->CreateButton("Options", D3DXVECTOR3(600, 300, 5), "plus.png");
    UIButton* minus = ui->CreateButton("Options", D3DXVECTOR3(200, 300, 5), "plus.png");
    UIDisplay* knob = ui->CreateDisplay("Options", D3DXVECTOR3(0, 264, 1), "knob.png");
    for (UIButton* button : {plus, minus})
    {
        FrameButton(*button, 112, 122);
        button->Rescale(false);
    }
    // The main menu's music track: 0.4 W at silence, 0.35 W further at full volume.
    const VolumeControl music{VolumeChannel::Music, plus, minus, knob, {0.4f * 800, 0.35f * 800}};
    struct Case
    {
        float from;
        UIButton* button;
        float to;
    };
    // A step is 0.1: 0.5 goes to 0.6, while 0.05 would reach -0.05 and 0.95 would reach 1.05, so
    // they stop at 0 and 1.
    for (const Case c : {Case{0.05f, minus, 0.0f}, Case{0.0f, minus, 0.0f}, Case{0.95f, plus, 1.0f},
                         Case{1.0f, plus, 1.0f}, Case{0.5f, plus, 0.6f}})
    {
        SetMusicVolume(c.from);
        Click(c.button);
        // Must follow Click, whose widget update decides which button counts as clicked.
        music.HandleClicks();
        EXPECT_NEAR(GetMusicVolume(), c.to, 1e-5) << "from " << c.from;
        // 320 is 0.4 x 800 and 280 is 0.35 x 800, so a volume of 0.6 puts the knob at 320 + 168 =
        // 488.
        EXPECT_NEAR(knob->x, 320.0f + 280.0f * c.to, 1e-3) << "from " << c.from;
        EXPECT_EQ(knob->y, 264.0f);
    }
    EXPECT_EQ(GetEffectsVolume(), effectsBefore) << "the music buttons leave the effects alone";
}

TEST_F(MenuControlsTest, ASlidersKnobRunsFromHalfAKnobInsideItsLeftEndToItsRightEnd)
{
    // A 400-wide slider with a 28-wide knob: the track is 386 wide, centred on the slider.
    const KnobTrack track = SliderTrack(500.0f, 400.0f, 28.0f);
    // The track starts at 500 - 193 = 307, and the knob's middle sits half a knob further in, at
    // 321.
    EXPECT_FLOAT_EQ(track.KnobX(0.0f), 500.0f - 193.0f + 14.0f);
    // At full volume the knob's right edge, not its middle, meets the track's end at 693.
    EXPECT_FLOAT_EQ(track.KnobX(1.0f) + 14.0f, 500.0f + 193.0f);
}

TEST_F(MenuControlsTest, AButtonWhosePictureIsMissingStaysTooSmallToHit)
{
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    UIButton* button =
        UIManager::Instance()->CreateButton("Options", D3DXVECTOR3(400, 300, 5), "missing.png");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // Framing and rescaling would give a loaded picture its size; here the width has to stay 0.
    FrameButton(*button, 112, 122);
    button->Rescale(false);
    EXPECT_EQ(button->width, 0.0f);
    Click(button);
    EXPECT_FALSE(button->clicked);
}
