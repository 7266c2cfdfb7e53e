/*
 * Borrows the device for flat drawing over the length of a scope. The constructor first copies the
 * render states, transforms, vertex format, texture and stage settings into members, then sets up
 * blended drawing; the destructor writes the copies back. Objects that overlap must end in reverse
 * order of creation, or an older copy is overwritten by a newer one.
 */
#include "platform/gfx/ScreenStates.h"

namespace gfx
{
ScreenStates::ScreenStates(Device* device, bool textureTransform) : device(device)
{
    states = device->CaptureStates();
    device->GetTransform(TransformState::World, &world);
    device->GetTransform(TransformState::View, &view);
    device->GetTransform(TransformState::Projection, &projection);
    format = device->GetFVF();
    texture = device->GetTexture(0);
    for (int s = 0; s < StageStates; ++s)
        stage[s] = device->GetTextureStageState(0, static_cast<TextureStageState>(s));

    device->SetRenderState(RenderState::ZEnable, FALSE);
    device->SetRenderState(RenderState::CullMode, CULL_NONE);
    device->SetRenderState(RenderState::FillMode, FILL_SOLID);
    device->SetRenderState(RenderState::AlphaTestEnable, FALSE);
    device->SetRenderState(RenderState::AlphaBlendEnable, TRUE);
    // Source alpha weighs the picture against the frame: at alpha 0.25 the result is 0.25 of the
    // picture plus 0.75 of what was there.
    device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    device->SetRenderState(RenderState::BlendOp, BLENDOP_ADD);
    device->SetTextureStageState(0, TextureStageState::ColorOp, TOP_MODULATE);
    device->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
    device->SetTextureStageState(0, TextureStageState::ColorArg2, TA_DIFFUSE);
    device->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_MODULATE);
    device->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
    device->SetTextureStageState(0, TextureStageState::AlphaArg2, TA_DIFFUSE);
    device->SetTextureStageState(0, TextureStageState::TextureTransformFlags,
                                 textureTransform ? TTFF_COUNT2 : TTFF_DISABLE);
}

ScreenStates::~ScreenStates()
{
    device->ApplyStates(states);
    device->SetTransform(TransformState::World, &world);
    device->SetTransform(TransformState::View, &view);
    device->SetTransform(TransformState::Projection, &projection);
    device->SetFVF(format);
    // The texture was saved as a plain pointer, so it must still exist here.
    device->SetTexture(0, texture);
    for (int s = 0; s < StageStates; ++s)
        device->SetTextureStageState(0, static_cast<TextureStageState>(s), stage[s]);
}
} // namespace gfx
