/*
 * Hit-tests the mouse against the rectangle UpdateBounds last stored, so a move or resize needs
 * UpdateBounds afterwards.
 */
#include "ui/UIButton.h"

#include "input/MouseState.h"

void UIButton::UpdateInput()
{
    clicked = hovered = false;
    if (!visible) return;
    const float mx = mouseState.x, my = mouseState.y;
    // Strict comparisons: a zero-sized button is never hit.
    if (left < mx && mx < right && top < my && my < bottom) hovered = true;
    if (mouseState.left.Pressed() && hovered) clicked = true;
}

void UIButton::UpdateBounds()
{
    right = x + width / 2.0f;
    bottom = y + height / 2.0f;
    left = x - width / 2.0f;
    top = y - height / 2.0f;
}
