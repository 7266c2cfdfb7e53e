// The mouse as the game polls it: the window procedure feeds moves, buttons and the wheel in,
// the once-per-pass roll-over takes the copies game code compares against, and the cursor ray
// through the current camera gives the point on the picking plane under the cursor.
#pragma once

#include "platform/math/D3DXMath.h"
#include "platform/os/Win32.h"

// Bits of a button's state word, advanced once per roll-over.
constexpr DWORD kMouseDown = 0x01;     // down now
constexpr DWORD kMouseWasDown = 0x02;  // down at the last roll-over
constexpr DWORD kMouseDownCopy = 0x04; // copy of the down bit taken at the roll-over
constexpr DWORD kMousePressed = 0x08;  // went down since the roll-over before
constexpr DWORD kMouseReleased = 0x10; // went up since the roll-over before

struct MouseButton
{
    bool down = false;    // set and cleared by the button messages
    bool wasDown = false; // copy taken at the last roll-over
    DWORD word = 0;       // kMouse* bits

    bool Pressed() const { return down && !wasDown; }
    bool Held() const { return down && wasDown; }
    bool Up() const { return !down && !wasDown; }
    bool Released() const { return !down && wasDown; }
};

// A ray through a screen pixel: origin at the camera, direction not normalised.
struct PickRay
{
    D3DXVECTOR3 origin{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 direction{0.0f, 0.0f, 1.0f};
};

// The ray from the camera through pixel (x, y) of a width x height screen.
PickRay CursorRay(float x, float y, float width, float height, const D3DXMATRIX& projection,
                  const D3DXMATRIX& view);
// Where the ray (or its line) meets the plane y = planeHeight; false, point untouched, when the
// ray runs parallel to it.
bool RayPlanePoint(const PickRay& ray, float planeHeight, D3DXVECTOR3& point);

// Fills the current camera's matrices and returns true, or false while there is no camera.
using CameraMatricesSource = bool (*)(D3DXMATRIX& projection, D3DXMATRIX& view);

class MouseState
{
  public:
    static constexpr int kWheelWrap = 60000;

    MouseState();
    ~MouseState();
    MouseState(const MouseState&) = delete;
    MouseState& operator=(const MouseState&) = delete;

    // Window-procedure entry points.
    void OnMouseMove(LPARAM lParam);
    // Only a single button's flag word registers; with another button, Shift or Ctrl held
    // nothing changes.
    void OnButtonDown(WPARAM flags);
    // flags: the buttons still down. Every button whose own code differs from them is cleared.
    void OnButtonUp(WPARAM flags);
    void OnWheel(WPARAM wParam);

    // Once per pass before the message pump: clears the per-pass flags, takes the button copies
    // and advances the state words.
    void RollOver();
    // Back to the state at start-up (the camera source stays).
    void Reset();

    D3DXVECTOR3 planePoint{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 rayOrigin{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 rayDirection{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 rayDirectionChange{0.0f, 0.0f, 0.0f}; // scaled by (100, 100, 300); zeroed every pass
    float previousX = 0.0f, previousY = 0.0f;         // client pixels before the last move
    float x = 0.0f, y = 0.0f;                         // client pixels
    MouseButton left, right, middle;
    int wheelTotal = 0;     // sum of wheel deltas, back to 0 at exactly +-kWheelWrap
    bool wheelUp = false;   // a positive wheel message since the last roll-over
    bool wheelDown = false; // a negative one
    bool moved = false;     // a move message since the last roll-over
    float pickPlaneHeight = 0.0f;
    int lastX = 0, dx = 0, lastY = 0, dy = 0; // signed pixel deltas of the last move

    // The camera the ray is cast from; without one the ray and the plane point stay as they are.
    CameraMatricesSource cameraSource = nullptr;

  private:
    void UpdateRay();
};

extern MouseState mouseState;
