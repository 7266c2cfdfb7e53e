#include "ui/UIDrawStates.h"

using namespace gfx;

UIDrawStates::UIDrawStates(Device* device, const D3DXMATRIX& projection, const D3DXMATRIX& view)
    : device(device)
{
    states = device->CaptureStates();
    device->GetTransform(TransformState::World, &world);
    device->GetTransform(TransformState::View, &savedView);
    device->GetTransform(TransformState::Projection, &savedProjection);
    for (int s = 0; s < StageStates; ++s)
        stage[s] = device->GetTextureStageState(0, static_cast<TextureStageState>(s));

    device->SetFVF(VertexFormat::PositionDiffuseTex1);
    device->SetTransform(TransformState::View, &view);
    device->SetTransform(TransformState::Projection, &projection);
    device->SetRenderState(RenderState::ZEnable, FALSE);
    device->SetRenderState(RenderState::CullMode, CULL_NONE);
    device->SetRenderState(RenderState::FillMode, FILL_SOLID);
    device->SetRenderState(RenderState::AlphaBlendEnable, TRUE);
    device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    device->SetRenderState(RenderState::BlendOp, BLENDOP_ADD);
    device->SetTextureStageState(0, TextureStageState::ColorOp, TOP_MODULATE);
    device->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
    device->SetTextureStageState(0, TextureStageState::ColorArg2, TA_DIFFUSE);
    device->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_MODULATE);
    device->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
    device->SetTextureStageState(0, TextureStageState::AlphaArg2, TA_DIFFUSE);
    device->SetTextureStageState(0, TextureStageState::TextureTransformFlags, TTFF_COUNT2);
}

UIDrawStates::~UIDrawStates()
{
    device->ApplyStates(states);
    device->SetTransform(TransformState::World, &world);
    device->SetTransform(TransformState::View, &savedView);
    device->SetTransform(TransformState::Projection, &savedProjection);
    for (int s = 0; s < StageStates; ++s)
        device->SetTextureStageState(0, static_cast<TextureStageState>(s), stage[s]);
}
