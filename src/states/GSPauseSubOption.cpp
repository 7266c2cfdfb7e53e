/*
 * Builds a panel with two volume rows, a full-screen switch and a back button, and keeps them in
 * step with the volumes and the screen size. Each row is a VolumeControl tying a channel to its
 * two buttons, knob and track, so Update treats music and effects with the same calls.
 * CreateWidgets runs on the first OnEnter and fills both controls before LayOut gives them their
 * tracks. Later visits reuse the widgets: entering and leaving go through Show, which switches
 * visibility and lays out again first when the screen size has changed.
 */
#include "states/GSPauseSubOption.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "states/PauseMenuArt.h"
#include "ui/MainMenuWidgets.h"
#include "ui/UIButton.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <array>

namespace
{
const char* const kPanelTag = "PauseSubOptionDisplay";
const char* const kMusicTag = "PauseSubOptionBgm";
const char* const kEffectsTag = "PauseSubOptionSfx";
// The table's depths, the panel at 5 and its controls in front at 4, handed over the way the menus
// hand theirs (larger table z further back).
const float kPanelZ = MenuDepth(5.0f);
const float kControlZ = MenuDepth(4.0f);
} // namespace

void GSPauseSubOption::CreateWidgets()
{
    using namespace PauseArt;
    UIManager* ui = UIManager::Instance();
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const D3DXVECTOR3 centre(w / 2.0f, h / 2.0f, kControlZ);
    // Both helpers create at the screen centre and at the controls' depth; LayOut moves the
    // widgets to their real places afterwards.
    const auto picture = [&](const char* tag, const char* file)
    {
        UIDisplay* display = ui->CreateDisplay(tag, centre, Path(file));
        display->Rescale(true);
        return display;
    };
    const auto button = [&](const char* tag, const char* file, int frameWidth, int frameHeight)
    {
        UIButton* made = ui->CreateButton(tag, centre, Path(file));
        FrameButton(*made, frameWidth, frameHeight);
        return made;
    };
    // Made without the helper, which would put the panel at the same depth as the controls that
    // have to lie in front of it.
    panel = ui->CreateDisplay(kPanelTag, D3DXVECTOR3(w / 2.0f, h / 2.0f, kPanelZ), Path(OptionsPanel));
    panel->Rescale(true);
    musicSlider = picture(kMusicTag, Slider);
    musicKnob = picture(kMusicTag, Knob);
    musicPlusButton = button(kMusicTag, PlusButton, 112, 122);
    musicMinusButton = button(kMusicTag, MinusButton, 112, 122);
    effectsSlider = picture(kEffectsTag, Slider);
    effectsKnob = picture(kEffectsTag, Knob);
    effectsPlusButton = button(kEffectsTag, PlusButton, 112, 122);
    effectsMinusButton = button(kEffectsTag, MinusButton, 112, 122);
    fullScreenButton = button(kPanelTag, FullScreenButton, 112, 122);
    backButton = button(kPanelTag, BackButton, 256, 128);
    // The controls take the widget pointers as they are now, so this has to follow the creation
    // calls. The track stays empty until LayOut knows the slider's place and size.
    music = {VolumeChannel::Music, musicPlusButton, musicMinusButton, musicKnob, {}};
    effects = {VolumeChannel::Effects, effectsPlusButton, effectsMinusButton, effectsKnob, {}};
    widgetsCreated = true;
    LayOut();
}

std::array<UIComponent*, 11> GSPauseSubOption::Widgets() const
{
    // A widget added here needs the array size raised too. A size larger than the list would leave
    // null pointers at the end, and the loops in LayOut and Show use each entry unchecked.
    return {panel,         musicSlider, musicKnob,         musicPlusButton,    musicMinusButton,
            effectsSlider, effectsKnob, effectsPlusButton, effectsMinusButton, fullScreenButton,
            backButton};
}

void GSPauseSubOption::LayOut()
{
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float cx = w / 2.0f, cy = h / 2.0f;
    for (UIComponent* widget : Widgets())
        widget->Rescale(false);
    const float pw = panel->width, ph = panel->height;
    panel->SetPosition(cx, cy, kPanelZ);
    // Offsets are fractions of the panel, so the rows keep their places at any panel size. With a
    // panel 1000 wide centred at 960, plus lies at 1345, minus at 775 and the slider at 1060,
    // midway between them.
    musicPlusButton->SetPosition(cx + 0.385f * pw, cy - 0.15f * ph, kControlZ);
    musicMinusButton->SetPosition(cx - 0.185f * pw, cy - 0.15f * ph, kControlZ);
    musicSlider->SetPosition(cx + 0.1f * pw, cy - 0.12f * ph, kControlZ);
    effectsPlusButton->SetPosition(cx + 0.385f * pw, cy + 0.1f * ph, kControlZ);
    effectsMinusButton->SetPosition(cx - 0.185f * pw, cy + 0.1f * ph, kControlZ);
    effectsSlider->SetPosition(cx + 0.1f * pw, cy + 0.12f * ph, kControlZ);
    fullScreenButton->SetPosition(cx - 0.08f * pw, cy + 0.32f * ph, kControlZ);
    // Both sliders are the one picture: the music slider's size stands for both.
    const float sliderWidth = musicSlider->width, sliderHeight = musicSlider->height;
    // This settles the knob's height alone and passes its x back unchanged; PlaceKnob runs below,
    // once the tracks are set.
    musicKnob->SetPosition(musicKnob->x, musicSlider->y - 0.12f * sliderHeight, kControlZ);
    effectsKnob->SetPosition(effectsKnob->x, effectsSlider->y - 0.12f * sliderHeight, kControlZ);
    music.track = SliderTrack(musicSlider->x, sliderWidth, musicKnob->width);
    effects.track = SliderTrack(effectsSlider->x, sliderWidth, effectsKnob->width);
    music.PlaceKnob();
    effects.PlaceKnob();
    // In the panel's bottom-right corner.
    backButton->SetPosition(cx + pw / 2.0f - backButton->width / 2.0f,
                            cy + ph / 2.0f - backButton->height / 2.0f, kControlZ);
    laidOutWidth = screenWidth;
    laidOutHeight = screenHeight;
}

void GSPauseSubOption::Show(bool visible)
{
    // A size change that happens while the screen is hidden is caught here at the next showing;
    // hiding needs no layout.
    if (visible && (laidOutWidth != screenWidth || laidOutHeight != screenHeight)) LayOut();
    for (UIComponent* widget : Widgets())
        widget->visible = visible;
}

void GSPauseSubOption::OnEnter(const std::string&)
{
    if (!widgetsCreated) CreateWidgets();
    // The main menu's options may have moved the volumes since the last visit.
    music.PlaceKnob();
    effects.PlaceKnob();
    Show(true);
}

void GSPauseSubOption::Update()
{
    if (!widgetsCreated) return;
    music.HandleClicks();
    effects.HandleClicks();
    if (fullScreenButton->clicked)
    {
        FlipFullScreen();
        PlayClick();
        // The screen has a new size: the options are laid out for it while they show.
        Show(true);
    }
    if (backButton->clicked)
    {
        PlayClick();
        GameStateManager::Instance()->PopState(0);
    }
    music.AnimateHover();
    effects.AnimateHover();
    AnimateHover(*fullScreenButton);
    AnimateHover(*backButton);
}

void GSPauseSubOption::OnExit(const std::string&)
{
    // Before the first visit the widget pointers are null, and Show would go through them.
    if (widgetsCreated) Show(false);
}

void GSPauseSubOption::OnOverride(const std::string&) {}

void GSPauseSubOption::OnResume(const std::string&) {}
