/*
 * Builds the main menu's widgets and lays them out as fractions of the screen. Creation stores the
 * UI manager's pointers in menuWidgets with every widget at the origin, and PlaceMainMenuWidgets
 * then gives each its position, depth and size. That pass can be repeated at any time, and
 * KeepMainMenuPlaced does so when the screen size differs from the one last placed for. The volume
 * knobs have their own step, since they also move with the volumes.
 */
#include "ui/MainMenuWidgets.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "ui/UIButton.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

MainMenuWidgets menuWidgets;
// Read but not cleared in CreateMainMenuWidgets: while it stays true, another call makes a whole
// new set and overwrites the pointers.
bool widgetsPending = true;

namespace
{
// Read afresh on each call, so a new placement follows a changed screen size.
float W()
{
    return static_cast<float>(screenWidth);
}
float H()
{
    return static_cast<float>(screenHeight);
}

// The screen size the widgets were last placed for.
int placedWidth = 0, placedHeight = 0;

std::string Art(const std::string& file)
{
    return MenuArtFolder + file;
}

// Widgets are made at the origin and put in their places by PlaceMainMenuWidgets.
const D3DXVECTOR3 Origin(0.0f, 0.0f, 0.0f);

UIDisplay* Display(const std::string& tag, const std::string& file)
{
    return UIManager::Instance()->CreateDisplay(tag, Origin, Art(file));
}

// A button whose sheet holds its hover frames in one row.
UIButton* Button(const std::string& tag, const std::string& file, int frameWidth, int frameHeight)
{
    UIButton* button = UIManager::Instance()->CreateButton(tag, Origin, Art(file));
    // The frame size is given by hand and has to match the sheet: 256 x 128 for the text buttons,
    // 200 x 173 for the arrows and 112 x 122 for the volume buttons.
    button->effects.SetFrameSize(frameWidth, frameHeight);
    return button;
}

void CreateHowToPlay(MainMenuWidgets& m)
{
    m.keyboardPage = Display("HowToPlayScreen", "Main Menu\\New How to Play\\NewMainMenu_HowToPlay_Keyboard.png");
    // The files count from 1: element 0 shows Page1 and element 6 shows Page7.
    for (size_t i = 0; i < m.howToPlayPages.size(); ++i)
        m.howToPlayPages[i] =
            Display("HowToPlayScreen", "How to play\\NewMainMenu_HowToPlay_Page" + std::to_string(i + 1) + ".png");
    m.howToPlayNext = Button("HowToPlayScreen", "Main Menu\\New How to Play\\NewMainMenu_NextBtn.png", 200, 173);
    m.howToPlayPrevious = Button("HowToPlayScreen", "Main Menu\\New How to Play\\NewMainMenu_PrevBtn.png", 200, 173);
}

void CreateCredits(MainMenuWidgets& m)
{
    // Uses the same picture as the main screen's exit button but is a separate widget, under the
    // credits tag.
    m.back = Button("CreditsScreen", "Main Menu\\Buttons\\QLW_MainMenu_ExitBtn.PNG", 256, 128);
    for (size_t i = 0; i < m.creditsPages.size(); ++i)
        m.creditsPages[i] =
            Display("CreditsScreen", "Main Menu\\New Credits\\QLW_Credits_" + std::to_string(i + 1) + ".png");
    m.creditsNext = Button("CreditsScreen", "Main Menu\\New How to Play\\NewMainMenu_NextBtn.png", 200, 173);
    m.creditsPrevious = Button("CreditsScreen", "Main Menu\\New How to Play\\NewMainMenu_PrevBtn.png", 200, 173);
}

void CreateQuit(MainMenuWidgets& m)
{
    m.quitPanel = Display("QuitMainMenu", "Quit\\NewMainMenu_Quit2.png");
    m.quitYes = Button("QuitMainMenu", "Quit\\NewMainMenu_YesBtn.png", 256, 128);
    m.quitNo = Button("QuitMainMenu", "Quit\\NewMainMenu_NoBtn.png", 256, 128);
}

void CreateMainScreen(MainMenuWidgets& m)
{
    const char* tag = "MainMenuScreen";
    m.newGame = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_NewGameBtn.PNG", 256, 128);
    m.howToPlay = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_HowToPlayBtn.PNG", 256, 128);
    m.options = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_OptionsBtn.PNG", 256, 128);
    m.credits = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_CreditsBtn.PNG", 256, 128);
    m.exit = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_ExitBtn.PNG", 256, 128);
    m.background = Display("BackGroundRect", "Main Menu\\QLW_MainMenu_Background.png");
    m.pressText = Display("MiddleMainMenu", "Main Menu\\QLW_MainMenu_PressText.PNG");
    m.pressText->Rescale(true); // keeps its size against the 1280 x 720 screen it was drawn for
    m.loadingPicture = Display("", "New Loading\\QLW_LoadingScreen.PNG");
}

void CreateOptions(MainMenuWidgets& m)
{
    const char* tag = "MainMenuOptionsVolume";
    m.optionsPanel = Display(tag, "Options\\NewMainMenu_HowToPlay_Options2.png");
    // Both knobs show the same file under the same tag, so only the stored pointers tell them
    // apart.
    m.musicKnob = Display(tag, "Options\\SliderKnob.png");
    m.effectsKnob = Display(tag, "Options\\SliderKnob.png");
    m.musicMinus = Button(tag, "Options\\VolBtnMinusAni.PNG", 112, 122);
    m.musicPlus = Button(tag, "Options\\VolBtnPlusAni.png", 112, 122);
    m.effectsMinus = Button(tag, "Options\\VolBtnMinusAni.PNG", 112, 122);
    m.effectsPlus = Button(tag, "Options\\VolBtnPlusAni.PNG", 112, 122);
    m.fullScreen = Button(tag, "Options\\KnobButton_1.png", 112, 122);
}

void CreateSplashes(MainMenuWidgets& m)
{
    m.logo = Display("MainMenuOpenScreen", "lorvent_logo.png");
    m.secondSplash = Display("MainMenuOpenScreen", "Splash\\QLW_SplashScreen2.png");
}

// Centred at (fx W, fy H), sized from its relative size on this screen.
void Scaled(UIComponent* widget, float fx, float fy, float tableZ)
{
    // Null is skipped so that the placement can run before the widgets exist.
    if (!widget) return;
    widget->SetPosition(fx * W(), fy * H(), MenuDepth(tableZ));
    widget->Rescale(false);
}

// Centred at (fx W, fy H) at its own pixel size.
void Native(UIComponent* widget, float fx, float fy, float tableZ)
{
    // Leaves the size alone, so a caller that wants another one sets it afterwards.
    if (widget) widget->SetPosition(fx * W(), fy * H(), MenuDepth(tableZ));
}
} // namespace

