// The device states the screen UI draws with: the screen states (blended, over the scene, with
// the sprite-sheet texture transform), the quad vertex layout and the UI's camera. Everything is
// put back afterwards.
#pragma once

#include "platform/gfx/ScreenStates.h"

class UIDrawStates : public gfx::ScreenStates
{
  public:
    UIDrawStates(gfx::Device* device, const D3DXMATRIX& projection, const D3DXMATRIX& view);
};
