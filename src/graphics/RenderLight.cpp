#include "graphics/RenderLight.h"

#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "objects/Transform.h"
#include "platform/gfx/Device.h"
#include "platform/os/Win32.h"

RenderLight::RenderLight()
{
    for (D3DXMATRIX* m : {&lightView, &lightProjection, &lightViewProjection, &lightTextureMatrix,
                          &lightWorldViewProjection, &shadowOffset})
        D3DXMatrixIdentity(m);
}

RenderLight::~RenderLight()
{
    ReleaseShadowResources();
}

D3DXVECTOR3 RenderLight::Position() const
{
    return transform ? transform->position : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

int RenderLight::Kind() const
{
    if (kind >= 0) return kind;
    if (spotPower[0] <= 1.0f) // a cosine: the light has a cone
        return 2;
    return castShadow ? 0 : 1;
}

void RenderLight::UpdateShadowMatrices(const D3DXMATRIX& world)
{
    D3DXMatrixMultiply(&lightViewProjection, &lightView, &lightProjection);
    D3DXMatrixMultiply(&lightWorldViewProjection, &world, &lightViewProjection);
    D3DXMatrixMultiply(&lightTextureMatrix, &lightWorldViewProjection, &shadowOffset);
}

void RenderLight::CreateShadowResources(float size)
{
    ReleaseShadowResources();
    shadowMapSize = size;
    // Projected x, y to texture u, v, with the half-texel offset to texel centres.
    const float half = 0.5f + 0.5f / size;
    shadowOffset = D3DXMATRIX(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, half,
                              half, 0.0f, 1.0f);
    gfx::Device* device = gfx::GetDevice();
    if (!device) return;
    const UINT n = static_cast<UINT>(size);
    const UINT halfWidth = static_cast<UINT>(screenWidth / 2),
               halfHeight = static_cast<UINT>(screenHeight / 2);
    const bool low = graphicsManager.quality == GraphicsQuality::Low;
    // At low quality the map is the casters' depth itself, read back as the picture: no colour
    // target to fill and keep beside it. (Where a driver cannot read depth as a picture, the
    // colour map below.)
    if (low) shadowMap = device->CreateTexture(n, n, 1, gfx::USAGE_DEPTHSTENCIL, gfx::Format::D16);
    if (!shadowMap) shadowMap = device->CreateTexture(n, n, 1, gfx::USAGE_RENDERTARGET, gfx::Format::R32F);
    if (shadowMap)
        shadowSurface = shadowMap->GetSurfaceLevel(0);
    else
        MessageBoxA(nullptr, "Unable to create shadow map!", nullptr, MB_OK | MB_ICONERROR);
    if (!DepthOnlyShadowMap())
    {
        shadowDepth = device->CreateDepthStencilSurface(n, n, gfx::Format::D16);
        if (!shadowDepth)
            MessageBoxA(nullptr, "Unable to create shadow depth surface!", nullptr, MB_OK | MB_ICONERROR);
    }
    // No pass draws into the screen map yet: at low quality its memory is spared.
    if (low) return;
    screenMap =
        device->CreateTexture(halfWidth, halfHeight, 1, gfx::USAGE_RENDERTARGET, gfx::Format::A8R8G8B8);
    if (screenMap)
        screenSurface = screenMap->GetSurfaceLevel(0);
    else
        MessageBoxA(nullptr, "Unable to create screen map!", nullptr, MB_OK | MB_ICONERROR);
    screenDepth = device->CreateDepthStencilSurface(halfWidth, halfHeight, gfx::Format::D16);
    if (!screenDepth)
        MessageBoxA(nullptr, "Unable to create general depth surface!", nullptr, MB_OK | MB_ICONERROR);
}

bool RenderLight::DepthOnlyShadowMap() const
{
    return shadowMap && shadowMap->GetFormat() == gfx::Format::D16;
}

void RenderLight::ReleaseShadowResources()
{
    shadowSurface = nullptr;
    screenSurface = nullptr;
    shadowMap.reset();
    screenMap.reset();
    shadowDepth.reset();
    screenDepth.reset();
}

void RenderLight::RestoreShadowResources()
{
    if (castShadow && shadowMapSize > 0.0f) CreateShadowResources(shadowMapSize);
}
