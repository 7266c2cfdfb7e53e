/*
 * Runs the front menu as a state machine on one number, screen. Each update first lays out the
 * current screen by hiding and showing tagged widgets, then polls the buttons, whose clicks change
 * screen through GoTo; the new layout therefore appears at the next update. Two timed splashes
 * lead to the title and the title to the main screen, from which credits, options, how-to-play and
 * the quit question branch off. Starting a game hands over to the story state, and Free takes the
 * menu's screens off the display.
 */
#include "gameplay/MainMenu.h"

#include "audio/SoundBank.h"
#include "audio/SoundSystem.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "core/TinyTimeManager.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "ui/MenuControls.h"
#include "ui/UIButton.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

namespace
{
void ShowTag(const char* tag, bool visible)
{
    UIManager::Instance()->SetTagVisible(visible, tag);
}

void Show(UIComponent* widget, bool visible = true)
{
    // Widgets may be null; a menu that lacks one simply goes without it.
    if (widget) widget->visible = visible;
}

bool AnyKeyDown()
{
    // Tests keys that are down, not newly pressed, so a key held since the splash passes the title
    // at once.
    for (int key = 0; key < KeyBoard::keyCount; ++key)
        if (keyBoard.currentKeys[key]) return true;
    return false;
}
} // namespace

const PropertyTable<MainMenu>& MainMenu::Properties()
{
    static const PropertyTable<MainMenu> table{"MainMenu", {}};
    return table;
}

void MainMenu::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void MainMenu::Serialize(tinyxml2::XMLElement*& element)
{
    // The element alone, so a saved scene keeps its menu.
    Properties().Write(*this, element);
}

void MainMenu::Initialize()
{
    menuTimer = TinyTimeManager::Instance()->CreateTimer();
    menuTimer->running = true;
    ShowTag("QuitMainMenu", false);
    ShowTag("CreditsScreen", false);
    ShowTag("MainMenuOpenScreen", false);
    // The splash pages start black and fade in.
    for (UIDisplay* splash : {menuWidgets.logo, menuWidgets.secondSplash})
    {
        if (!splash) continue;
        splash->quad->colour = D3DXCOLOR(0.0f, 0.0f, 0.0f, 1.0f);
        splash->effects.fadeDone = false;
    }
    ShowTag("MainMenuOptionsVolume", false);
    ShowTag("MainMenuScreen", false);
    ShowTag("HowToPlayScreen", false);
    // The volumes may have changed since the last visit (the pause menu has its own sliders).
    PlaceVolumeKnobs();
    PlayMusic("BGM");
    // Back from a level: straight to the main screen, past the splashes and the title.
    if (previousState == "GSLevel") screen = MainScreen;
}

void MainMenu::Update()
{
    KeepMainMenuPlaced();
    // The layout comes before the buttons. All four button groups are polled whatever the screen
    // is, so handlers that depend on the screen test it themselves.
    ScreenStep();
    MainScreenButtons();
    CreditsButtons();
    OptionsButtons();
    HowToPlayButtons();
    // Once the level has become the current state, this clears away the menu, including the
    // loading picture shown by the new game button.
    if (GameStateManager::Instance()->CurrentState() == "GSLevel") Free();
}

void MainMenu::GoTo(int next)
{
    screen = next;
    // Each splash must begin with its own fade-in; left true, the second one would go straight to
    // waiting and fading out.
    splashFadedIn = false;
}

void MainMenu::ScreenStep()
{
    MainMenuWidgets& m = menuWidgets;
    switch (screen)
    {
    // The three credits pages are listed one by one, so a further page needs its own label here or
    // it falls through to default and shows nothing.
    case CreditsFirst:
    case CreditsFirst + 1:
    case CreditsLast:
        ShowCreditsPage();
        break;
    case MainScreen:
        // The full set is applied on every update, not only on entry, because this screen is
        // reached from several others and each leaves different widgets showing.
        ShowTag("BackGroundRect", true);
        ShowTag("MainMenuScreen", true);
        ShowTag("QuitMainMenu", false);
        ShowTag("CreditsScreen", false);
        ShowTag("HowToPlayScreen", false);
        ShowTag("MainMenuOptionsVolume", false);
        Show(m.pressText, false);
        break;
    case Options:
        ShowTag("CreditsScreen", false);
        ShowTag("HowToPlayScreen", false);
        ShowTag("MainMenuScreen", false);
        ShowTag("MainMenuOptionsVolume", true);
        Show(m.back);
        break;
    case LogoSplash:
        // Later visits begin at the title.
        if (!widgetsPending)
        {
            // Free clears widgetsPending when the menu is left, and that is what marks a later
            // visit.
            GoTo(Title);
            break;
        }
        Splash(m.logo, LogoHold, SecondSplash);
        break;
    case SecondSplash:
        Splash(m.secondSplash, SplashHold, Title);
        break;
    case QuitConfirmation:
        // The question stands without the background; answering no returns to the main screen,
        // which shows it again.
        ShowTag("BackGroundRect", false);
        ShowTag("HowToPlayScreen", false);
        ShowTag("MainMenuScreen", false);
        ShowTag("MainMenuOptionsVolume", false);
        ShowTag("CreditsScreen", false);
        ShowTag("QuitMainMenu", true);
        break;
    case Title:
        TitleStep();
        break;
    default:
        if (screen >= HowToPlayKeys && screen <= HowToPlayLast) ShowHowToPlayPage();
        break;
    }
}

