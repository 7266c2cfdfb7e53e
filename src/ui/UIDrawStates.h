// The device states the screen UI draws with, set for one draw and put back afterwards: quads
// with a texture transform, alpha blending, no depth test (the UI is always over the scene) and
// no culling.
#pragma once

#include "platform/gfx/Device.h"

class UIDrawStates
{
  public:
    UIDrawStates(gfx::Device* device, const D3DXMATRIX& projection, const D3DXMATRIX& view);
    ~UIDrawStates();
    UIDrawStates(const UIDrawStates&) = delete;
    UIDrawStates& operator=(const UIDrawStates&) = delete;

  private:
    static constexpr int StageStates = static_cast<int>(gfx::TextureStageState::Count);
    gfx::Device* device;
    gfx::Device::StateBlock states;
    D3DMATRIX world, savedView, savedProjection;
    DWORD stage[StageStates];
};