// The background's 10 becomes 1, a page's 5 becomes 6 and a front button's 1 becomes 10, so they
// are drawn in that order. The 11 keeps the result positive for table values from 1 to 10.
float MenuDepth(float tableZ)
{
    return 11.0f - tableZ;
}

// The track starts at 0.4 of the screen width and is 0.35 of it long. On a screen 1280 wide,
// volume 0 gives 512, 0.5 gives 736 and 1 gives 960. The volume is not clamped here, so one
// outside 0..1 would put the knob off the track.
float KnobX(float volume)
{
    return 0.4f * W() + 0.35f * W() * volume;
}

void CreateMainMenuWidgets()
{
    MainMenuWidgets& m = menuWidgets;
    if (widgetsPending)
    {
        CreateHowToPlay(m);
        CreateCredits(m);
        CreateQuit(m);
        CreateMainScreen(m);
        CreateOptions(m);
        CreateSplashes(m);
        // Needed before the first draw, as everything created above still sits at the origin.
        PlaceMainMenuWidgets();
    }
    // Outside the block on purpose: on a return to the menu the widgets are kept, and these three
    // may still be visible from last time.
    if (m.loadingPicture) m.loadingPicture->visible = false;
    if (m.background) m.background->visible = false;
    if (m.pressText) m.pressText->visible = false;
}