// Shows one splash in three stages, spread over many updates: fade in, hold for the given time,
// fade to black, then go to next. A click cuts any stage short, and a missing picture is passed
// over without waiting.
void MainMenu::Splash(UIDisplay* picture, float hold, int next)
{
    if (mouseState.left.Pressed())
    {
        Show(picture, false);
        GoTo(next);
        return;
    }
    if (!picture)
    {
        GoTo(next);
        return;
    }
    if (!splashFadedIn)
    {
        picture->effects.FadeFromBlack(FadeInRate);
        Show(picture);
        if (picture->effects.fadeDone)
        {
            splashFadedIn = true;
            // From here fadeDone tells the fade to black.
            picture->effects.fadeDone = false;
        }
        else
        {
            // Held at zero for as long as the fade-in runs, so hold measures only the time the
            // picture is fully shown. With a hold of 2, the fade-out starts 2 seconds after the
            // fade-in ended.
            menuTimer->elapsed = 0.0f;
            menuTimer->running = true;
        }
        return;
    }
    // On reaching the hold this line lets each later update through, and FadeToBlack is called
    // again until it reports that it is done.
    if (menuTimer->elapsed < hold) return;
    picture->effects.FadeToBlack(FadeOutRate);
    if (picture->effects.fadeDone)
    {
        Show(picture, false);
        GoTo(next);
    }
}

void MainMenu::TitleStep()
{
    MainMenuWidgets& m = menuWidgets;
    Show(m.background);
    Show(m.pressText);
    if (m.pressText) m.pressText->effects.Pulse(0.5f, 1.5f);
    if (AnyKeyDown() || mouseState.left.Pressed() || mouseState.right.Pressed())
    {
        Show(m.pressText, false);
        GoTo(MainScreen);
    }
}

void MainMenu::ShowCreditsPage()
{
    MainMenuWidgets& m = menuWidgets;
    // The credits are entered only at their first page, so clearing the other screens there is
    // enough.
    if (screen == CreditsFirst)
    {
        ShowTag("HowToPlayScreen", false);
        ShowTag("MainMenuScreen", false);
        ShowTag("MainMenuOptionsVolume", false);
    }
    // Hides the whole tag first, then shows the one page and its controls; without this, the
    // previous page would stay visible after paging.
    ShowTag("CreditsScreen", false);
    // screen itself is the index, so the numbers of the credits screens must stay valid positions
    // in creditsPages.
    Show(m.creditsPages[static_cast<size_t>(screen)]);
    Show(m.back);
    // On the first page only the next button is shown, on the middle page both, on the last only
    // the previous one.
    Show(m.creditsNext, screen < CreditsLast);
    Show(m.creditsPrevious, screen > CreditsFirst);
}

void MainMenu::ShowHowToPlayPage()
{
    MainMenuWidgets& m = menuWidgets;
    // As in the credits, everything is hidden before one page is shown. The keyboard page is a
    // widget of its own; the others are counted from HowToPlayFirst, which is index 0.
    ShowTag("HowToPlayScreen", false);
    if (screen == HowToPlayKeys)
    {
        ShowTag("MainMenuScreen", false);
        ShowTag("MainMenuOptionsVolume", false);
        ShowTag("CreditsScreen", false);
        Show(m.keyboardPage);
    }
    else
        Show(m.howToPlayPages[static_cast<size_t>(screen - HowToPlayFirst)]);
    Show(m.howToPlayNext, screen != HowToPlayLast);
    // Shown on the keyboard page too, where it leads back to the main screen.
    Show(m.howToPlayPrevious);
    Show(m.back);
}

bool MainMenu::Clicked(UIButton* button)
{
    if (!button) return false;
    // The check also drives the hover effect, so a button needs this call on every update. That is
    // why callers put Clicked first in a condition: behind a failed screen test, && would skip it
    // and the effect would stall.
    AnimateHover(*button);
    return button->clicked;
}

