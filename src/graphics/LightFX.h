// "Light.fx": the lit scene, one pass per light, to the back buffer or to the four geometry
// targets of the deferred view.
#pragma once

#include "graphics/Shader.h"

class LightFX : public Shader
{
  public:
    void ReleaseEffect() override;
    void InitParameters() override;
    // The pass's light (index below the light count) with its matrices for this object, then
    // the object's own parameters, then commit.
    void SetObjectParameters(GameObject* owner, RenderCamera* camera, int lightIndex,
                             const gfx::Material* material) override;

    gfx::EffectHandle eyePosition = nullptr, world = nullptr, worldViewProjection = nullptr,
                      worldView = nullptr;
    gfx::EffectHandle worldInverseTranspose = nullptr, worldViewInverseTranspose = nullptr;
    gfx::EffectHandle texDiffuse = nullptr, texEmissive = nullptr;
    gfx::EffectHandle texSpecular = nullptr, texNormal = nullptr;
    gfx::EffectHandle emissiveFlag = nullptr, receiveShadowFlag = nullptr, castShadowFlag = nullptr;
    gfx::EffectHandle cellShadeFlag = nullptr, alphaValue = nullptr;
    gfx::EffectHandle globalAmbient = nullptr, numLights = nullptr, shadowFlag = nullptr;
    // Per light
    gfx::EffectHandle lightPosition = nullptr, lightDirection = nullptr, lightAmbient = nullptr;
    gfx::EffectHandle lightDiffuse = nullptr, lightSpecular = nullptr, lightAttenuation = nullptr;
    gfx::EffectHandle lightSpotPower = nullptr, lightTextureMatrix = nullptr,
                      lightWorldViewProjection = nullptr;
    gfx::EffectHandle shadowTextureSize = nullptr, texShadow = nullptr;
    gfx::EffectHandle lightCastShadowFlag = nullptr, lightRange = nullptr, lightKind = nullptr;
    gfx::EffectHandle geometryTargetsFlag = nullptr;

    // Set while the deferred view's geometry pass draws: only then do the shaders work out the
    // view-space position and normal for targets 1 to 3.
    bool geometryTargets = false;
};
