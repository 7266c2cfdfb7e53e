/*
 * Adds the quad layout and the UI's camera on top of the states its base constructor sets first.
 */
#include "ui/UIDrawStates.h"

UIDrawStates::UIDrawStates(gfx::Device* device, const D3DXMATRIX& projection, const D3DXMATRIX& view)
    : gfx::ScreenStates(device, true)
{
    device->SetFVF(gfx::VertexFormat::PositionDiffuseTex1);
    device->SetTransform(gfx::TransformState::View, &view);
    device->SetTransform(gfx::TransformState::Projection, &projection);
}
