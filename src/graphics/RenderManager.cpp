#include "graphics/RenderManager.h"

#include "core/StableSort.h"
#include "graphics/GraphicsManager.h"
#include "graphics/LightFX.h"
#include "graphics/LightManager.h"
#include "graphics/Mesh.h"
#include "graphics/RenderCamera.h"
#include "graphics/RenderLight.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"
#include "objects/GameObject.h"

#include <algorithm>
#include <cmath>

std::vector<Renderable*>* RenderManager::ListFor(const std::string& layer)
{
    if (layer == "World") return &worldList;
    if (layer == "Particle") return &particleList;
    if (layer == "UIWorld") return &uiWorldList;
    return nullptr;
}

void RenderManager::AddRenderable(Renderable* renderable)
{
    if (std::vector<Renderable*>* list = ListFor(renderable->drawLayer)) list->push_back(renderable);
}

void RenderManager::RemoveRenderable(Renderable* renderable)
{
    if (std::vector<Renderable*>* list = ListFor(renderable->drawLayer))
        list->erase(std::remove(list->begin(), list->end(), renderable), list->end());
}

void RenderManager::ClearLists()
{
    worldList.clear();
    particleList.clear();
}

namespace
{
// Most opaque first. The list is nearly sorted from the last pass, so this costs one look at
// each entry.
void SortByAlpha(std::vector<Renderable*>& list)
{
    InsertionSort(list.begin(), list.end(),
                  [](const Renderable* a, const Renderable* b) { return a->renderAlpha > b->renderAlpha; });
}
} // namespace

namespace
{
// How far along its direction a sun's shadow map records casters: the depth its projection spans
// (an orthographic one; a perspective one's far plane lies beyond any view this game has).
float ShadowDepth(const RenderLight& light)
{
    const D3DXMATRIX& p = light.lightProjection;
    constexpr float kFar = 10000.0f;
    return p._34 == 0.0f && p._33 != 0.0f ? std::min(1.0f / std::fabs(p._33), kFar) : kFar;
}

// A sun's caster shadows what lies down-light of it: it counts when it is inside the light's own
// frustum (the map records it) and its sphere, swept along the light's direction as deep as the
// map reaches, passes through the view. An object just outside the view still shadows what is in
// it; one whose shadow falls away from the view costs the map nothing.
bool ShadowFallsInView(const RenderCamera& camera, const RenderLight& light, const D3DXVECTOR3& centre,
                       float radius)
{
    RenderCamera sun;
    sun.view = light.lightView;
    sun.projection = light.lightProjection;
    sun.UpdateFrustum();
    if (!sun.SphereInFrustum(centre, radius)) return false;
    D3DXVECTOR3 along;
    if (D3DXVec3LengthSq(&light.direction) <= 0.0f) return camera.SphereInFrustum(centre, radius);
    D3DXVec3Normalize(&along, &light.direction);
    return camera.SweptSphereInFrustum(centre, radius, along * ShadowDepth(light));
}
} // namespace

bool RenderManager::IsVisible(RenderCamera* camera, RenderLight* light, Renderable* renderable, bool shadow) const
{
    if (!camera || !renderable || !renderable->owner || !renderable->owner->transform)
        return false;
    const Transform& transform = *renderable->owner->transform;
    D3DXVECTOR3 modelCentre(0.0f, 0.0f, 0.0f);
    float radius = 0.0f;
    if (renderable->mesh)
    {
        modelCentre = renderable->mesh->boundingCentre;
        radius = renderable->mesh->boundingRadius;
    }
    D3DXVECTOR3 centre;
    D3DXVec3TransformCoord(&centre, &modelCentre, &transform.world);
    radius *= std::max(std::max(std::fabs(transform.scale.x), std::fabs(transform.scale.y)), std::fabs(transform.scale.z));
    if (shadow && light && light->Kind() == 0) return ShadowFallsInView(*camera, *light, centre, radius);
    if (!camera->SphereInFrustum(centre, radius))
        return false;
    // A block of ground's sphere reaches far above and below it: its box says what the view
    // holds. A skinned mesh's box is its rest pose's, which its animations leave.
    if (renderable->mesh && renderable->mesh->meshType == MESH_STATIC &&
        renderable->mesh->boxHalfExtents != D3DXVECTOR3(0.0f, 0.0f, 0.0f) &&
        !camera->BoxInFrustum(transform.world, renderable->mesh->boxCentre, renderable->mesh->boxHalfExtents))
        return false;
    if (!light || light->cullRange == 0.0f)
        return true;
    const D3DXVECTOR3 apart = centre - light->cullCentre;
    const float reach = radius + light->cullRange;
    return D3DXVec3LengthSq(&apart) <= reach * reach && camera->SphereInFrustum(light->cullCentre, light->cullRange);
}

