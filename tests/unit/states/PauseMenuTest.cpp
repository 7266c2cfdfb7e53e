// The pause menu and its two screens over a stand-in level: the widgets made once and kept, the
// way back into play and out to the main menu, the how-to-play pages and the options.
#include "unit/core/IdleState.h"
#include "unit/graphics/MeshTestFolder.h"
#include "unit/platform/gfx/GfxTestContext.h"

#include "app/ComponentRegistry.h"
#include "audio/SoundSystem.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "graphics/MeshManager.h"
#include "graphics/Text.h"
#include "graphics/TextureManager.h"
#include "input/MouseState.h"
#include "objects/GameObjectManager.h"
#include "physics/CollisionManager.h"
#include "states/GSInGameMenu.h"
#include "states/GSPauseSubHTP.h"
#include "states/GSPauseSubOption.h"
#include "states/PauseMenuArt.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// One opaque colour for every picture: the tests depend on the pictures' sizes, not on what they
// show.
const unsigned char kPaper[4] = {240, 220, 180, 255};

// Pictures of known sizes under the menu's paths, on an 800 x 600 screen (art drawn for
// 1280 x 720, so widths scale by 0.625 and heights by 0.8333).
class PauseMenuTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Whatever an earlier test left behind (its widgets, its states) is not ours.
        GameStateManager::Destroy();
        UIManager::Destroy();
        // The volumes outlive a test and the options screen changes them, so TearDown puts these
        // values back.
        musicBefore = GetMusicVolume();
        effectsBefore = GetEffectsVolume();
        screenWidth = 800;
        screenHeight = 600;
        using namespace PauseArt;
        for (int page = 0; page < PageCount; ++page)
            Picture(PagePath(page), 1000, 600);
        Picture(Path(PausePicture), 640, 640);
        // Each sheet holds two hover frames side by side. One frame is 256 wide, which the 0.625
        // scale makes 160 on this screen, and 128 high, which becomes 106.7.
        for (const char* button : {ResumeButton, HowToPlayButton, OptionsButton, ExitButton, BackButton})
            Picture(Path(button), 512, 128);
        // Two frames again: 200 pixels each, 125 wide once scaled.
        Picture(Path(NextButton), 400, 173);
        Picture(Path(PrevButton), 400, 173);
        Picture(Path(OptionsPanel), 900, 600);
        Picture(Path(Slider), 400, 60);
        Picture(Path(Knob), 28, 60); // 7 % of the slider: at full volume it meets the track's end
        for (const char* button : {PlusButton, MinusButton, FullScreenButton})
            Picture(Path(button), 224, 122);
        device = gfxtest::MakeDevice(800, 600);
        // MakeDevice may give back nothing, and then no quad is made.
        if (device) MeshManager::Instance()->CreateQuad();
        RegisterUIComponents();
        UIManager::Instance()->Initialize();
        mouseState.Reset();

        states = GameStateManager::Instance();
        states->Initialize();
        states->RegisterState<IdleState>("GSMenu");
        states->RegisterState<IdleState>("GSLevel");
        states->RegisterState<GSInGameMenu>("GSInGameMenu");
        states->RegisterState<GSPauseSubHTP>("GSPauseSubHTP");
        states->RegisterState<GSPauseSubOption>("GSPauseSubOption");
        states->ChangeState("GSLevel", 0, false);
        // Carries out the change of state, so every test starts with GSLevel alone on the stack.
        Pass(0, 0, false);
        // The casts hold because these names were registered with exactly these types just above.
        // The manager owns the states, so the pointers are good only until TearDown destroys it.
        menu = static_cast<GSInGameMenu*>(states->FindState("GSInGameMenu"));
        howToPlay = static_cast<GSPauseSubHTP*>(states->FindState("GSPauseSubHTP"));
        options = static_cast<GSPauseSubOption*>(states->FindState("GSPauseSubOption"));
    }
    void TearDown() override
    {
        // The states go before UIManager because they keep pointers to its widgets.
        GameStateManager::Destroy();
        GameObjectManager::Destroy();
        CollisionManager::Destroy();
        // A plain global that no Destroy resets; a test that ends while paused would pass it on to
        // the next one.
        particlesPaused = false;
        UI::Destroy();
        UIManager::Destroy();
        UIComponentFactory::Destroy();
        Text::Destroy();
        TinyTimeManager::Destroy();
        TextureManager::Destroy();
        MeshManager::Destroy();
        // The device outlasts the mesh manager, whose quad was created while it was there.
        device.reset();
        mouseState.Reset();
        SetMusicVolume(musicBefore);
        SetEffectsVolume(effectsBefore);
    }

    // Backslashes in the menu's paths become forward slashes, so the folder parts are taken as
    // folders on every platform.
    void Picture(const std::string& path, int width, int height)
    {
        std::string slashed = path;
        for (char& c : slashed)
            if (c == '\\') c = '/';
        folder.WritePicture(slashed, width, height, kPaper);
    }

    // One pass of the main loop as far as the menus see it: the mouse, the widgets, the states.
    static void Pass(float x, float y, bool leftDown)
    {
        // The old button state must be kept before the new one is written, since a press is told
        // from a held button by comparing the two. The widgets run before the states, so a change
        // of state asked for by a click can be carried out in the same pass.
        mouseState.left.wasDown = mouseState.left.down;
        mouseState.left.down = leftDown;
        mouseState.x = x;
        mouseState.y = y;
        UIManager::Instance()->Update();
        GameStateManager::Instance()->Update();
    }
    // A press and release at the widget's centre; what the press asked for has happened after.
    static void Click(const UIComponent* widget)
    {
        // A failed ASSERT leaves only this function: the test that called Click carries on with
        // its next line.
        ASSERT_NE(widget, nullptr);
        Pass(widget->x, widget->y, true);
        Pass(widget->x, widget->y, false);
    }
    // What the level does on Escape.
    void Pause()
    {
        // The level here is an IdleState and sets nothing itself, so the three flags are set by
        // hand. Clearing them again is up to the pause menu.
        GameObjectManager::Instance()->paused = true;
        CollisionManager::Instance()->paused = true;
        particlesPaused = true;
        states->PushState("GSInGameMenu", 0);
        // The corner of the screen is clear of the buttons, so the menu opens with none of them
        // hovered or pressed.
        Pass(0, 0, false);
    }
    // The order is fixed, so the lists of two visits can be compared pointer by pointer.
    std::vector<UIComponent*> PauseWidgets() const
    {
        return {menu->pausePicture, menu->resumeButton, menu->howToPlayButton, menu->optionsButton,
                menu->exitButton};
    }
    static int Visible(const std::vector<UIComponent*>& widgets)
    {
        int count = 0;
        for (const UIComponent* widget : widgets)
            count += widget->visible ? 1 : 0;
        return count;
    }
    void ExpectPausedFlags(bool paused) const
    {
        EXPECT_EQ(GameObjectManager::Instance()->paused, paused);
        EXPECT_EQ(CollisionManager::Instance()->paused, paused);
        EXPECT_EQ(particlesPaused, paused);
    }
    // The page shown, or -1 when none or more than one is.
    int ShownPage() const
    {
        int shown = -1;
        // With pages 2 and 5 both visible, shown goes from -1 to 2 and then to -2, where any
        // further visible page keeps it; the result is -1.
        for (int page = 0; page < static_cast<int>(howToPlay->pages.size()); ++page)
            if (howToPlay->pages[page]->visible) shown = shown == -1 ? page : -2;
        return shown < 0 ? -1 : shown;
    }

    float musicBefore = 1.0f, effectsBefore = 1.0f;
    MeshTestFolder folder{"pause_menu"};
    std::unique_ptr<gfx::Device> device;
    GameStateManager* states = nullptr;
    GSInGameMenu* menu = nullptr;
    GSPauseSubHTP* howToPlay = nullptr;
    GSPauseSubOption* options = nullptr;
};
} // namespace