void MainMenu::MainScreenButtons()
{
    MainMenuWidgets& m = menuWidgets;
    if (Clicked(m.newGame))
    {
        Show(m.loadingPicture);
        ShowTag("MainMenuScreen", false);
        // The bank never holds this file, so the menu tune plays on into the story.
        soundBank.Stop("Sound Assets\\BGM.wav");
        GameStateManager::Instance()->ChangeState("GSLevelStory", 0, false);
    }
    if (Clicked(m.options)) GoTo(Options);
    if (Clicked(m.exit)) GoTo(QuitConfirmation);
    // Only posts the quit message; the rest of this update still runs, and the program ends when
    // its message loop reads it.
    if (Clicked(m.quitYes)) PostQuitMessage(0);
    if (Clicked(m.quitNo)) GoTo(MainScreen);
    if (Clicked(m.credits)) GoTo(CreditsFirst);
    if (Clicked(m.howToPlay) && screen == MainScreen) GoTo(HowToPlayKeys);
}

void MainMenu::CreditsButtons()
{
    MainMenuWidgets& m = menuWidgets;
    if (Clicked(m.creditsNext) && screen < CreditsLast) GoTo(screen + 1);
    if (Clicked(m.creditsPrevious) && screen > CreditsFirst && screen <= CreditsLast) GoTo(screen - 1);
}

void MainMenu::ChangeVolume(bool music, float step)
{
    UIDisplay* knob = music ? menuWidgets.musicKnob : menuWidgets.effectsKnob;
    const float volume = StepVolume(music ? VolumeChannel::Music : VolumeChannel::Effects, step);
    // The knob is placed from the volume StepVolume returns, not from the step, so it shows the
    // level that resulted. Only x changes.
    if (knob) knob->SetPosition(KnobX(volume), knob->y, knob->z);
    PlayClick();
}

void MainMenu::OptionsButtons()
{
    MainMenuWidgets& m = menuWidgets;
    if (Clicked(m.musicMinus)) ChangeVolume(true, -VolumeStep);
    if (Clicked(m.musicPlus)) ChangeVolume(true, VolumeStep);
    if (Clicked(m.effectsMinus)) ChangeVolume(false, -VolumeStep);
    if (Clicked(m.effectsPlus)) ChangeVolume(false, VolumeStep);
    if (Clicked(m.fullScreen)) FlipFullScreen();
}

void MainMenu::HowToPlayButtons()
{
    MainMenuWidgets& m = menuWidgets;
    // The one back button serves the credits, the options and the how-to-play pages, and from each
    // of them it returns to the main screen.
    if (Clicked(m.back)) GoTo(MainScreen);
    // Paging by one relies on the how-to-play screens having consecutive numbers, with the
    // keyboard page first.
    if (Clicked(m.howToPlayNext) && screen >= HowToPlayKeys && screen <= HowToPlayLast) GoTo(screen + 1);
    if (Clicked(m.howToPlayPrevious) && screen >= HowToPlayKeys && screen <= HowToPlayPastLast)
        GoTo(screen == HowToPlayKeys ? MainScreen : screen - 1);
}

void MainMenu::Free()
{
    MainMenuWidgets& m = menuWidgets;
    // Besides hiding widgets, this makes the next visit skip the splashes. Running it twice does
    // no more than running it once.
    widgetsPending = false;
    ShowTag("BackGroundRect", false);
    ShowTag("HowToPlayScreen", false);
    ShowTag("MainMenuScreen", false);
    ShowTag("MainMenuOptionsVolume", false);
    ShowTag("CreditsScreen", false);
    Show(m.loadingPicture, false);
    ShowTag("MainMenuOpenScreen", false);
    // Left from the title or the quit question (F7), these would stay over the next state.
    Show(m.pressText, false);
    ShowTag("QuitMainMenu", false);
}

void MainMenu::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoText(label + " : " + TypeName(), true);
    printer.AddInfoText("=============================", true);
    printer.AddInfoFloat("Screen    : ", static_cast<float>(screen), true);
}

Component* MainMenu::Clone(GameObject* newOwner)
{
    (void)newOwner;
    MainMenu* copy = ComponentFactory::Instance()->CreateByType<MainMenu>();
    // Only the active flag is carried over; the copy does not take on the screen or the splash
    // progress.
    if (copy) copy->active = active;
    return copy;
}

void MainMenu::DumpFields(JsonWriter& json) const
{
    json.BeginObject("MainMenu");
    json.Field("screen", screen);
    json.Field("previousState", previousState.c_str());
    // Before Initialize there may be no timer, and the dump then writes 0.
    json.Field("menuTimer", menuTimer ? static_cast<double>(menuTimer->elapsed) : 0.0);
    json.Field("splashFadedIn", splashFadedIn);
    json.Field("widgetsPending", widgetsPending);
    json.EndObject();
}
