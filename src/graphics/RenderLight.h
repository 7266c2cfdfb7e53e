// What the frame pipeline and the effects need of a light: its colour, direction, reach and
// culling sphere, its shadow map with the surfaces drawn into it, and the matrices that project
// an object into that map. The light components build on it; LightManager lists them.
#pragma once

#include "platform/gfx/Texture.h"
#include "platform/math/D3DXMath.h"

#include <memory>

class Transform;

class RenderLight
{
  public:
    RenderLight();
    virtual ~RenderLight();
    RenderLight(const RenderLight&) = delete;
    RenderLight& operator=(const RenderLight&) = delete;

    // The light's position: its owner's transform position (the origin without one).
    D3DXVECTOR3 Position() const;
    // 0 directional, 1 point, 2 spot: `kind` when set, else read from the light's settings
    // (a spot has a cone, a directional light casts a shadow, a point light neither).
    int Kind() const;

    // lightViewProjection = view x projection; lightWorldViewProjection = world x that;
    // lightTextureMatrix = that x shadowOffset. Kept until the next object.
    void UpdateShadowMatrices(const D3DXMATRIX& world);

    // An n x n R32F shadow map, a half-screen A8R8G8B8 screen map and their D16 depth surfaces;
    // at low quality a D16 depth texture is the shadow map and no screen map is made.
    // Each failure shows its message box; the light then casts no shadow into that map.
    void CreateShadowResources(float size);
    void ReleaseShadowResources();
    // The shadow map is a depth texture drawn into without a colour target (low quality).
    bool DepthOnlyShadowMap() const;
    // After a display-mode change: the shadow resources again, as the light's start made them.
    virtual void RestoreShadowResources();

    Transform* transform = nullptr; // the owner's; its position is the light's position
    int kind = -1;                  // see Kind()
    D3DXVECTOR3 cullCentre{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 direction{0.0f, 0.0f, 0.0f};
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // both the ambient and the diffuse colour
    float attenuation[3] = {1.0f, 0.0f, 0.0f};  // constant, linear, quadratic
    float spotPower[3] = {2.0f, 0.0f, 0.0f};    // cos(inner), cos(outer), fall-off
    int castShadow = 0;
    float shadowMapSize = 0.0f;
    float range = 0.0f;
    float cullRange = 0.0f; // 0: reaches everything the camera sees
    D3DXMATRIX lightView, lightProjection, lightViewProjection, lightTextureMatrix, lightWorldViewProjection;
    D3DXMATRIX shadowOffset;
    std::unique_ptr<gfx::Texture> shadowMap;
    std::unique_ptr<gfx::Texture> screenMap;
    gfx::Surface* shadowSurface = nullptr; // level 0 of shadowMap
    gfx::Surface* screenSurface = nullptr; // level 0 of screenMap
    std::unique_ptr<gfx::Surface> shadowDepth;
    std::unique_ptr<gfx::Surface> screenDepth;
};
