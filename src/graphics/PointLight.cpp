#include "graphics/PointLight.h"

#include "objects/GameObject.h"

void PointLight::Initialize()
{
    // Set first, because Position() reads the transform and falls back to the origin without one.
    transform = owner ? owner->transform.Get() : nullptr;
    const D3DXVECTOR3 position = Position();
    // A light at (0, 10, 0) normalises to (0, 1, 0) and is then negated to (0, -1, 0).
    D3DXVec3Normalize(&direction, &position);
    direction = -direction;
}

void PointLight::Update()
{
    Mark(5.0f, 1.0f, 1.0f, 1.0f);
}

Component* PointLight::Clone(GameObject* newOwner)
{
    (void)newOwner;
    return CloneAs<PointLight>();
}
