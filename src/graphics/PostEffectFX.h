// "PostEffect.fx": the deferred combine, one screen quad per light over the geometry targets.
#pragma once

#include "graphics/Shader.h"

class PostEffectFX : public Shader
{
  public:
    void ReleaseEffect() override;
    // Also the pixel steps of the screen and the random texture.
    void InitParameters() override;
    void SetCombineParameters(gfx::Texture* colour, gfx::Texture* viewPosition, gfx::Texture* normal,
                              gfx::Texture* cellShade, RenderCamera* camera, RenderLight* light) override;

    gfx::EffectHandle finalTarget = nullptr, normalTarget = nullptr, positionTarget = nullptr,
                      infoTarget = nullptr;
    gfx::EffectHandle globalAmbient = nullptr, lightDiffuse = nullptr, lightPositionView = nullptr;
    gfx::EffectHandle lightDirectionView = nullptr, lightAttenuation = nullptr, lightSpotPower = nullptr;
    gfx::EffectHandle lightTextureMatrix = nullptr, lightWorldViewProjection = nullptr,
                      lightCastShadowFlag = nullptr;
    gfx::EffectHandle pixelStepX = nullptr, pixelStepY = nullptr, randomTexture = nullptr;
};
