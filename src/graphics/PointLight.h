// A light at a point that shines towards the level's origin; it lights a pass but casts no shadow.
#pragma once

#include "graphics/Light.h"

class PointLight : public Light
{
  public:
    PointLight() { kind = LIGHT_POINT; }
    // Points from its position towards the origin; never casts a shadow.
    void Initialize() override;
    void Update() override;
    Component* Clone(GameObject* newOwner) override;
};
