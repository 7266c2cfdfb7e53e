/*
 * Feeds the lighting effect its parameters. InitParameters looks up the handles once an effect is
 * loaded and writes the values that belong to the whole scene. SetObjectParameters then runs for
 * each object and light, writing the light, the matrices and the surface settings before the draw.
 * Effect parameters keep their last value, so whatever a call skips stays as an earlier call left
 * it. ReleaseEffect drops the effect together with its handles, after which the other two methods
 * return at once.
 */
#include "graphics/LightFX.h"

#include "graphics/LightManager.h"
#include "graphics/Mesh.h"
#include "graphics/RenderCamera.h"
#include "graphics/RenderLight.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"

void LightFX::ReleaseEffect()
{
    effect.reset();
    technique = nullptr;
    // The handles belong to the effect just released and mean nothing to the next one. A handle
    // added to the class belongs in this list as well as in InitParameters.
    for (gfx::EffectHandle* handle : {&eyePosition,
                                      &world,
                                      &worldViewProjection,
                                      &worldView,
                                      &worldInverseTranspose,
                                      &worldViewInverseTranspose,
                                      &texDiffuse,
                                      &texEmissive,
                                      &texSpecular,
                                      &texNormal,
                                      &emissiveFlag,
                                      &receiveShadowFlag,
                                      &castShadowFlag,
                                      &cellShadeFlag,
                                      &alphaValue,
                                      &globalAmbient,
                                      &numLights,
                                      &shadowFlag,
                                      &lightPosition,
                                      &lightDirection,
                                      &lightAmbient,
                                      &lightDiffuse,
                                      &lightSpecular,
                                      &lightAttenuation,
                                      &lightSpotPower,
                                      &lightTextureMatrix,
                                      &lightWorldViewProjection,
                                      &shadowTextureSize,
                                      &texShadow,
                                      &lightCastShadowFlag,
                                      &lightRange,
                                      &lightKind,
                                      &geometryTargetsFlag})
        *handle = nullptr;
}

// Needs a loaded effect, and has to run again after each reload, because ReleaseEffect clears what
// is looked up here.
void LightFX::InitParameters()
{
    if (!effect) return;
    technique = effect->GetTechniqueByName("Light_Tech");
    eyePosition = Parameter("gEyePosW");
    world = Parameter("gWorldMtx");
    worldViewProjection = Parameter("gWorldViewProjMtx");
    worldView = Parameter("gWorldViewMtx");
    worldInverseTranspose = Parameter("gWorldInvTrans");
    worldViewInverseTranspose = Parameter("gWorldViewInvTrans");
    texDiffuse = Parameter("gTexDiffuse");
    texEmissive = Parameter("gTexEmissive");
    texSpecular = Parameter("gTexSpecular");
    texNormal = Parameter("gTexNormal");
    emissiveFlag = Parameter("gEmissiveFlag");
    receiveShadowFlag = Parameter("gMeshReceiveShadowFlag");
    castShadowFlag = Parameter("gMeshCanCastShadowFlag");
    cellShadeFlag = Parameter("gCellShadeFlag");
    alphaValue = Parameter("gAlphaValue");
    globalAmbient = Parameter("gGlobalAmbient");
    numLights = Parameter("gNumLights");
    shadowFlag = Parameter("gShadowFlag");
    lightPosition = Parameter("gLightPosW");
    lightDirection = Parameter("gLightDirW");
    lightAmbient = Parameter("gLightAmbient");
    lightDiffuse = Parameter("gLightDiffuse");
    lightSpecular = Parameter("gLightSpec");
    lightAttenuation = Parameter("gLightAtten");
    lightSpotPower = Parameter("gLightSpotPwr");
    lightTextureMatrix = Parameter("gLightTexMtx");
    lightWorldViewProjection = Parameter("gLightWVPMtx");
    shadowTextureSize = Parameter("gShadowTexSize");
    texShadow = Parameter("gTexShadow");
    lightCastShadowFlag = Parameter("gLightCastShadowFlag");
    lightRange = Parameter("gLightRange");
    lightKind = Parameter("gLightKind");
    geometryTargetsFlag = Parameter("gGeometryTargets");

    LightManager* lights = LightManager::Instance();
    // Must come before the ambient is read for the effect two steps below.
    lights->SetAmbientFromLevel();
    effect->SetValue(globalAmbient, lights->ambient, sizeof lights->ambient);
    // SetObjectParameters leaves the ambient, the light count and the shadow switch alone, so they
    // hold the values of this moment until they are set again.
    effect->SetInt(numLights, static_cast<int>(lights->lights.size()));
    effect->SetInt(shadowFlag, lights->shadowsOn);
}

