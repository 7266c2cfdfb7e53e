/*
 * Derives a spot light's cone, culling sphere and shadow view from its angles and direction.
 * Initialize sets the fixed values; Update rebuilds the shadow matrices first and then applies the
 * debug keys, so a key press shows in the shadow view one frame later.
 */
#include "graphics/SpotLight.h"

#include "core/DebugControls.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float Reach = 100.0f;
constexpr float CullRadius = 50.0f;
constexpr float KeyStep = 10.0f;        // units per frame
constexpr float TurnStep = 0.1f;        // of the direction's x per frame
constexpr float MaxShadowView = 170.0f; // degrees
} // namespace

void SpotLight::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    castShadow = 1;
    CreateShadowResources(graphicsManager.ShadowMapSize(shadowSize));
    // Cosines fall as angles grow: 30 degrees gives about 0.87 and 45 about 0.71.
    spotPower[0] = std::cos(D3DXToRadian(innerAngle));
    spotPower[1] = std::cos(D3DXToRadian(outerAngle));
    spotPower[2] = spotFallOff;
    range = Reach;
    cullRange = CullRadius;
    // With a unit direction the sphere spans the axis from the light to its full reach.
    cullCentre = Position() + direction * CullRadius;
}

void SpotLight::Update()
{
    // Turning changes only x, so the length must be restored.
    D3DXVec3Normalize(&direction, &direction);
    const D3DXVECTOR3 eye = Position();
    const D3DXVECTOR3 at = eye + direction;
    const D3DXVECTOR3 worldUp(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&lightView, &eye, &at, &worldUp);
    // A cone of 90 degrees or more each way has no perspective view: the shadow view stops short.
    const float fieldOfView = D3DXToRadian(std::min(2.0f * outerAngle, MaxShadowView));
    D3DXMatrixPerspectiveFovLH(&lightProjection, fieldOfView, 1.0f, 0.1f, range);
    Mark(7.0f, 1.0f, 0.0f, 1.0f);

    if (!transform) return;
    const IDebugControls& controls = DebugControls();
    if (controls.On(DebugControl::LightForward)) transform->position.z += KeyStep;
    if (controls.On(DebugControl::LightBack)) transform->position.z -= KeyStep;
    // Up wins over down, and turning works only while neither is held.
    if (controls.On(DebugControl::LightUp))
        transform->position.y += KeyStep;
    else if (controls.On(DebugControl::LightDown))
        transform->position.y -= KeyStep;
    else
    {
        if (controls.On(DebugControl::LightTurnRight)) direction.x += TurnStep;
        if (controls.On(DebugControl::LightTurnLeft)) direction.x -= TurnStep;
    }
}

Component* SpotLight::Clone(GameObject* newOwner)
{
    (void)newOwner;
    return CloneAs<SpotLight>();
}
