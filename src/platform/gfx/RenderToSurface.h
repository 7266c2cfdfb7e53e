// Drawing into a texture surface with a depth buffer of its own, between BeginScene and
// EndScene; the device's colour target 0, depth surface and viewport come back afterwards.
// Targets 1 to 3 stay as they are, so several targets can be filled at once.
#pragma once

#include "platform/gfx/Texture.h"

#include <memory>

namespace gfx
{
class Device;

class RenderToSurface
{
  public:
    // Nullptr when the depth buffer cannot be made.
    static std::unique_ptr<RenderToSurface> Create(Device* device, UINT width, UINT height, Format format,
                                                   bool depthStencil, Format depthFormat);

    // viewport nullptr covers the whole surface.
    bool BeginScene(Surface* surface, const Viewport* viewport);
    bool EndScene();
    SurfaceDesc GetDesc() const { return desc; }

  private:
    RenderToSurface() = default;

    Device* device = nullptr;
    SurfaceDesc desc;
    std::unique_ptr<Surface> depth;
    Surface* savedTarget = nullptr;
    Surface* savedDepth = nullptr;
    Viewport savedViewport;
    bool active = false;
};
} // namespace gfx
