// "Particles.fx": one textured, tinted quad per particle.
#pragma once

#include "graphics/Shader.h"

// The handles hold good only between InitParameters and ReleaseEffect; with no effect loaded,
// InitParameters and SetParticleParameters return without doing anything.
class ParticlesFX : public Shader
{
  public:
    void ReleaseEffect() override;
    void InitParameters() override;
    void SetParticleParameters(const D3DXMATRIX& world, RenderCamera* camera, const float colour[4],
                               Quad2D* quad) override;

    gfx::EffectHandle worldViewProjection = nullptr, texParticle = nullptr, texUV = nullptr,
                      particleColour = nullptr;
};
