/*
 * Gives the menu screens their shared button, volume and full-screen behaviour. A click on a
 * volume button goes through StepVolume, which changes the sound system, records the result in the
 * settings and saves them, and the returned volume then places the knob. VolumeControl bundles one
 * channel's widgets around these free functions, and any of its pointers may be null.
 */
#include "ui/MenuControls.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameSettings.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIManager.h"

#include <utility>

// A button whose texture has no size gets a relative size of 0 instead of a frame.
void FrameButton(UIButton& button, int w, int h)
{
    if (button.quad->textureWidth > 0 && button.quad->textureHeight > 0)
        button.effects.SetFrameSize(w, h);
    else
        button.relativeWidth = button.relativeHeight = 0.0f;
}

void AnimateHover(UIButton& button)
{
    if (button.hovered)
        button.effects.NextFrame();
    else
        button.effects.PrevFrame();
}

void PlayClick()
{
    PlayEffect("MenuMouseclick");
}

float GetVolume(VolumeChannel channel)
{
    return channel == VolumeChannel::Music ? GetMusicVolume() : GetEffectsVolume();
}

float StepVolume(VolumeChannel channel, float delta)
{
    GameSettings& settings = CurrentSettings();
    if (channel == VolumeChannel::Music)
    {
        // The volume is read back after it is set, so the settings hold what the sound system
        // accepted, not the plain sum.
        SetMusicVolume(GetMusicVolume() + delta);
        settings.musicVolume = GetMusicVolume();
    }
    else
    {
        SetEffectsVolume(GetEffectsVolume() + delta);
        settings.effectsVolume = GetEffectsVolume();
    }
    SaveSettings();
    return GetVolume(channel);
}

KnobTrack SliderTrack(float sliderX, float sliderWidth, float knobWidth)
{
    // For a slider at 640, 400 wide, with a knob 40 wide, this gives 640 - 193 + 20 = 467 and 358.
    return {sliderX - 0.4825f * sliderWidth + knobWidth / 2.0f, 0.895f * sliderWidth};
}

void PlaceKnob(UIComponent& knob, const KnobTrack& track, float volume)
{
    knob.SetPosition(track.KnobX(volume), knob.y, knob.z);
}

void VolumeControl::HandleClicks() const
{
    // Plus is handled before minus; if both were clicked in one pass, each step is applied and
    // saved.
    for (const auto& [button, direction] : {std::pair{plus, 1.0f}, std::pair{minus, -1.0f}})
    {
        if (!button || !button->clicked) continue;
        const float volume = StepVolume(channel, direction * VolumeStep);
        // The leading :: is needed, because the member of the same name hides the free function.
        if (knob) ::PlaceKnob(*knob, track, volume);
        PlayClick();
    }
}

void VolumeControl::PlaceKnob() const
{
    if (knob) ::PlaceKnob(*knob, track, GetVolume(channel));
}

void VolumeControl::AnimateHover() const
{
    if (plus) ::AnimateHover(*plus);
    if (minus) ::AnimateHover(*minus);
}

void FlipFullScreen()
{
    graphicsManager.ToggleFullScreen(!fullscreen);
    // Stores the global as it stands after the toggle, so this line must come second.
    CurrentSettings().fullscreen = fullscreen;
    SaveSettings();
    // Everything on the screen moves with it now, before any screen lays itself out again.
    UIManager::Instance()->FollowScreenSize();
    UI::Instance()->FollowScreenSize();
}
