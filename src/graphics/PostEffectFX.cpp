/*
 * Feeds the deferred combine, which shades the screen from the geometry targets for one light at a
 * time. InitParameters caches the handles and sets the values that depend only on the screen size;
 * SetCombineParameters then uploads the targets and one light, moving the light's position and
 * direction into view space. ReleaseEffect clears the handles, so InitParameters must run again
 * once a new effect is loaded.
 */
#include "graphics/PostEffectFX.h"

#include "core/Globals.h"
#include "graphics/LightManager.h"
#include "graphics/RenderCamera.h"
#include "graphics/RenderLight.h"
#include "graphics/TextureManager.h"

void PostEffectFX::ReleaseEffect()
{
    effect.reset();
    technique = nullptr;
    // A handle added to the class belongs in this list too, or it would outlive the effect it came
    // from.
    for (gfx::EffectHandle* handle :
         {&finalTarget, &normalTarget, &positionTarget, &infoTarget, &globalAmbient, &lightDiffuse,
          &lightPositionView, &lightDirectionView, &lightAttenuation, &lightSpotPower, &lightTextureMatrix,
          &lightWorldViewProjection, &lightCastShadowFlag, &pixelStepX, &pixelStepY, &randomTexture})
        *handle = nullptr;
}

void PostEffectFX::InitParameters()
{
    if (!effect) return;
    technique = effect->GetTechniqueByName("CombinePostEffect_Tech");
    finalTarget = Parameter("gFinalRenderTargetTex");
    normalTarget = Parameter("gNormalRenderTargetTex");
    positionTarget = Parameter("gPosXYMapRenderTargetTex");
    infoTarget = Parameter("gRenderInfoTex");
    globalAmbient = Parameter("gGlobalAmbient");
    lightDiffuse = Parameter("gLightDiffuse");
    lightPositionView = Parameter("gLightPosV");
    lightDirectionView = Parameter("gLightDirV");
    lightAttenuation = Parameter("gLightAtten");
    lightSpotPower = Parameter("gLightSpotPwr");
    lightTextureMatrix = Parameter("gLightTexMtx");
    lightWorldViewProjection = Parameter("gLightWVPMtx");
    lightCastShadowFlag = Parameter("gLightCastShadowFlag");
    pixelStepX = Parameter("gPixelStepX");
    pixelStepY = Parameter("gPixelStepY");
    randomTexture = Parameter("gRandomTex");
    // One pixel as a fraction of the screen: 800 pixels across give a step of 0.00125. A size of
    // zero or less counts as 1, which avoids a division by zero. The steps are set only here, so
    // they follow a new screen size when this runs again.
    effect->SetFloat(pixelStepX, 1.0f / static_cast<float>(screenWidth > 0 ? screenWidth : 1));
    effect->SetFloat(pixelStepY, 1.0f / static_cast<float>(screenHeight > 0 ? screenHeight : 1));
}

void PostEffectFX::SetCombineParameters(gfx::Texture* colour, gfx::Texture* viewPosition,
                                        gfx::Texture* normal, gfx::Texture* cellShade, RenderCamera* camera,
                                        RenderLight* light)
{
    // A missing light leaves the previous parameters untouched, while a missing camera still
    // uploads the light, with zero vectors for its view-space position and direction.
    if (!effect || !light) return;
    effect->SetTexture(finalTarget, colour);
    effect->SetTexture(normalTarget, normal);
    effect->SetTexture(positionTarget, viewPosition);
    effect->SetTexture(infoTarget, cellShade);
    // Set here rather than at the start: setting it reads the picture, which only this view draws.
    effect->SetTexture(randomTexture, TextureManager::Instance()->Get("RandomNormalTex"));
    effect->SetValue(globalAmbient, LightManager::Instance()->ambient, 4 * sizeof(float));
    effect->SetValue(lightDiffuse, light->colour, sizeof light->colour);
    D3DXVECTOR3 positionView(0.0f, 0.0f, 0.0f), directionView(0.0f, 0.0f, 0.0f);
    if (camera)
    {
        // Without a transform the position stays (0, 0, 0), which in view space is the camera's
        // own place.
        if (light->transform)
        {
            const D3DXVECTOR3 position = light->Position();
            // A point takes the view's translation as well as its rotation; the direction below
            // takes only the rotation, so moving the camera without turning it leaves the
            // direction unchanged.
            D3DXVec3TransformCoord(&positionView, &position, &camera->view);
        }
        D3DXVec3TransformNormal(&directionView, &light->direction, &camera->view);
    }
    effect->SetValue(lightPositionView, &positionView, sizeof positionView);
    effect->SetValue(lightDirectionView, &directionView, sizeof directionView);
    effect->SetValue(lightAttenuation, light->attenuation, sizeof light->attenuation);
    effect->SetValue(lightSpotPower, light->spotPower, sizeof light->spotPower);
    // Both matrices go out as last stored in the light; nothing here recomputes them.
    effect->SetMatrix(lightTextureMatrix, &light->lightTextureMatrix);
    effect->SetMatrix(lightWorldViewProjection, &light->lightWorldViewProjection);
    effect->SetInt(lightCastShadowFlag, light->castShadow);
    effect->CommitChanges();
}
