// The menu's behaviour over its real widgets (the game folder's pictures), a frame at a time.
#include "unit/platform/gfx/GfxTestContext.h"

#include "app/ComponentRegistry.h"
#include "audio/SoundSystem.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "gameplay/MainMenu.h"
#include "graphics/MeshManager.h"
#include "graphics/TextureManager.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "ui/MainMenuWidgets.h"
#include "ui/UIButton.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Gives every test freshly built menu widgets and known globals (screen size, volumes, input).
// Tests then drive MainMenu::Update themselves, one call per frame, and read the screen number and
// the widgets.
class MainMenuTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        // The pictures are found relative to the game folder; TearDown goes back to the folder
        // saved above.
        std::filesystem::current_path(QW_GAME_DIR);
        screenWidth = 800;
        screenHeight = 600;
        device = gfxtest::MakeDevice(800, 600);
        if (device) MeshManager::Instance()->CreateQuad();
        // TearDown destroys the widget factory and its registrations with it, so they are made
        // again for each test, before any widget is created.
        RegisterUIComponents();
        UIManager::Destroy(); // only the menu's widgets, whatever ran before
        UIManager::Instance()->Initialize();
        mouseState.Reset();
        keyBoard.Clear();
        // Empty pointers together with the pending flag let CreateMainMenuWidgets build the whole
        // set; a repeated call within a test adds none.
        menuWidgets = {};
        widgetsPending = true;
        SetMusicVolume(0.8f);
        SetEffectsVolume(0.8f);
        ::testing::internal::CaptureStdout();
        CreateMainMenuWidgets();
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        // The pointers are dropped first, as the widgets they name go with the UI manager below.
        menuWidgets = {};
        widgetsPending = true;
        GameStateManager::Destroy();
        UIManager::Destroy();
        UIComponentFactory::Destroy();
        TinyTimeManager::Destroy();
        TextureManager::Destroy();
        MeshManager::Destroy();
        // Released after the texture and mesh managers, whose contents were made on this device.
        device.reset();
        // The volumes are global and would otherwise reach later tests in the same process.
        SetMusicVolume(0.8f);
        SetEffectsVolume(0.8f);
        std::filesystem::current_path(previous);
    }

    // A menu entered from the state, started on a screen.
    static void Start(MainMenu& menu, const std::string& from, int screen = -1)
    {
        // Must come before Initialize, which uses the previous state to choose where the menu
        // begins: from "GSLevel" it is already on the main screen when Initialize returns.
        menu.SetPreviousState(from);
        ::testing::internal::CaptureStdout();
        menu.Initialize();
        ::testing::internal::GetCapturedStdout();
        // Overrides the screen that Initialize chose; the default of -1 keeps that choice.
        if (screen >= 0) menu.screen = screen;
    }
    // One frame in which the button reports a click, as the widget manager would have set it.
    static void ClickIn(MainMenu& menu, UIButton* button)
    {
        // The flags are set directly, so a click arrives even on a button the current screen does
        // not show. They are cleared after the one Update, or the next frame would see the same
        // click again.
        button->hovered = button->clicked = true;
        menu.Update();
        button->hovered = button->clicked = false;
    }

    std::filesystem::path previous;
    std::unique_ptr<gfx::Device> device;
};

