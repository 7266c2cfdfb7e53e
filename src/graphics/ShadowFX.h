// "Shadow.fx": shadow casters into a light's shadow map, and the shadow-map view.
#pragma once

#include "graphics/Shader.h"

class ShadowFX : public Shader
{
  public:
    void ReleaseEffect() override;
    void InitParameters() override;
    // The light's matrices for the owner's world, then "gLightWVPMtx", then commit.
    void SetShadowParameters(GameObject* owner, RenderCamera* camera, RenderLight* light) override;

    gfx::EffectHandle lightWorldViewProjection = nullptr;
};
