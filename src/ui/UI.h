// Full-screen pictures over the 3D frame (the level-clear screen adds them) and the per-frame
// draw of the bitmap-font text. Drawn before the UI manager's widgets.
#pragma once

#include "core/Singleton.h"
#include "graphics/ScreenSprite.h"
#include "platform/math/D3DXMath.h"

#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class Device;
}

class UI : public Singleton<UI>
{
  public:
    UI(); // sets the view and the screen's orthographic projection
    ~UI() override;

    virtual void Initialize() {}
    // Rebuilds every sprite's world matrix; a hidden sprite loses its hover.
    virtual void Update();
    // Deletes every sprite, then the bitmap-font text queued this frame.
    virtual void Clear();

    // A screen-sized picture of the file centred at (x, y); z orders the drawing.
    ScreenSprite* AddSprite(const std::string& textureFile, float x, float y, float z);
    // The visible sprites by z (smaller first, equal z in the order added), then the queued
    // bitmap-font text.
    void Draw(gfx::Device* device);

    std::vector<std::unique_ptr<ScreenSprite>> sprites;
    D3DXMATRIX view;
    D3DXMATRIX projection;

    // After a display-mode change the pictures keep their place and size relative to the screen.
    void FollowScreenSize();

  private:
    std::vector<ScreenSprite*> drawOrder; // kept between frames
    int laidOutWidth = 0, laidOutHeight = 0; // the screen the sprites are placed on
};