void PlaceMainMenuWidgets()
{
    MainMenuWidgets& m = menuWidgets;
    Scaled(m.keyboardPage, 0.5f, 0.5f, 5);
    for (UIDisplay* page : m.howToPlayPages)
        Scaled(page, 0.5f, 0.5f, 5);
    Scaled(m.howToPlayNext, 0.9f, 0.5f, 1);
    Scaled(m.howToPlayPrevious, 0.1f, 0.5f, 1);
    Scaled(m.back, 0.85f, 0.85f, 1);
    for (UIDisplay* page : m.creditsPages)
        Scaled(page, 0.5f, 0.5f, 5);
    Scaled(m.creditsNext, 0.9f, 0.5f, 1);
    Scaled(m.creditsPrevious, 0.1f, 0.5f, 1);
    // The question is drawn at its own pixel size, so it reads the same on every screen.
    Native(m.quitPanel, 0.5f, 0.5f, 5);
    Scaled(m.quitYes, 0.4f, 0.7f, 1);
    Scaled(m.quitNo, 0.6f, 0.7f, 1);
    // The five buttons stand 0.15 of the height apart, which is 108 pixels on a screen 720 high.
    Scaled(m.newGame, 0.5f, 0.33f, 5);
    Scaled(m.howToPlay, 0.5f, 0.48f, 5);
    Scaled(m.options, 0.5f, 0.63f, 5);
    Scaled(m.credits, 0.5f, 0.78f, 5);
    Scaled(m.exit, 0.5f, 0.93f, 5);
    Scaled(m.background, 0.5f, 0.5f, 10);
    Scaled(m.pressText, 0.5f, 0.8f, 5);
    Scaled(m.loadingPicture, 0.5f, 0.5f, 5);
    Scaled(m.optionsPanel, 0.5f, 0.5f, 5);
    // Placed at table depth 1 against the panel's 5, so the knobs are drawn over it.
    PlaceVolumeKnobs();
    Scaled(m.musicMinus, 0.35f, 0.45f, 5);
    Scaled(m.musicPlus, 0.8f, 0.45f, 5);
    Scaled(m.effectsMinus, 0.35f, 0.625f, 5);
    Scaled(m.effectsPlus, 0.8f, 0.625f, 5);
    Scaled(m.fullScreen, 0.425f, 0.775f, 5);
    Scaled(m.logo, 0.5f, 0.5f, 1);
    Native(m.secondSplash, 0.5f, 0.5f, 1);
    // Sized directly from the screen, 1024 x 576 at 1280 x 720, whatever the picture's own size;
    // it must follow Native, which sets only the position.
    if (m.secondSplash) m.secondSplash->SetSize(0.8f * W(), 0.8f * H());
    // Remembered last, so KeepMainMenuPlaced stays idle until either dimension changes.
    placedWidth = screenWidth;
    placedHeight = screenHeight;
}

// Reads the volumes from the sound system, so call it after they have been changed. Only the
// position is set; the knobs keep their size.
void PlaceVolumeKnobs()
{
    MainMenuWidgets& m = menuWidgets;
    if (m.musicKnob) m.musicKnob->SetPosition(KnobX(GetMusicVolume()), 0.44f * H(), MenuDepth(1));
    if (m.effectsKnob) m.effectsKnob->SetPosition(KnobX(GetEffectsVolume()), 0.61f * H(), MenuDepth(1));
}

// Cheap enough to call on every pass. The remembered size starts at 0 x 0, so the first call
// places the widgets if nothing has done so before.
void KeepMainMenuPlaced()
{
    if (placedWidth != screenWidth || placedHeight != screenHeight) PlaceMainMenuWidgets();
}