// Expects InitParameters to have run on the current effect. A missing effect, owner, transform or
// camera leaves the effect untouched.
void LightFX::SetObjectParameters(GameObject* owner, RenderCamera* camera, int lightIndex,
                                  const gfx::Material*)
{
    if (!effect || !owner || !owner->transform || !camera) return;
    const D3DXMATRIX& ownerWorld = owner->transform->world;
    const std::vector<RenderLight*>& lights = LightManager::Instance()->lights;
    // With two lights, indices 0 and 1 pass; -1 and 2 skip the block, and the light parameters
    // keep their previous values while the object is still set up.
    if (lightIndex >= 0 && static_cast<size_t>(lightIndex) < lights.size())
    {
        RenderLight* light = lights[static_cast<size_t>(lightIndex)];
        // The light's matrices are worked out for this object's world matrix, so they must be
        // refreshed before they are sent below; otherwise the object would use those of the one
        // before it.
        light->UpdateShadowMatrices(ownerWorld);
        const D3DXVECTOR3 position = light->Position();
        effect->SetValue(lightPosition, &position, sizeof position);
        effect->SetValue(lightDirection, &light->direction, sizeof light->direction);
        // The light has one colour, which serves as both ambient and diffuse. SetValue copies raw
        // bytes, so sizeof must see the array itself: four floats, 16 bytes. A pointer here would
        // send the wrong size.
        effect->SetValue(lightAmbient, light->colour, sizeof light->colour);
        effect->SetValue(lightDiffuse, light->colour, sizeof light->colour);
        effect->SetValue(lightAttenuation, light->attenuation, sizeof light->attenuation);
        effect->SetValue(lightSpotPower, light->spotPower, sizeof light->spotPower);
        effect->SetMatrix(lightTextureMatrix, &light->lightTextureMatrix);
        effect->SetMatrix(lightWorldViewProjection, &light->lightWorldViewProjection);
        effect->SetFloat(shadowTextureSize, light->shadowMapSize);
        // The light keeps ownership of its map. Without one, a null texture replaces the previous
        // light's map, and the cast flag below becomes 0 whatever castShadow says.
        effect->SetTexture(texShadow, light->shadowMap.get());
        // Each pass lights with its own light, so these follow the pass's light as well.
        effect->SetInt(lightCastShadowFlag, light->shadowMap ? light->castShadow : 0);
        effect->SetFloat(lightRange, light->range);
        effect->SetInt(lightKind, light->Kind());
    }

    const D3DXVECTOR3 eye = camera->EyePosition();
    D3DXMATRIX wv, wvp, wvInverse, wvInverseTranspose;
    // Vectors are rows here, so the matrices multiply in the order world, view, projection. The
    // world-view product is kept because the normals' matrix is derived from it too.
    D3DXMatrixMultiply(&wv, &ownerWorld, &camera->view);
    D3DXMatrixMultiply(&wvp, &wv, &camera->projection);
    // A matrix that cannot be inverted, such as one with a zero scale, makes D3DXMatrixInverse
    // return null; the identity then gives the transpose defined values to read.
    if (!D3DXMatrixInverse(&wvInverse, nullptr, &wv)) D3DXMatrixIdentity(&wvInverse);
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With x doubled,
    // the normal (1, 1, 0) becomes (0.5, 1, 0), which still meets the stretched edge (2, -1, 0) at
    // a right angle: 1 - 1 = 0.
    D3DXMatrixTranspose(&wvInverseTranspose, &wvInverse);
    effect->SetValue(eyePosition, &eye, sizeof eye);
    effect->SetMatrix(world, &ownerWorld);
    effect->SetMatrix(worldViewProjection, &wvp);
    effect->SetMatrix(worldView, &wv);
    // Taken ready-made from the transform, so it must already match the world matrix sent above.
    effect->SetMatrix(worldInverseTranspose, &owner->transform->worldInverseTranspose);
    effect->SetMatrix(worldViewInverseTranspose, &wvInverseTranspose);

    // An owner without a renderable keeps the textures, flags and alpha of the object set before
    // it.
    if (Renderable* renderable = owner->renderable)
    {
        // A renderable without a mesh sends a null texture, which clears the previous object's.
        // The same picture serves as diffuse and emissive, with emissiveFlag sent alongside.
        gfx::Texture* texture = renderable->mesh ? renderable->mesh->texture : nullptr;
        effect->SetTexture(texDiffuse, texture);
        effect->SetTexture(texEmissive, texture);
        effect->SetInt(emissiveFlag, renderable->emissive);
        effect->SetInt(receiveShadowFlag, renderable->receiveShadow);
        effect->SetInt(castShadowFlag, renderable->castShadow);
        effect->SetInt(cellShadeFlag, renderable->cellShade);
        effect->SetFloat(alphaValue, renderable->renderAlpha);
    }
    effect->SetInt(geometryTargetsFlag, geometryTargets ? 1 : 0);
    // Changes made inside an open pass reach the device only through this call, so it must follow
    // the last parameter and precede the draw.
    effect->CommitChanges();
}