TEST_F(MainMenuTest, ComingBackAfterTheFirstVisitShowsTheTitleOrFromALevelTheMainScreen)
{
    const size_t widgets = UIManager::Instance()->allWidgets.size();
    EXPECT_EQ(widgets, 37u);
    {
        MainMenu first;
        Start(first, "");
        first.Update();
        EXPECT_EQ(first.screen, MainMenu::LogoSplash);
        // Freeing the menu leaves its widgets with the UI manager, which is why the next visit
        // finds the same number of them.
        first.Free(); // the menu is left
    }

    CreateMainMenuWidgets(); // the next visit
    EXPECT_EQ(UIManager::Instance()->allWidgets.size(), widgets) << "no widget is made twice";
    MainMenu fromLevelClear;
    Start(fromLevelClear, "GSLevelClear");
    // Changing the screen and showing it are separate steps: this Update moves on to the title,
    // and the next runs the title's own step, after which its widgets are checked.
    fromLevelClear.Update(); // past the splashes
    EXPECT_EQ(fromLevelClear.screen, MainMenu::Title);
    fromLevelClear.Update(); // the title shows, waiting for a key
    EXPECT_EQ(fromLevelClear.screen, MainMenu::Title);
    EXPECT_TRUE(menuWidgets.background->visible);
    EXPECT_TRUE(menuWidgets.pressText->visible);
    EXPECT_FALSE(menuWidgets.logo->visible);

    SetMusicVolume(0.3f); // changed in the pause menu meanwhile
    MainMenu fromLevel;
    Start(fromLevel, "GSLevel");
    // 0.4 x 800 = 320 is the knob's left end and 0.35 x 800 = 280 its travel, so a volume of 0.3
    // puts it at 404. No Update has run yet, so Initialize itself must read the current volume.
    EXPECT_FLOAT_EQ(menuWidgets.musicKnob->x, 0.4f * 800.0f + 0.35f * 800.0f * 0.3f);
    EXPECT_EQ(fromLevel.screen, MainMenu::MainScreen);
    fromLevel.Update();
    EXPECT_TRUE(menuWidgets.newGame->visible);
    EXPECT_FALSE(menuWidgets.pressText->visible);
}

TEST_F(MainMenuTest, HowToPlayOpensOnlyFromTheMainScreen)
{
    // screen before the click -> screen after it
    const std::pair<int, int> cases[] = {{MainMenu::MainScreen, MainMenu::HowToPlayKeys},
                                         {MainMenu::Options, MainMenu::Options},
                                         {MainMenu::CreditsFirst + 1, MainMenu::CreditsFirst + 1},
                                         {MainMenu::QuitConfirmation, MainMenu::QuitConfirmation},
                                         {MainMenu::HowToPlayFirst + 2, MainMenu::HowToPlayFirst + 2},
                                         {MainMenu::Title, MainMenu::Title}};
    // The click is forced in on each screen, and only the main screen may act on it; the others
    // must stay where they are even though the button reports a click.
    for (const auto& [before, after] : cases)
    {
        MainMenu menu;
        Start(menu, "GSLevelClear", before);
        ClickIn(menu, menuWidgets.howToPlay);
        EXPECT_EQ(menu.screen, after) << "from screen " << before;
    }
}

TEST_F(MainMenuTest, VolumeButtonsClampTheVolumeAndMoveTheirKnob)
{
    struct Case
    {
        bool music;
        bool plus;
        float before, after;
    };
    // a knob sits at 0.4 W + 0.35 W x its volume
    const Case cases[] = {{true, false, 0.05f, 0.0f}, {true, true, 0.95f, 1.0f}, {false, false, 0.5f, 0.4f},
                          {false, true, 0.0f, 0.1f}, {true, false, 0.0f, 0.0f}};
    // One press changes the volume by 0.1 within 0 to 1. From 0.05 down would be -0.05 and becomes
    // 0, with the knob at 320; from 0.95 up would be 1.05 and becomes 1, with the knob at 600; 0.5
    // down to 0.4 puts it at 432.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.music ? "music " : "effects ") + (c.plus ? "+ from " : "- from ") +
                     std::to_string(c.before));
        // Set before the menu starts, so that the button works from this volume and the knob
        // begins in its matching place.
        c.music ? SetMusicVolume(c.before) : SetEffectsVolume(c.before);
        MainMenu menu;
        Start(menu, "GSLevelClear", MainMenu::Options);
        UIButton* button = c.music ? (c.plus ? menuWidgets.musicPlus : menuWidgets.musicMinus)
                                   : (c.plus ? menuWidgets.effectsPlus : menuWidgets.effectsMinus);
        UIDisplay* knob = c.music ? menuWidgets.musicKnob : menuWidgets.effectsKnob;
        // Kept to show that the knob slides sideways only.
        const float y = knob->y;
        ClickIn(menu, button);
        const float volume = c.music ? GetMusicVolume() : GetEffectsVolume();
        EXPECT_NEAR(volume, c.after, 1e-5f);
        EXPECT_NEAR(knob->x, 0.4f * 800.0f + 0.35f * 800.0f * c.after, 1e-3f);
        EXPECT_EQ(knob->y, y);
    }
    EXPECT_EQ(GetMusicVolume(), 0.0f) << "music - at 0.05 stores exactly 0";
}