TEST_F(PauseMenuTest, ResumeGoesBackToPlayAndTheNextPauseShowsTheSameFiveWidgets)
{
    Pause();
    EXPECT_EQ(states->Stack(), (std::vector<std::string>{"GSLevel", "GSInGameMenu"}));
    const std::vector<UIComponent*> first = PauseWidgets();
    // The count after the first pause. Finding the same number and the same pointers after the
    // second shows that the widgets were shown again and not made anew.
    const size_t made = UIManager::Instance()->allWidgets.size();
    EXPECT_EQ(made, 5u);
    EXPECT_EQ(Visible(first), 5);
    // The tag covers four of the five widgets.
    EXPECT_EQ(UIManager::Instance()->FindTagList("554PauseButton")->size(), 4u);

    Click(menu->resumeButton);
    EXPECT_EQ(states->Stack(), std::vector<std::string>{"GSLevel"});
    ExpectPausedFlags(false);
    EXPECT_EQ(Visible(first), 0);

    Pause();
    EXPECT_EQ(PauseWidgets(), first);
    EXPECT_EQ(UIManager::Instance()->allWidgets.size(), made);
    EXPECT_EQ(Visible(first), 5);
    ExpectPausedFlags(true);
}

// Exit must replace the whole stack: with the level or the pause menu left under GSMenu, the
// comparison fails.
TEST_F(PauseMenuTest, ExitPutsTheMainMenuInTheLevelsPlaceWithTheFlagsClearedAndTheWidgetsHidden)
{
    Pause();
    Click(menu->exitButton);
    EXPECT_EQ(states->Stack(), std::vector<std::string>{"GSMenu"});
    ExpectPausedFlags(false);
    EXPECT_EQ(Visible(PauseWidgets()), 0);
}

