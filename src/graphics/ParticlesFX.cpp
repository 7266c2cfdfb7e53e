/*
 * Looks up the effect's parameter handles, then for each quad uploads its combined matrix,
 * texture, frame transform and tint through them. The handles come from the loaded effect, so they
 * are cleared with it and InitParameters must run again before the next draw.
 */
#include "graphics/ParticlesFX.h"

#include "graphics/Quad2D.h"
#include "graphics/RenderCamera.h"

void ParticlesFX::ReleaseEffect()
{
    effect.reset();
    technique = nullptr;
    worldViewProjection = texParticle = texUV = particleColour = nullptr;
}

void ParticlesFX::InitParameters()
{
    if (!effect) return;
    technique = effect->GetTechniqueByName("Particles_Tech");
    worldViewProjection = Parameter("gWVPMtx");
    texParticle = Parameter("gTexParticle");
    texUV = Parameter("gTexUVMtx");
    particleColour = Parameter("gParticleColor");
}

void ParticlesFX::SetParticleParameters(const D3DXMATRIX& world, RenderCamera* camera, const float colour[4],
                                        Quad2D* quad)
{
    if (!effect || !camera) return;
    D3DXMATRIX wvp;
    D3DXMatrixMultiply(&wvp, &world, &camera->view);
    D3DXMatrixMultiply(&wvp, &wvp, &camera->projection);
    effect->SetMatrix(worldViewProjection, &wvp);
    // Without a quad, the texture and frame transform of the previous draw stay in force.
    if (quad)
    {
        effect->SetTexture(texParticle, quad->texture);
        effect->SetMatrix(texUV, &quad->textureMatrix);
    }
    effect->SetValue(particleColour, colour, 4 * sizeof(float));
    effect->CommitChanges();
}