namespace
{
bool Opaque(const Renderable* renderable)
{
    if (renderable->renderAlpha < 1.0f || !renderable->mesh) return false;
    const gfx::Texture* texture = renderable->mesh->texture;
    return !texture || texture->Opaque();
}

// Sets the culling for each draw of a pass, and puts back the pass's own when it ends.
class PassCulling
{
  public:
    explicit PassCulling(gfx::Device* device)
        : device(device), own(device ? device->GetRenderState(gfx::RenderState::CullMode) : gfx::CULL_NONE)
    {
    }
    ~PassCulling()
    {
        if (device) device->SetRenderState(gfx::RenderState::CullMode, own);
    }
    PassCulling(const PassCulling&) = delete;
    PassCulling& operator=(const PassCulling&) = delete;
    // Only a pass that draws both sides (the lit and shadow passes do) gains by leaving some out.
    void For(const Renderable* renderable, bool mayCull)
    {
        if (device && own == gfx::CULL_NONE)
            device->SetRenderState(gfx::RenderState::CullMode,
                                   mayCull ? RenderManager::Instance()->Culling(renderable) : gfx::CULL_NONE);
    }

  private:
    gfx::Device* device;
    DWORD own;
};
} // namespace

DWORD RenderManager::Culling(const Renderable* renderable) const
{
    if (!cullSolidBackFaces || !renderable->mesh || !renderable->mesh->Solid() || !renderable->owner ||
        !renderable->owner->transform)
        return gfx::CULL_NONE;
    const D3DXMATRIX& m = renderable->owner->transform->world;
    const float determinant = m._11 * (m._22 * m._33 - m._23 * m._32) - m._12 * (m._21 * m._33 - m._23 * m._31) +
                              m._13 * (m._21 * m._32 - m._22 * m._31);
    return determinant < 0.0f ? gfx::CULL_CW : gfx::CULL_CCW;
}