TEST_F(PauseMenuTest, PauseButtonsStandInAColumnAndPlayTheirHoverFramesForwardAndBack)
{
    Pause();
    // Centres as shares of the screen height. On 600 pixels they are 222, 315, 408 and 501, which
    // is 93 apart.
    const float rows[] = {0.37f, 0.525f, 0.68f, 0.835f};
    const UIButton* buttons[] = {menu->resumeButton, menu->howToPlayButton, menu->optionsButton,
                                 menu->exitButton};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(buttons[i]->x, 400.0f);
        EXPECT_FLOAT_EQ(buttons[i]->y, rows[i] * 600.0f);
        EXPECT_FLOAT_EQ(buttons[i]->width, 160.0f); // one 256-pixel frame of the 1280 screen
    }
    // The picture is 640 wide and has no frames: 640 * 0.625 = 400.
    EXPECT_FLOAT_EQ(menu->pausePicture->width, 400.0f);

    UIButton* resume = menu->resumeButton;
    // Two passes over the button, one more than it takes to reach the second frame, so running
    // past the end of the sheet would show. A single pass away from it then brings back the first.
    Pass(resume->x, resume->y, false);
    Pass(resume->x, resume->y, false);
    EXPECT_EQ(resume->quad->frameColumn, 1); // the sheet has two frames: it stops at the last
    Pass(0, 0, false);
    EXPECT_EQ(resume->quad->frameColumn, 0);
}

