/*
 * Hands the effect the matrix that takes one shadow caster into a light's view, through handles
 * that InitParameters must have looked up first.
 */
#include "graphics/ShadowFX.h"

#include "graphics/RenderLight.h"
#include "objects/GameObject.h"

void ShadowFX::ReleaseEffect()
{
    effect.reset();
    technique = nullptr;
    lightWorldViewProjection = nullptr;
}

void ShadowFX::InitParameters()
{
    if (!effect) return;
    technique = effect->GetTechniqueByName("ShadowMap_Tech");
    lightWorldViewProjection = Parameter("gLightWVPMtx");
}

void ShadowFX::SetShadowParameters(GameObject* owner, RenderCamera*, RenderLight* light)
{
    if (!effect || !owner || !owner->transform || !light) return;
    // Rewrites the light's shared matrix for this owner, so it must precede the read below.
    light->UpdateShadowMatrices(owner->transform->world);
    effect->SetMatrix(lightWorldViewProjection, &light->lightWorldViewProjection);
    effect->CommitChanges();
}
