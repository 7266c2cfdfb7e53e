/*
 * Sets a widget's size and place; each change ends in UpdateBounds, so a subclass's stored
 * rectangle follows.
 */
#include "ui/UIComponent.h"

#include "core/Globals.h"

// effects is built before quad, so its constructor may only store the owner, not use its quad.
UIComponent::UIComponent() : effects(this), quad(std::make_unique<Quad2D>())
{
    D3DXMatrixIdentity(&world);
}

UIComponent::~UIComponent() = default;

void UIComponent::Rescale(bool remember)
{
    if (remember)
    {
        // A width of 320 gives 0.25, which becomes 480 on a screen 1920 wide.
        relativeWidth = width / ReferenceWidth;
        relativeHeight = height / ReferenceHeight;
    }
    width = initialWidth = relativeWidth * screenWidth;
    height = initialHeight = relativeHeight * screenHeight;
    UpdateBounds();
}

void UIComponent::SetSize(float w, float h)
{
    width = initialWidth = w;
    height = initialHeight = h;
    UpdateBounds();
}

void UIComponent::SetSize(const D3DXVECTOR2& size)
{
    SetSize(size.x, size.y);
}

void UIComponent::SetPosition(float newX, float newY, float newZ)
{
    x = newX;
    y = newY;
    z = newZ;
    UpdateBounds();
}

void UIComponent::SetPosition(const D3DXVECTOR3& position)
{
    SetPosition(position.x, position.y, position.z);
}

void UIComponent::SetPositionAndSize(const D3DXVECTOR3& position, const D3DXVECTOR2& size)
{
    SetPosition(position);
    SetSize(size);
}