TEST_F(PauseMenuTest, HowToPlaySitsItsButtonsAgainstThePageAndKeepsThePageBetweenVisits)
{
    Pause();
    Click(menu->howToPlayButton);
    ASSERT_EQ(states->CurrentState(), "GSPauseSubHTP");
    EXPECT_EQ(Visible(PauseWidgets()), 0);
    // The page is 625 x 500 on this screen, the arrows 125 wide, back 106.7 high.
    EXPECT_FLOAT_EQ(howToPlay->nextButton->x, 650.0f);
    // The page is centred on 400 and spans 87.5 to 712.5. Half an arrow, 62.5, inside each edge
    // gives 150 and 650. The back button shares the next arrow's x.
    EXPECT_FLOAT_EQ(howToPlay->prevButton->x, 150.0f);
    EXPECT_FLOAT_EQ(howToPlay->nextButton->y, 300.0f);
    EXPECT_FLOAT_EQ(howToPlay->backButton->x, 650.0f);
    // The page's lower edge is at 300 + 250 = 550; half the button's height above it is about
    // 496.7.
    EXPECT_NEAR(howToPlay->backButton->y, 550.0f - 128.0f / 720.0f * 600.0f / 2.0f, 1e-3);

    EXPECT_EQ(ShownPage(), 0);
    EXPECT_FALSE(howToPlay->prevButton->visible);
    EXPECT_TRUE(howToPlay->nextButton->visible);
    Click(howToPlay->nextButton);
    Click(howToPlay->nextButton);
    EXPECT_EQ(ShownPage(), 2);

    Click(howToPlay->backButton);
    EXPECT_EQ(states->CurrentState(), "GSInGameMenu");
    // Leaving hides every page, but the number of the page is kept, and the next visit opens on
    // page 2 again.
    EXPECT_EQ(ShownPage(), -1);
    EXPECT_FALSE(howToPlay->backButton->visible);
    EXPECT_EQ(Visible(PauseWidgets()), 5);

    Click(menu->howToPlayButton);
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_TRUE(howToPlay->prevButton->visible);
    EXPECT_TRUE(howToPlay->nextButton->visible);
    // Counted on the second visit: widgets made again on entering would have raised the number.
    EXPECT_EQ(UIManager::Instance()->FindTagList("PauseSubHTPDisplay")->size(), 8u);

    // Starts from page 2, so five clicks reach page 7, the last one; the loop variable names the
    // page each click leads to.
    for (int page = 3; page <= 7; ++page)
        Click(howToPlay->nextButton);
    EXPECT_EQ(ShownPage(), 7);
    EXPECT_FALSE(howToPlay->nextButton->visible);
    Click(howToPlay->nextButton); // hidden: nothing happens
    EXPECT_EQ(howToPlay->page, 7);

    // Seven clicks back from page 7 to page 0, where the previous arrow is hidden again.
    for (int page = 6; page >= 0; --page)
        Click(howToPlay->prevButton);
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_FALSE(howToPlay->prevButton->visible);
    EXPECT_TRUE(howToPlay->nextButton->visible);
}

TEST_F(PauseMenuTest, EffectsPlusStopsAtOneWithTheKnobAtTheRightEndOfItsTrack)
{
    // Effects start two steps of 0.1 below the top, so the third click has to be held at 1. Music
    // starts at the bottom to try the other limit.
    SetEffectsVolume(0.8f);
    SetMusicVolume(0.0f);
    Pause();
    Click(menu->optionsButton);
    ASSERT_EQ(states->CurrentState(), "GSPauseSubOption");
    EXPECT_EQ(Visible(PauseWidgets()), 0);

    // References, not copies: the knob's position read after the clicks is the moved one.
    const UIDisplay& slider = *options->effectsSlider;
    const UIDisplay& knob = *options->effectsKnob;
    // The slider is 250 wide with its centre at 456.25, and 0.4825 * 250 = 120.625, so the track
    // runs from 335.625 to 576.875. The knob's edges meet these ends, not its centre.
    const float trackLeft = slider.x - 0.4825f * slider.width, trackRight = slider.x + 0.4825f * slider.width;
    EXPECT_NEAR(options->musicKnob->x - options->musicKnob->width / 2.0f, trackLeft, 1e-3) << "music at 0";
    const float knobY = knob.y;

    const float expected[] = {0.9f, 1.0f, 1.0f};
    for (const float volume : expected)
    {
        Click(options->effectsPlusButton);
        // Repeated steps of 0.1 do not add up exactly in floating point, hence the tolerance.
        EXPECT_NEAR(GetEffectsVolume(), volume, 1e-5);
    }
    EXPECT_NEAR(knob.x + knob.width / 2.0f, trackRight, 1e-3);
    // Compared exactly, because a change of volume must move the knob sideways only.
    EXPECT_EQ(knob.y, knobY);

    Click(options->musicMinusButton); // at 0 already
    // Exact, since a volume held at the limit is 0 itself and not a rounded sum.
    EXPECT_EQ(GetMusicVolume(), 0.0f);
    Click(options->musicPlusButton);
    EXPECT_NEAR(GetMusicVolume(), 0.1f, 1e-6);
    // The track is 0.965 of the slider's width and the knob 0.07, which leaves 0.895 for the knob
    // to travel. A tenth of the volume is a tenth of that, 0.0895 * 250 = 22.375 pixels.
    EXPECT_NEAR(options->musicKnob->x, trackLeft + options->musicKnob->width / 2.0f + 0.0895f * slider.width,
                1e-3);
}

