// "DeferredRender.fx": geometry buffers without lighting; created and released with the
// others, drawn by no frame.
#pragma once

#include "graphics/Shader.h"

class DeferredRenderFX : public Shader
{
  public:
    void ReleaseEffect() override;
    void InitParameters() override;
    void SetObjectParameters(GameObject* owner, RenderCamera* camera, int lightIndex,
                             const gfx::Material* material) override;

    gfx::EffectHandle worldViewProjection = nullptr, worldView = nullptr, worldViewInverseTranspose = nullptr;
    gfx::EffectHandle texDiffuse = nullptr;
};
