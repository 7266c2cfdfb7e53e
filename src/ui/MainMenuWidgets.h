// The main menu's widgets: created once per run by the menu state, kept for the program's life and
// reached by the menu's behaviour through the references below.
#pragma once

#include <array>
#include <string>

class UIButton;
class UIDisplay;

// Where the menu's pictures live, relative to the game folder.
inline constexpr const char* MenuArtFolder = "Art Assets\\Textures\\GOLD GUI ASSETS HERE\\";

struct MainMenuWidgets
{
    // how to play
    UIDisplay* keyboardPage = nullptr;
    std::array<UIDisplay*, 7> howToPlayPages{};
    UIButton* howToPlayNext = nullptr;
    UIButton* howToPlayPrevious = nullptr;
    // credits; its back button serves the how-to-play and options screens too
    UIButton* back = nullptr;
    std::array<UIDisplay*, 3> creditsPages{};
    UIButton* creditsNext = nullptr;
    UIButton* creditsPrevious = nullptr;
    // quit confirmation
    UIDisplay* quitPanel = nullptr;
    UIButton* quitYes = nullptr;
    UIButton* quitNo = nullptr;
    // main screen
    UIButton* newGame = nullptr;
    UIButton* howToPlay = nullptr;
    UIButton* options = nullptr;
    UIButton* credits = nullptr;
    UIButton* exit = nullptr;
    UIDisplay* background = nullptr;
    UIDisplay* pressText = nullptr;
    UIDisplay* loadingPicture = nullptr;
    // options
    UIDisplay* optionsPanel = nullptr;
    UIDisplay* musicKnob = nullptr;
    UIDisplay* effectsKnob = nullptr;
    UIButton* musicMinus = nullptr;
    UIButton* musicPlus = nullptr;
    UIButton* effectsMinus = nullptr;
    UIButton* effectsPlus = nullptr;
    UIButton* fullScreen = nullptr;
    // splashes
    UIDisplay* logo = nullptr;
    UIDisplay* secondSplash = nullptr;
};

extern MainMenuWidgets menuWidgets;
// True until the menu is left for the first time; the widgets are created only while it is.
extern bool widgetsPending;

// Creates the menu's widgets in their fixed order when widgetsPending, then (also when nothing was
// created) hides the loading picture, the background and the press text.
void CreateMainMenuWidgets();
// Puts every widget in its place and size for the present screen.
void PlaceMainMenuWidgets();
// The volume knobs where the present volumes put them.
void PlaceVolumeKnobs();
// Places them again when the screen changed size since (full screen on or off).
void KeepMainMenuPlaced();
// The screen x of a volume knob for a volume of 0..1.
float KnobX(float volume);

// The table of the menu's layers puts larger z further back (the background at 10, the pages at 5,
// the buttons in front at 1); the widget manager draws smaller z first, so the menu hands it the
// mirrored depth.
float MenuDepth(float tableZ);

// What the menu state tells the menu's behaviour before it starts: the state it came from.
class IMenuEntry
{
  public:
    virtual ~IMenuEntry() = default;
    virtual void SetPreviousState(const std::string& state) = 0;
};
