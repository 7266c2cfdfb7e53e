/*
 * Feeds the effect the world-view matrices and the diffuse texture of one object at a time.
 * InitParameters looks up the handles once the effect exists, SetObjectParameters writes through
 * them for each object, and ReleaseEffect drops them with the effect they belong to.
 */
#include "graphics/DeferredRenderFX.h"

#include "graphics/Mesh.h"
#include "graphics/RenderCamera.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"

void DeferredRenderFX::ReleaseEffect()
{
    effect.reset();
    technique = nullptr;
    worldViewProjection = worldView = worldViewInverseTranspose = texDiffuse = nullptr;
}

void DeferredRenderFX::InitParameters()
{
    if (!effect) return;
    effect->FindNextValidTechnique(nullptr, &technique);
    worldViewProjection = Parameter("gWorldViewProjMtx");
    worldView = Parameter("gWorldViewMtx");
    worldViewInverseTranspose = Parameter("gWorldViewInvTransMtx");
    texDiffuse = Parameter("gTexDiffuse");
}

void DeferredRenderFX::SetObjectParameters(GameObject* owner, RenderCamera* camera, int, const gfx::Material*)
{
    if (!effect || !owner || !owner->transform || !camera) return;
    D3DXMATRIX wv, wvp, inverse, inverseTranspose;
    D3DXMatrixMultiply(&wv, &owner->transform->world, &camera->view);
    D3DXMatrixMultiply(&wvp, &wv, &camera->projection);
    // A world scale of zero on some axis has no inverse; the identity then stands in, so the
    // normal matrix stays defined.
    if (!D3DXMatrixInverse(&inverse, nullptr, &wv)) D3DXMatrixIdentity(&inverse);
    D3DXMatrixTranspose(&inverseTranspose, &inverse);
    effect->SetMatrix(worldViewProjection, &wvp);
    effect->SetMatrix(worldView, &wv);
    effect->SetMatrix(worldViewInverseTranspose, &inverseTranspose);
    if (Renderable* renderable = owner->renderable)
        effect->SetTexture(texDiffuse, renderable->mesh ? renderable->mesh->texture : nullptr);
    // Objects change inside an open pass, where new values reach the device only once committed.
    effect->CommitChanges();
}
