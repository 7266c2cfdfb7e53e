/*
 * Turns mouse messages into state the game can poll and into a picking ray in the world. A move
 * stores the cursor position, then UpdateRay fetches the camera's matrices, casts the ray with
 * CursorRay and finds the plane point with RayPlanePoint. The ray is refreshed only by moves, so a
 * camera that turns under a resting cursor leaves it as it was. Button and wheel messages set
 * flags that RollOver ages or clears, so it has to run before each pass's messages.
 */
#include "input/MouseState.h"

#include "core/Globals.h"

#include <cmath>
#include <initializer_list>

MouseState mouseState;

MouseState::MouseState() = default;
MouseState::~MouseState() = default;

namespace
{
void ClearButton(MouseButton& button)
{
    button.down = false;
    button.word &= ~kMouseDown;
}

void PressButton(MouseButton& button)
{
    button.down = true;
    button.word |= kMouseDown;
}

// Builds the new word from the old down and was-down bits alone. A press leaves 0x01, which
// becomes 0x0F at the next roll-over and 0x07 while the button stays down; a release then leaves
// 0x06, which becomes 0x10 and after that 0.
DWORD AdvanceWord(DWORD word)
{
    const bool down = word & kMouseDown;
    const bool wasDown = word & kMouseWasDown;
    DWORD next = 0;
    if (down) next |= kMouseDown | kMouseDownCopy | kMouseWasDown;
    if (down && !wasDown) next |= kMousePressed;
    if (wasDown && !down) next |= kMouseReleased;
    return next;
}
} // namespace

PickRay CursorRay(float x, float y, float width, float height, const D3DXMATRIX& projection,
                  const D3DXMATRIX& view)
{
    // Maps the pixel to -1..1 and undoes the projection's scale, giving a view-space direction
    // with z = 1. At width 800, x = 600 gives 0.5 before the division. The y line is negated
    // because pixel rows count downwards.
    const float px = (2.0f * x / width - 1.0f) / projection._11;
    const float py = -(2.0f * y / height - 1.0f) / projection._22;
    D3DXMATRIX inverseView;
    D3DXMatrixInverse(&inverseView, nullptr, &view);
    PickRay ray;
    ray.direction = D3DXVECTOR3(px * inverseView._11 + py * inverseView._21 + inverseView._31,
                                px * inverseView._12 + py * inverseView._22 + inverseView._32,
                                px * inverseView._13 + py * inverseView._23 + inverseView._33);
    // The last row of the inverse view matrix is the camera's position in the world.
    ray.origin = D3DXVECTOR3(inverseView._41, inverseView._42, inverseView._43);
    return ray;
}

bool RayPlanePoint(const PickRay& ray, float planeHeight, D3DXVECTOR3& point)
{
    // Written as a negated comparison so that a NaN direction is refused too.
    if (!(std::fabs(ray.direction.y) > 1e-12f)) return false;
    // From height 10 to a plane at 0 with direction.y = -2, t is 5.
    const float t = (ray.origin.y - planeHeight) / -ray.direction.y;
    point = ray.origin + t * ray.direction;
    return true;
}

void MouseState::OnMouseMove(LPARAM lParam)
{
    previousX = x;
    previousY = y;
    // These take the coordinates as unsigned words, while the deltas below use the signed reading:
    // one pixel left of the client area is 65535 in x but -1 in lastX.
    x = LOWORD(static_cast<std::uintptr_t>(lParam));
    y = HIWORD(static_cast<std::uintptr_t>(lParam));
    const int signedX = GET_X_LPARAM(lParam), signedY = GET_Y_LPARAM(lParam);
    dx = signedX - lastX;
    dy = signedY - lastY;
    lastX = signedX;
    lastY = signedY;
    const D3DXVECTOR3 before = rayDirection;
    UpdateRay();
    const D3DXVECTOR3 change = rayDirection - before;
    rayDirectionChange = D3DXVECTOR3(change.x * 100.0f, change.y * 100.0f, change.z * 300.0f);
    moved = true;
}

void MouseState::UpdateRay()
{
    D3DXMATRIX projection, view;
    if (!cameraSource || !cameraSource(projection, view)) return;
    // CursorRay divides by both sizes.
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const PickRay ray =
        CursorRay(x, y, static_cast<float>(screenWidth), static_cast<float>(screenHeight), projection, view);
    rayOrigin = ray.origin;
    rayDirection = ray.direction;
    // A ray along the plane meets it nowhere: the last point stays.
    RayPlanePoint(ray, pickPlaneHeight, planePoint);
}

void MouseState::OnButtonDown(WPARAM flags)
{
    if (flags == MK_LBUTTON)
        PressButton(left);
    else if (flags == MK_RBUTTON)
        PressButton(right);
    else if (flags == MK_MBUTTON)
        PressButton(middle);
}

void MouseState::OnButtonUp(WPARAM flags)
{
    if (flags != MK_LBUTTON) ClearButton(left);
    if (flags != MK_RBUTTON) ClearButton(right);
    if (flags != MK_MBUTTON) ClearButton(middle);
}

void MouseState::OnWheel(WPARAM wParam)
{
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    wheelTotal += delta;
    if (delta > 0) wheelUp = true;
    if (delta < 0) wheelDown = true;
    if (wheelTotal == kWheelWrap || wheelTotal == -kWheelWrap) wheelTotal = 0;
}

void MouseState::RollOver()
{
    rayDirectionChange = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    moved = false;
    wheelUp = false;
    wheelDown = false;
    // Messages handled after this set down but not wasDown, so a new press reads as Pressed until
    // the next roll-over and as Held from then on.
    for (MouseButton* button : {&left, &right, &middle})
        button->wasDown = button->down;
    for (MouseButton* button : {&left, &right, &middle})
        button->word = AdvanceWord(button->word);
}

void MouseState::Reset()
{
    planePoint = rayOrigin = rayDirection = rayDirectionChange = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    previousX = previousY = x = y = 0.0f;
    left = right = middle = MouseButton();
    wheelTotal = 0;
    wheelUp = wheelDown = moved = false;
    pickPlaneHeight = 0.0f;
    lastX = dx = lastY = dy = 0;
}