TEST_F(PauseMenuTest, OptionsLayTheirControlsOnThePanelAndBackShowsThePauseMenuAgain)
{
    Pause();
    Click(menu->optionsButton);
    // The panel is 562.5 x 500 on this screen, the slider 250 x 50.
    struct Case
    {
        const char* name;
        const UIComponent* widget;
        float x, y;
    };
    // Offsets are shares of the panel's size from its centre at (400, 300). The music slider is at
    // x = 400 + 56.25 = 456.25 and y = 300 - 60 = 240, and its knob 0.12 of the slider's height
    // above that, at 234. A knob's x depends on the volume, so it is compared with itself and only
    // its y is tested here. The back button sits in the lower right corner: 681.25 - 80 = 601.25
    // across, 550 - 53.3 = 496.7 down.
    const Case cases[] = {
        {"music +", options->musicPlusButton, 400 + 0.385f * 562.5f, 300 - 0.15f * 500},
        {"music -", options->musicMinusButton, 400 - 0.185f * 562.5f, 300 - 0.15f * 500},
        {"music slider", options->musicSlider, 400 + 0.1f * 562.5f, 300 - 0.12f * 500},
        {"music knob", options->musicKnob, options->musicKnob->x, 300 - 0.12f * 500 - 0.12f * 50},
        {"effects +", options->effectsPlusButton, 400 + 0.385f * 562.5f, 300 + 0.1f * 500},
        {"effects -", options->effectsMinusButton, 400 - 0.185f * 562.5f, 300 + 0.1f * 500},
        {"effects slider", options->effectsSlider, 400 + 0.1f * 562.5f, 300 + 0.12f * 500},
        {"effects knob", options->effectsKnob, options->effectsKnob->x, 300 + 0.12f * 500 - 0.12f * 50},
        {"full screen", options->fullScreenButton, 400 - 0.08f * 562.5f, 300 + 0.32f * 500},
        {"back", options->backButton, 400 + 562.5f / 2 - 80, 300 + 250 - 128.0f / 720 * 600 / 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.widget->x, c.x, 1e-3) << c.name;
        EXPECT_NEAR(c.widget->y, c.y, 1e-3) << c.name;
        EXPECT_TRUE(c.widget->visible) << c.name;
        // Drawn over the panel: not below it, and made after it.
        EXPECT_GE(c.widget->z, options->panel->z) << c.name;
    }
    // The three tags together account for the screen's eleven widgets: a button pair, slider and
    // knob for each volume, and the three others.
    EXPECT_EQ(UIManager::Instance()->FindTagList("PauseSubOptionBgm")->size(), 4u);
    EXPECT_EQ(UIManager::Instance()->FindTagList("PauseSubOptionSfx")->size(), 4u);
    EXPECT_EQ(UIManager::Instance()->FindTagList("PauseSubOptionDisplay")->size(), 3u);

    Click(options->backButton);
    EXPECT_EQ(states->CurrentState(), "GSInGameMenu");
    EXPECT_FALSE(options->panel->visible);
    EXPECT_FALSE(options->backButton->visible);
    EXPECT_EQ(Visible(PauseWidgets()), 5);
    ExpectPausedFlags(true);
}

TEST_F(PauseMenuTest, APauseButtonWhosePictureIsMissingCannotBeHit)
{
    // The picture has to go before the first pause, because that is when the menu makes its
    // widgets.
    std::filesystem::remove(
        std::string("Art Assets/Textures/GOLD GUI ASSETS HERE/Pause/QLW_MainMenu_ExitBtn.PNG"));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Pause();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // Without a picture the button has no width, so even a click at its very centre misses and the
    // stack stays as it was.
    EXPECT_EQ(menu->exitButton->width, 0.0f);
    Click(menu->exitButton);
    EXPECT_EQ(states->Stack(), (std::vector<std::string>{"GSLevel", "GSInGameMenu"}));
}
