// A cone of light with its own perspective shadow map, movable with debug keys.
#pragma once

#include "graphics/Light.h"

class SpotLight : public Light
{
  public:
    SpotLight() { kind = LIGHT_SPOT; }
    // Its cone from the angles, a 100-unit reach, a culling sphere 50 units ahead, a shadow map.
    void Initialize() override;
    // The shadow view along its direction and the debug keys that move and turn it.
    void Update() override;
    Component* Clone(GameObject* newOwner) override;

    static constexpr float shadowSize = 512.0f;
};