TEST_F(MainMenuTest, AfterTheScreenChangesSizeTheWidgetsTakeTheirPlacesOnTheNewScreen)
{
    MainMenu menu;
    Start(menu, "GSLevelClear", MainMenu::Options);
    menu.Update();
    // Widths are given for a screen 1280 wide and scaled to the real one: 256 becomes 160 at 800.
    EXPECT_FLOAT_EQ(menuWidgets.newGame->width, 256.0f * 800.0f / 1280.0f);
    screenWidth = 1280; // full screen on a 1280 x 720 display
    screenHeight = 720;
    // Nothing tells the menu about the new size; a single Update has to notice it and place the
    // widgets again.
    menu.Update();
    EXPECT_FLOAT_EQ(menuWidgets.newGame->x, 640.0f);
    EXPECT_FLOAT_EQ(menuWidgets.newGame->y, 0.33f * 720.0f);
    EXPECT_FLOAT_EQ(menuWidgets.newGame->width, 256.0f);
    EXPECT_FLOAT_EQ(menuWidgets.newGame->height, 128.0f);
    EXPECT_FLOAT_EQ(menuWidgets.newGame->right, 640.0f + 128.0f) << "the hit box moved too";
    EXPECT_FLOAT_EQ(menuWidgets.background->width, 1280.0f);
    // With the volume of 0.8 from SetUp this is 512 + 448 x 0.8 = 870.4, so the knob keeps its
    // share of the longer track.
    EXPECT_FLOAT_EQ(menuWidgets.musicKnob->x, 0.4f * 1280.0f + 0.35f * 1280.0f * GetMusicVolume());
    // The splash is not part of the options screen, yet it is resized too: the new size reaches
    // widgets that are not being shown.
    EXPECT_FLOAT_EQ(menuWidgets.secondSplash->width, 0.8f * 1280.0f);
    // The screen size is global, so the usual one is put back.
    screenWidth = 800;
    screenHeight = 600;
}

TEST_F(MainMenuTest, NextAndPreviousStepThroughThePagesAndPreviousFromTheKeysGoesBack)
{
    MainMenu menu;
    Start(menu, "GSLevelClear", MainMenu::HowToPlayKeys);
    // Starting on the keys page, the first click leads to HowToPlayFirst and each later one a page
    // further, so after every click the screen equals the loop's page.
    for (int page = MainMenu::HowToPlayFirst; page <= MainMenu::HowToPlayLast; ++page)
    {
        menu.Update(); // the screen step shows the page and its buttons
        ClickIn(menu, menuWidgets.howToPlayNext);
        EXPECT_EQ(menu.screen, page);
    }
    // The last click only changed the screen number; this Update shows the last page and hides its
    // next button.
    menu.Update();
    EXPECT_FALSE(menuWidgets.howToPlayNext->visible) << "no next on the last page";
    EXPECT_TRUE(menuWidgets.howToPlayPages[6]->visible);
    // One click for each page above the keys page. No separate Update is needed between them, as
    // ClickIn runs one itself.
    for (int page = MainMenu::HowToPlayLast; page > MainMenu::HowToPlayKeys; --page)
        ClickIn(menu, menuWidgets.howToPlayPrevious);
    EXPECT_EQ(menu.screen, MainMenu::HowToPlayKeys);
    ClickIn(menu, menuWidgets.howToPlayPrevious);
    EXPECT_EQ(menu.screen, MainMenu::MainScreen);
}
} // namespace
