// The small effects every widget carries: stepping through the frames of its sprite sheet (the
// menus' hover animations), pulsing its size, and fading its colour to black and back.
#pragma once

class UIComponent;
class TinyTime;

class UIEffects
{
  public:
    explicit UIEffects(UIComponent* owner);

    // The sheet is cut into frames of w x h pixels; the owner's relative size becomes one frame
    // against 1280 x 720, so a later Rescale sizes it to one frame on this screen.
    void SetFrameSize(int w, int h);
    // One column right, until the last; frameMoved tells whether it moved.
    void NextFrame();
    // One column left, until the first.
    void PrevFrame();
    // One call per frame: grow by step until factor x the initial size, then shrink back to it.
    void Pulse(float step, float factor);
    // r, g and b move by frameTime x rate towards 0 (or 1); fadeDone once they all got there.
    void FadeToBlack(float rate);
    void FadeFromBlack(float rate);
    // Alpha falls by 3 per second while it is not below 0.
    void FadeOutQuad();

    UIComponent* owner;
    int frameColumns = 1, frameRows = 1;
    TinyTime* firstTimer; // for the screens' own use; owned by the timer manager
    TinyTime* secondTimer;
    bool frameMoved = false;
    bool fadeDone = false;
    int pulseState = PulseGrowing;

    static constexpr int PulseGrowing = 2;
    static constexpr int PulseShrinking = 0;
};
