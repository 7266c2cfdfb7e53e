/*
 * Places a directional light and builds the view and projection its shadow map is drawn with.
 * Initialize sets the height and depth, and Update then moves the light along x with the camera's
 * target.
 */
#include "graphics/DirectLight.h"

#include "core/Globals.h"
#include "graphics/CameraBase.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"

namespace
{
constexpr float Distance = 180.0f;     // how far back along its direction the light starts
constexpr float SideOffset = 100.0f;   // how far left of the camera's target it stands
constexpr float FallbackFar = 1000.0f; // shadow depth while there is no camera
} // namespace

void DirectLight::Initialize()
{
    camera = CurrentCamera();
    cameraTransform = camera ? camera->cameraTransform : nullptr;
    transform = owner ? owner->transform.Get() : nullptr;
    // The direction is reversed: (0, -1, 0) puts the light at (0, 180, 0).
    if (transform) transform->position = direction * -Distance;
    castShadow = 1;
    CreateShadowResources(graphicsManager.ShadowMapSize(shadowSize));
}

void DirectLight::Update()
{
    // Looked up again while none is known, as the light may be initialized before a camera exists.
    if (!camera) camera = CurrentCamera();
    const Transform* target = camera ? camera->target : nullptr;
    D3DXVECTOR3 eye = Position();
    if (target && transform)
    {
        // Only x follows; y and z stay as set. A target at x = 300 puts the light at x = 200.
        transform->position.x = target->position.x - SideOffset;
        eye = transform->position;
    }
    const D3DXVECTOR3 at =
        target ? D3DXVECTOR3(target->position.x, 0.0f, target->position.z) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 worldUp(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&lightView, &eye, &at, &worldUp);
    D3DXMatrixOrthoLH(&lightProjection, static_cast<float>(screenWidth), static_cast<float>(screenHeight),
                      0.01f, camera ? camera->farPlane : FallbackFar);
    Mark(10.0f, 0.0f, 1.0f, 1.0f);
}

Component* DirectLight::Clone(GameObject* newOwner)
{
    (void)newOwner;
    return CloneAs<DirectLight>();
}