const std::vector<Renderable*>& RenderManager::DrawOrder(RenderCamera* camera)
{
    drawOrder.clear();
    opaqueByDepth.clear();
    const D3DXVECTOR3 eye = camera ? camera->EyePosition() : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    for (Renderable* renderable : worldList)
    {
        if (!camera || !Opaque(renderable) || !renderable->owner || !renderable->owner->transform)
        {
            drawOrder.push_back(renderable);
            continue;
        }
        D3DXVECTOR3 centre;
        D3DXVec3TransformCoord(&centre, &renderable->mesh->boundingCentre,
                               &renderable->owner->transform->world);
        const D3DXVECTOR3 apart = centre - eye;
        opaqueByDepth.emplace_back(D3DXVec3LengthSq(&apart), renderable);
    }
    std::stable_sort(opaqueByDepth.begin(), opaqueByDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    drawOrder.insert(drawOrder.begin(), opaqueByDepth.size(), nullptr);
    for (size_t i = 0; i < opaqueByDepth.size(); ++i)
        drawOrder[i] = opaqueByDepth[i].second;
    return drawOrder;
}

void RenderManager::DrawLit(Shader* effect, RenderCamera* camera, int lightIndex)
{
    SortByAlpha(worldList);
    gfx::Device* device = graphicsManager.device.get();
    const std::vector<RenderLight*>& lights = LightManager::Instance()->lights;
    RenderLight* light = (lightIndex >= 0 && static_cast<size_t>(lightIndex) < lights.size())
                             ? lights[static_cast<size_t>(lightIndex)]
                             : nullptr;
    const std::vector<Renderable*>& order = DrawOrder(camera);
    const bool litEffect = effect == static_cast<Shader*>(graphicsManager.lightFx.get());
    // An opaque object over-blended onto the picture replaces what is there: the lit effect's
    // first pass draws the opaque ones unblended, which saves the software rasteriser reading
    // the picture back under every pixel.
    const bool overBlended = device && litEffect &&
                             device->GetRenderState(gfx::RenderState::AlphaBlendEnable) &&
                             device->GetRenderState(gfx::RenderState::SrcBlend) == gfx::BLEND_SRCALPHA &&
                             device->GetRenderState(gfx::RenderState::DestBlend) == gfx::BLEND_INVSRCALPHA;
    if (overBlended && !opaqueByDepth.empty()) device->SetRenderState(gfx::RenderState::AlphaBlendEnable, FALSE);
    // What shows through a see-through object includes its far side; the debug views show all.
    PassCulling culling(device);
    for (size_t i = 0; i < order.size(); ++i)
    {
        Renderable* renderable = order[i];
        if (overBlended && i == opaqueByDepth.size())
            device->SetRenderState(gfx::RenderState::AlphaBlendEnable, TRUE);
        if (!renderable->active)
            continue;
        if (!IsVisible(camera, light, renderable, false))
        {
            renderable->culled = true;
            continue;
        }
        if (device)
            device->SetTransform(gfx::TransformState::World, &renderable->owner->transform->world);
        if (effect)
            effect->SetObjectParameters(renderable->owner, camera, lightIndex, nullptr);
        renderable->culled = false;
        culling.For(renderable, litEffect && i < opaqueByDepth.size());
        renderable->Draw();
        ++graphicsManager.objectsDrawn;
    }
    if (overBlended) device->SetRenderState(gfx::RenderState::AlphaBlendEnable, TRUE);
}

namespace
{
// At low quality a sun's casters go into its map without the detail one texel of it cannot hold:
// their vertices gathered in cells about a texel wide, in the caster's own units (a power of two,
// so casters of one mesh at nearby scales share one coarse version). 0 for every face.
float CoarseCellFor(const RenderLight* light, const Renderable& renderable)
{
    if (graphicsManager.quality != GraphicsQuality::Low || !light || light->Kind() != 0 ||
        light->shadowMapSize <= 0.0f || light->lightProjection._11 == 0.0f || !renderable.owner ||
        !renderable.owner->transform)
        return 0.0f;
    const float texel = 2.0f / std::fabs(light->lightProjection._11) / light->shadowMapSize;
    const D3DXVECTOR3& scale = renderable.owner->transform->scale;
    const float largest = std::max(std::max(std::fabs(scale.x), std::fabs(scale.y)), std::fabs(scale.z));
    if (largest <= 0.0f) return 0.0f;
    return std::exp2(std::round(std::log2(texel / largest)));
}
} // namespace

void RenderManager::DrawShadowCasters(Shader* effect, RenderCamera* camera, RenderLight* light)
{
    gfx::Device* device = graphicsManager.device.get();
    // The map keeps the nearest depth, which a solid mesh's front faces give.
    PassCulling culling(device);
    for (Renderable* renderable : worldList)
    {
        // What casts no shadow costs the pass nothing: no cull test, no shadow matrices.
        if (!renderable->castShadow || !IsVisible(camera, light, renderable, true))
            continue;
        culling.For(renderable, true);
        if (device)
            device->SetTransform(gfx::TransformState::World, &renderable->owner->transform->world);
        if (effect)
            effect->SetShadowParameters(renderable->owner, camera, light);
        renderable->DrawCaster(CoarseCellFor(light, *renderable));
    }
}

void RenderManager::DrawUIWorld(RenderCamera* camera)
{
    graphicsManager.ResetTransforms();
    gfx::Device* device = graphicsManager.device.get();
    if (!camera || !device)
        return;
    device->SetFVF(gfx::VertexFormat::PositionDiffuseTex1);
    device->SetTransform(gfx::TransformState::View, &camera->view);
    device->SetTransform(gfx::TransformState::Projection, &camera->projection);
    for (Renderable* renderable : uiWorldList)
    {
        if (!renderable->owner || !renderable->owner->transform)
            continue;
        device->SetTransform(gfx::TransformState::World, &renderable->owner->transform->world);
        renderable->Draw();
    }
}
