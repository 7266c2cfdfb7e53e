// One headless window with an OpenGL context for the tests that draw, and a device on it.
#pragma once

#include "platform/gfx/Device.h"
#include "platform/os/Platform.h"

#include <memory>
#include <vector>

namespace gfxtest
{
// Opens (once) or resizes the headless window; false when no context can be made here.
inline bool OpenWindow(int width, int height)
{
    static bool systemUp = false;
    if (!systemUp)
    {
        os::PlatformConfig config;
        config.headless = true;
        os::Configure(config);
        systemUp = os::InitSystem();
    }
    int bpp = 32;
    return systemUp && os::SetVideoMode(width, height, false, bpp);
}

inline std::unique_ptr<gfx::Device> MakeDevice(int width, int height)
{
    if (!OpenWindow(width, height)) return nullptr;
    std::unique_ptr<gfx::Direct3D> d3d = gfx::Direct3D::Create();
    if (!d3d) return nullptr;
    gfx::PresentParameters parameters;
    parameters.BackBufferWidth = static_cast<UINT>(width);
    parameters.BackBufferHeight = static_cast<UINT>(height);
    return d3d->CreateDevice(parameters);
}

struct Pixel
{
    float r, g, b, a;
};

// Reads a colour surface; pixel (x, y) from the top-left corner.
struct Picture
{
    UINT width = 0, height = 0;
    std::vector<float> rgba;
    Pixel At(UINT x, UINT y) const
    {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

inline Picture Read(gfx::Device& device, gfx::Surface* surface)
{
    Picture picture;
    picture.width = surface->GetDesc().Width;
    picture.height = surface->GetDesc().Height;
    device.GetRenderTargetData(surface, &picture.rgba);
    return picture;
}
} // namespace gfxtest
