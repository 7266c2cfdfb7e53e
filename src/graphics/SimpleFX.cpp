/*
 * Gives the wire-frame effect one object's combined matrix; InitParameters must have found the
 * handle first, and ReleaseEffect drops the handles with the effect.
 */
#include "graphics/SimpleFX.h"

#include "graphics/RenderCamera.h"
#include "objects/GameObject.h"

void SimpleFX::ReleaseEffect()
{
    effect.reset();
    technique = nullptr;
    worldViewProjection = nullptr;
}

void SimpleFX::InitParameters()
{
    if (!effect) return;
    technique = effect->GetTechniqueByName("Simple_Tech");
    worldViewProjection = Parameter("gWorldViewProjMtx");
}

void SimpleFX::SetObjectParameters(GameObject* owner, RenderCamera* camera, int, const gfx::Material*)
{
    if (!effect || !owner || !owner->transform || !camera) return;
    D3DXMATRIX wvp;
    // Row vectors: world, then view, then projection; another order misplaces the object.
    D3DXMatrixMultiply(&wvp, &owner->transform->world, &camera->view);
    D3DXMatrixMultiply(&wvp, &wvp, &camera->projection);
    effect->SetMatrix(worldViewProjection, &wvp);
    effect->CommitChanges();
}
