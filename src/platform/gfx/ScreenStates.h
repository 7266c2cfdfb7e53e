// The device states for drawing flat pictures and text over a finished frame: alpha blending,
// no depth test, no culling, solid fill, the stage-0 texture modulated by the colour. Set for
// the life of the object; every state, transform and stage setting it touches is put back.
#pragma once

#include "platform/gfx/Device.h"

namespace gfx
{
class ScreenStates
{
  public:
    // textureTransform: the stage-0 texture transform applies (sprite-sheet frames).
    ScreenStates(Device* device, bool textureTransform);
    ~ScreenStates();
    ScreenStates(const ScreenStates&) = delete;
    ScreenStates& operator=(const ScreenStates&) = delete;

  private:
    static constexpr int StageStates = static_cast<int>(TextureStageState::Count);
    Device* device;
    Device::StateBlock states;
    D3DMATRIX world, view, projection;
    VertexFormat format;
    Texture* texture;
    DWORD stage[StageStates];
};
} // namespace gfx
