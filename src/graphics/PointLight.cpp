#include "graphics/PointLight.h"

#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"

void PointLight::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    const D3DXVECTOR3 position = Position();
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
    PointLight* copy = ComponentFactory::Instance()->CreateByType<PointLight>();
    if (copy) CopyInto(*copy);
    return copy;
}
