// The sun of a level: it follows the camera's target sideways and casts one big orthographic
// shadow over the scene.
#pragma once

#include "graphics/Light.h"

class CameraBase;

class DirectLight : public Light
{
  public:
    DirectLight() { kind = LIGHT_DIRECTIONAL; }
    // Stands 180 units back along its direction and casts a shadow.
    void Initialize() override;
    // Follows the camera's target sideways, looking down at it, with an orthographic shadow view.
    void Update() override;
    Component* Clone(GameObject* newOwner) override;

    static constexpr float shadowSize = 2048.0f;
    CameraBase* camera = nullptr; // the current camera at Initialize
    Transform* cameraTransform = nullptr;
};
