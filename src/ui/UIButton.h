// A widget that reports, frame by frame, whether the mouse is over it and whether the left
// button was just pressed on it. It decides nothing: the screens read the two flags.
#pragma once

#include "ui/UIInteractive.h"

class UIButton : public UIInteractive
{
  public:
    // Hidden buttons report neither flag. A press counts only when it starts over the button.
    void UpdateInput() override;
    // The hit rectangle is the drawn rectangle.
    void UpdateBounds() override;

    float right = 0.0f, bottom = 0.0f, left = 0.0f, top = 0.0f;
    bool clicked = false; // true for the one frame in which a press starts over the button
    bool hovered = false;
};
