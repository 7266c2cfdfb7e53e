#include "ui/MainMenuWidgets.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "ui/UIButton.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

MainMenuWidgets menuWidgets;
bool widgetsPending = true;

namespace
{
float W()
{
    return static_cast<float>(screenWidth);
}
float H()
{
    return static_cast<float>(screenHeight);
}

std::string Art(const std::string& file)
{
    return MenuArtFolder + file;
}

D3DXVECTOR3 At(float x, float y, float tableZ)
{
    return D3DXVECTOR3(x, y, MenuDepth(tableZ));
}

// A full-screen picture.
UIDisplay* Page(const std::string& tag, const std::string& file, float tableZ = 5.0f)
{
    UIDisplay* page = UIManager::Instance()->CreateDisplay(tag, At(W() / 2, H() / 2, tableZ), Art(file));
    page->Rescale(false);
    return page;
}

// A button whose sheet holds its hover frames in one row, sized by one frame from 1280 x 720.
UIButton* Button(const std::string& tag, const std::string& file, float x, float y, float tableZ, int frameWidth,
                 int frameHeight)
{
    UIButton* button = UIManager::Instance()->CreateButton(tag, At(x, y, tableZ), Art(file));
    button->effects.SetFrameSize(frameWidth, frameHeight);
    button->Rescale(false);
    return button;
}

void CreateHowToPlay(MainMenuWidgets& m)
{
    m.keyboardPage = Page("HowToPlayScreen", "Main Menu\\New How to Play\\NewMainMenu_HowToPlay_Keyboard.png");
    for (size_t i = 0; i < m.howToPlayPages.size(); ++i)
        m.howToPlayPages[i] =
            Page("HowToPlayScreen", "How to play\\NewMainMenu_HowToPlay_Page" + std::to_string(i + 1) + ".png");
    m.howToPlayNext = Button("HowToPlayScreen", "Main Menu\\New How to Play\\NewMainMenu_NextBtn.png", 0.9f * W(),
                             H() / 2, 1, 200, 173);
    m.howToPlayPrevious = Button("HowToPlayScreen", "Main Menu\\New How to Play\\NewMainMenu_PrevBtn.png",
                                 0.1f * W(), H() / 2, 1, 200, 173);
}

void CreateCredits(MainMenuWidgets& m)
{
    m.back = Button("CreditsScreen", "Main Menu\\Buttons\\QLW_MainMenu_ExitBtn.PNG", 0.85f * W(), 0.85f * H(), 1,
                    256, 128);
    for (size_t i = 0; i < m.creditsPages.size(); ++i)
        m.creditsPages[i] =
            Page("CreditsScreen", "Main Menu\\New Credits\\QLW_Credits_" + std::to_string(i + 1) + ".png");
    m.creditsNext = Button("CreditsScreen", "Main Menu\\New How to Play\\NewMainMenu_NextBtn.png", 0.9f * W(),
                           H() / 2, 1, 200, 173);
    m.creditsPrevious = Button("CreditsScreen", "Main Menu\\New How to Play\\NewMainMenu_PrevBtn.png", 0.1f * W(),
                               H() / 2, 1, 200, 173);
}

void CreateQuit(MainMenuWidgets& m)
{
    // Drawn at its own pixel size, so the question reads the same on every screen.
    m.quitPanel = UIManager::Instance()->CreateDisplay("QuitMainMenu", At(W() / 2, H() / 2, 5),
                                                       Art("Quit\\NewMainMenu_Quit2.png"));
    m.quitYes = Button("QuitMainMenu", "Quit\\NewMainMenu_YesBtn.png", 0.4f * W(), 0.7f * H(), 1, 256, 128);
    m.quitNo = Button("QuitMainMenu", "Quit\\NewMainMenu_NoBtn.png", 0.6f * W(), 0.7f * H(), 1, 256, 128);
}

void CreateMainScreen(MainMenuWidgets& m)
{
    const char* tag = "MainMenuScreen";
    m.newGame = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_NewGameBtn.PNG", W() / 2, 0.33f * H(), 5, 256, 128);
    m.howToPlay =
        Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_HowToPlayBtn.PNG", W() / 2, 0.48f * H(), 5, 256, 128);
    m.options = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_OptionsBtn.PNG", W() / 2, 0.63f * H(), 5, 256, 128);
    m.credits = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_CreditsBtn.PNG", W() / 2, 0.78f * H(), 5, 256, 128);
    m.exit = Button(tag, "Main Menu\\Buttons\\QLW_MainMenu_ExitBtn.PNG", W() / 2, 0.93f * H(), 5, 256, 128);
    m.background = Page("BackGroundRect", "Main Menu\\QLW_MainMenu_Background.png", 10);
    m.pressText = UIManager::Instance()->CreateDisplay("MiddleMainMenu", At(W() / 2, 0.8f * H(), 5),
                                                       Art("Main Menu\\QLW_MainMenu_PressText.PNG"));
    m.pressText->Rescale(true);
    m.loadingPicture = Page("", "New Loading\\QLW_LoadingScreen.PNG");
}

void CreateOptions(MainMenuWidgets& m)
{
    const char* tag = "MainMenuOptionsVolume";
    UIManager& ui = *UIManager::Instance();
    m.optionsPanel = Page(tag, "Options\\NewMainMenu_HowToPlay_Options2.png");
    m.musicKnob = ui.CreateDisplay(tag, At(KnobX(GetMusicVolume()), 0.44f * H(), 1), Art("Options\\SliderKnob.png"));
    m.effectsKnob =
        ui.CreateDisplay(tag, At(KnobX(GetEffectsVolume()), 0.61f * H(), 1), Art("Options\\SliderKnob.png"));
    m.musicMinus = Button(tag, "Options\\VolBtnMinusAni.PNG", 0.35f * W(), 0.45f * H(), 5, 112, 122);
    m.musicPlus = Button(tag, "Options\\VolBtnPlusAni.png", 0.8f * W(), 0.45f * H(), 5, 112, 122);
    m.effectsMinus = Button(tag, "Options\\VolBtnMinusAni.PNG", 0.35f * W(), 0.625f * H(), 5, 112, 122);
    m.effectsPlus = Button(tag, "Options\\VolBtnPlusAni.PNG", 0.8f * W(), 0.625f * H(), 5, 112, 122);
    m.fullScreen = Button(tag, "Options\\KnobButton_1.png", 0.425f * W(), 0.775f * H(), 5, 112, 122);
}

void CreateSplashes(MainMenuWidgets& m)
{
    m.logo = Page("MainMenuOpenScreen", "lorvent_logo.png", 1);
    m.secondSplash = UIManager::Instance()->CreateDisplay("MainMenuOpenScreen", At(W() / 2, H() / 2, 1),
                                                          Art("Splash\\QLW_SplashScreen2.png"));
    m.secondSplash->SetSize(0.8f * W(), 0.8f * H());
}
} // namespace

float MenuDepth(float tableZ)
{
    return 11.0f - tableZ;
}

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
    }
    if (m.loadingPicture) m.loadingPicture->visible = false;
    if (m.background) m.background->visible = false;
    if (m.pressText) m.pressText->visible = false;
}
