// "DebugWireFrame.fx": the scene as wire frame.
#pragma once

#include "graphics/Shader.h"

// Draws with a single matrix per object, ignoring light index and material; its handle is valid
// only while the effect lives.
class SimpleFX : public Shader
{
  public:
    void ReleaseEffect() override;
    void InitParameters() override;
    void SetObjectParameters(GameObject* owner, RenderCamera* camera, int lightIndex,
                             const gfx::Material* material) override;

    gfx::EffectHandle worldViewProjection = nullptr;
};
