// A picture of the play HUD (heart, coin, portraits, combo ribbons): one display widget made
// the first time a level asks for it and kept by the UI manager for the rest of the run.
#pragma once

#include "platform/math/D3DXMath.h"

#include <string>

class UIDisplay;

class HudPicture
{
  public:
    HudPicture(const char* tag, const char* file) : tag(tag), file(file) {}

    // Made hidden at position when this run has none yet; the widget either way.
    UIDisplay* Create(const D3DXVECTOR3& position);
    // The widget, or nullptr before Create or after its tag was removed.
    UIDisplay* Get();
    void Hide();
    // Shown, centred at (x, y) with the given size, all in screen pixels.
    void Show(float x, float y, float width, float height);

  private:
    const char* tag;
    const char* file;
    UIDisplay* widget = nullptr; // the UI manager's
};

// The folder of the HUD's pictures, and a file in it.
std::string HudFile(const char* name);
