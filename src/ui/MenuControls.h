// What the menus' screens share: the hover frames of their buttons, the click, the volume
// buttons with the knobs they move along their sliders, and the full-screen switch. The main
// menu and the pause menu's options both work through these, so a volume step or a knob's
// place is the same wherever the player changes it.
#pragma once

class UIButton;
class UIComponent;

// Cuts the button's sheet into its hover frames of w x h pixels, so a Rescale sizes it to one
// frame on this screen. A button whose picture could not be read keeps its size of 0 instead,
// so it is neither drawn nor hit.
void FrameButton(UIButton& button, int w, int h);
// While the mouse is over the button its hover frames play forward, otherwise back to the first.
void AnimateHover(UIButton& button);
// The menus' button click.
void PlayClick();

enum class VolumeChannel
{
    Music,
    Effects
};

// One press of a volume button moves the volume by this much.
inline constexpr float VolumeStep = 0.1f;

float GetVolume(VolumeChannel channel);
// Moves the channel's volume by delta, clamped to 0..1 (music playing follows at once), and saves
// it in the settings; returns the volume it now has.
float StepVolume(VolumeChannel channel, float delta);

// Where a knob's centre sits along its track: start at volume 0, start + travel at volume 1.
struct KnobTrack
{
    float start = 0.0f;
    float travel = 0.0f;
    float KnobX(float volume) const { return start + travel * volume; }
};

// The track of a slider picture: 3.5 % shorter than the slider and centred on it, the knob's
// centre half a knob inside its left end at volume 0 and 0.895 slider widths further at 1.
KnobTrack SliderTrack(float sliderX, float sliderWidth, float knobWidth);
// Only the knob's x moves; its y and z stay.
void PlaceKnob(UIComponent& knob, const KnobTrack& track, float volume);

// A volume's minus and plus buttons and the knob they move.
struct VolumeControl
{
    VolumeChannel channel = VolumeChannel::Music;
    UIButton* plus = nullptr;
    UIButton* minus = nullptr;
    UIComponent* knob = nullptr;
    KnobTrack track;

    // This frame's clicks, plus before minus: each steps the volume, places the knob and then
    // clicks, at the new volume when it is the effects'. A press at either end still clicks.
    void HandleClicks() const;
    // The knob where the channel's volume puts it.
    void PlaceKnob() const;
    void AnimateHover() const;
};

// Full screen when windowed, windowed when full screen; saved in the settings.
void FlipFullScreen();
