// The main menu as a small machine over numbered screens: the splashes, the title, the main
// screen and its options, how-to-play, credits and quit screens. It lives in the menu's scene and
// drives the widgets the menu state created.
#pragma once

#include "objects/MonoBehaviour.h"
#include "ui/MainMenuWidgets.h"

#include <string>

class TinyTime;
class UIButton;
class UIDisplay;
template <typename T> class PropertyTable;

class MainMenu : public MonoBehaviour, public IMenuEntry
{
  public:
    // The screens, by the numbers the menu has always used.
    enum Screen
    {
        CreditsFirst = 0,
        CreditsLast = 2,
        MainScreen = 3,
        Options = 4,
        LogoSplash = 5,
        SecondSplash = 6,
        HowToPlayKeys = 8,
        HowToPlayFirst = 9,
        HowToPlayLast = 15,
        HowToPlayPastLast = 16,
        QuitConfirmation = 17,
        Title = 18,
    };

    static constexpr float LogoHold = 15.0f;  // seconds the logo stays once faded in
    static constexpr float SplashHold = 3.0f; // the second splash
    static constexpr float FadeInRate = 0.15f;
    static constexpr float FadeOutRate = 0.4f;

    static const PropertyTable<MainMenu>& Properties();
    // Nothing of the menu is kept in the scene file.
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    // Hides every menu widget; the widgets are never created again in this run.
    void Free() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    void SetPreviousState(const std::string& state) override { previousState = state; }

    TinyTime* menuTimer = nullptr; // owned by the timer manager
    int screen = LogoSplash;
    std::string previousState; // the state the menu was entered from
    bool splashFadedIn = false;  // the current splash has finished fading in

  private:
    void ScreenStep();
    void Splash(UIDisplay* picture, float hold, int next);
    void TitleStep();
    void MainScreenButtons();
    void CreditsButtons();
    void OptionsButtons();
    void HowToPlayButtons();
    // Plays the button's hover animation forward while hovered and back otherwise; true when it
    // was clicked in this frame.
    static bool Clicked(UIButton* button);
    void ShowHowToPlayPage();
    void ShowCreditsPage();
    void ChangeVolume(bool music, float step);
    void GoTo(int next);
};
