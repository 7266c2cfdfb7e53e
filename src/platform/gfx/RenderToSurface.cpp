// Render-to-surface helper over the device's render targets.
#include "platform/gfx/RenderToSurface.h"

#include "platform/gfx/Device.h"

namespace gfx
{
std::unique_ptr<RenderToSurface> RenderToSurface::Create(Device* device, UINT width, UINT height,
                                                         Format format, bool depthStencil, Format depthFormat)
{
    // A zero side is refused up front, so desc never holds an empty size.
    if (!device || width == 0 || height == 0) return nullptr;
    std::unique_ptr<RenderToSurface> helper(new RenderToSurface());
    helper->device = device;
    helper->desc = {format, USAGE_RENDERTARGET, width, height};
    if (depthStencil)
    {
        helper->depth = device->CreateDepthStencilSurface(width, height, depthFormat);
        if (!helper->depth) return nullptr;
    }
    return helper;
}

bool RenderToSurface::BeginScene(Surface* surface, const Viewport* viewport)
{
    if (active || !surface || !device) return false;
    // The three saves come before the first change. The two surfaces are kept as plain pointers
    // without ownership, so both must outlive the pass.
    savedTarget = device->GetRenderTarget(0);
    savedDepth = device->GetDepthStencilSurface();
    device->GetViewport(&savedViewport);
    // If the target is refused, active stays false, the depth surface is left alone and a later
    // EndScene returns false.
    if (!device->SetRenderTarget(0, surface)) return false;
    // Passes null when Create was called without depthStencil.
    device->SetDepthStencilSurface(depth.get());
    if (viewport) device->SetViewport(viewport);
    active = true;
    return true;
}

bool RenderToSurface::EndScene()
{
    if (!active) return false;
    active = false;
    if (savedTarget) device->SetRenderTarget(0, savedTarget);
    device->SetDepthStencilSurface(savedDepth);
    // Comes after the target, so a viewport change made by SetRenderTarget cannot replace the
    // saved one.
    device->SetViewport(&savedViewport);
    return true;
}
} // namespace gfx
