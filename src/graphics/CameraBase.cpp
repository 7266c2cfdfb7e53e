/*
 * Produces the view and projection matrices and the frustum for a camera, and keeps track of which
 * camera is current through graphicsManager. Loading reads the file's values, passes them to
 * SetProjection and makes the camera current. In each Update the mode keys choose a mode, the
 * mode's handler turns controls into speeds and angles, UpdateView applies them to position and
 * matrices, and the frustum follows last. Position and angles live in the owner's transform when
 * it has one, otherwise in the camera itself.
 */
#include "graphics/CameraBase.h"

#include "core/DebugControls.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Text.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float HalfPi = 0.5f * D3DX_PI;
constexpr float TwoPi = 2.0f * D3DX_PI;
} // namespace

CameraBase* CurrentCamera()
{
    // Null both when no camera is set and when the one set is not a CameraBase, so callers must
    // check.
    return dynamic_cast<CameraBase*>(graphicsManager.camera);
}

void SetCurrentCamera(CameraBase* camera)
{
    graphicsManager.camera = camera;
}

bool CurrentCameraMatrices(D3DXMATRIX& projection, D3DXMATRIX& view)
{
    const CameraBase* camera = CurrentCamera();
    // On false both output matrices are left untouched.
    if (!camera) return false;
    projection = camera->projection;
    view = camera->view;
    return true;
}

// The angle pointers start on the camera's own storage, so they can be dereferenced before
// UseAngles has run.
CameraBase::CameraBase() : yaw(&ownAngles[0]), pitch(&ownAngles[1]), roll(&ownAngles[2])
{
    label = "CameraBase";
    D3DXMatrixIdentity(&inverseView);
    D3DXMatrixIdentity(&rotation);
    UpdateFrustum();
}

CameraBase::~CameraBase()
{
    // The check keeps the destruction of some other camera from clearing the current one.
    if (graphicsManager.camera == this) SetCurrentCamera(nullptr);
}

void CameraBase::Free()
{
    // The frame must never draw through a camera that is gone.
    if (graphicsManager.camera == this) SetCurrentCamera(nullptr);
}

// The angles are shared, not copied: with a transform, turning the camera turns its owner, and
// turning the owner turns the camera. Yaw is the turn about Y, pitch about X and roll about Z.
void CameraBase::UseAngles(Transform* transform)
{
    cameraTransform = transform;
    if (transform)
    {
        yaw = &transform->angleY;
        pitch = &transform->angleX;
        roll = &transform->angleZ;
    }
    else
    {
        yaw = &ownAngles[0];
        pitch = &ownAngles[1];
        roll = &ownAngles[2];
    }
}

D3DXVECTOR3& CameraBase::Position()
{
    // Returns a reference, so writing through it moves the owner when there is a transform.
    return cameraTransform ? cameraTransform->position : ownPosition;
}

namespace
{
// The camera's properties as the file has them; Deserialize hands them to SetProjection.
struct CameraFile
{
    int mode = CAMERA_TOP_VIEW;
    int projection = 2; // none
    float fovDegrees = 30.0f;
    float nearPlane = 2.0f;
    float farPlane = 2.0f;
};

const PropertyTable<CameraFile>& Properties()
{
    static const PropertyTable<CameraFile> table{
        "CameraBase",
        {
            prop::Int("Camera", "type", &CameraFile::mode),
            prop::Int("CameraProjection", "type", &CameraFile::projection),
            prop::Float("FOV", "value", &CameraFile::fovDegrees),
            prop::Float("NearPlane", "value", &CameraFile::nearPlane),
            prop::Float("FarPlane", "value", &CameraFile::farPlane),
        }};
    return table;
}
} // namespace

void CameraBase::Deserialize(const tinyxml2::XMLElement* first)
{
    lookOffset = D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    lookSmoothX = lookSmoothY = 0.0f;
    lastMouseX = lastMouseY = 0.0f;
    CameraFile file;
    Properties().Read(file, first);
    // The file holds degrees while fov is kept in radians: 30 becomes about 0.524, and Serialize
    // converts it back.
    SetProjection(file.mode, file.projection, D3DXToRadian(file.fovDegrees), file.nearPlane, file.farPlane,
                  static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // With several cameras in a level, the one read last ends up current.
    SetCurrentCamera(this);
}

void CameraBase::Serialize(tinyxml2::XMLElement*& element)
{
    // Filled by position, so the order here must match the order of CameraFile's fields.
    const CameraFile file{mode, projectionType, D3DXToDegree(fov), nearPlane, farPlane};
    Properties().Write(file, element);
}

void CameraBase::SetProjection(int newMode, int newProjectionType, float newFov, float newNear, float newFar,
                               float width, float height)
{
    mode = newMode;
    projectionType = newProjectionType;
    fov = newFov;
    nearPlane = newNear;
    farPlane = newFar;
    viewWidth = width;
    viewHeight = height;
    // Binds again each time, because the owner may have been set or changed since the last call.
    UseAngles(owner ? owner->transform.Get() : nullptr);
    // 1280 by 720 gives about 1.78; a height of zero falls back to 1 instead of dividing by it.
    aspect = height != 0.0f ? width / height : 1.0f;
    UpdateView();
    // Any other projection type leaves the projection matrix as it was.
    if (projectionType == PROJECTION_PERSPECTIVE)
        D3DXMatrixPerspectiveFovLH(&projection, fov, aspect, nearPlane, farPlane);
    else if (projectionType == PROJECTION_ORTHOGRAPHIC)
        D3DXMatrixOrthoLH(&projection, width, height, nearPlane, farPlane);
    // Until its first update the frame still culls against something true.
    UpdateFrustum();
}

void CameraBase::UpdateView()
{
    // The three axes are rebuilt from the angles before any movement, so this frame's steps follow
    // the camera's new direction.
    D3DXMatrixRotationYawPitchRoll(&rotation, *yaw, *pitch, *roll);
    const D3DXVECTOR3 unitUp(0.0f, 1.0f, 0.0f), unitLook(0.0f, 0.0f, 1.0f), unitRight(1.0f, 0.0f, 0.0f);
    D3DXVec3TransformCoord(&up, &unitUp, &rotation);
    D3DXVec3TransformCoord(&lookOffset, &unitLook, &rotation);
    D3DXVec3TransformCoord(&right, &unitRight, &rotation);

    const float dt = static_cast<float>(frameTime);
    D3DXVECTOR3 step;
    D3DXVECTOR3& eye = Position();
    // Normalize writes into step and returns its address, which is why the result can be
    // dereferenced in place. A speed of 100 over 0.02 seconds moves the eye 2 units.
    eye += *D3DXVec3Normalize(&step, &right) * (strafeSpeed * dt);
    eye += *D3DXVec3Normalize(&step, &up) * (liftSpeed * dt);
    D3DXVec3Normalize(&step, &lookOffset);
    // The height is dropped after normalizing and the rest is not stretched back, so forward speed
    // shrinks with pitch: at 60 degrees down it is half, and looking straight down it is about
    // zero.
    step.y = 0.0f; // forward motion stays level
    eye += step * (forwardSpeed * dt);
    // Speeds last for a single call. Without this the camera would keep drifting after its key is
    // released.
    strafeSpeed = liftSpeed = forwardSpeed = 0.0f;

    // Taken after the eye has moved, so the view matrix matches the new position.
    lookAt = eye + lookOffset;
    D3DXMatrixLookAtLH(&view, &eye, &lookAt, &up);
    D3DXMatrixInverse(&inverseView, nullptr, &view);
}

void CameraBase::ModeKeys()
{
    // The first control that is on wins, and with none on the mode stays. Follow and free look
    // keep the present position and angles, while the side and top views overwrite them.
    const IDebugControls& controls = DebugControls();
    if (controls.On(DebugControl::CameraFollow))
        mode = CAMERA_FOLLOW;
    else if (controls.On(DebugControl::CameraFreeLook))
        mode = CAMERA_FREE_LOOK;
    else if (controls.On(DebugControl::CameraSideView))
    {
        mode = CAMERA_SIDE_VIEW;
        // With all angles zero the camera looks along +Z, so from here it faces the origin.
        Position() = D3DXVECTOR3(0.0f, 0.0f, -200.0f);
        *yaw = *pitch = *roll = 0.0f;
    }
    else if (controls.On(DebugControl::CameraTopView))
    {
        mode = CAMERA_TOP_VIEW;
        // A pitch of a quarter turn points the camera straight down at the origin and makes world
        // +Z the top of the screen.
        Position() = D3DXVECTOR3(0.0f, 200.0f, 0.0f);
        *pitch = HalfPi;
        *yaw = *roll = 0.0f;
    }
}

void CameraBase::FreeLook()
{
    const IDebugControls& controls = DebugControls();
    // Opposite keys do not cancel out: the later line wins, so forward and back together move
    // back.
    if (controls.On(DebugControl::CameraForward)) forwardSpeed = moveSpeed;
    if (controls.On(DebugControl::CameraBack)) forwardSpeed = -moveSpeed;
    if (controls.On(DebugControl::CameraLeft)) strafeSpeed = -moveSpeed;
    if (controls.On(DebugControl::CameraRight)) strafeSpeed = moveSpeed;
    if (controls.On(DebugControl::CameraRise)) liftSpeed = moveSpeed;
    if (controls.On(DebugControl::CameraSink)) liftSpeed = -moveSpeed;

    float cursorX = 0.0f, cursorY = 0.0f;
    controls.Cursor(cursorX, cursorY);
    if (controls.On(DebugControl::CameraLook))
    {
        const float dx = std::trunc(cursorX - lastMouseX);
        const float dy = std::trunc(cursorY - lastMouseY);
        // Averages the new movement with the previous value. A steady 10 pixels a frame from rest
        // gives 5, then 7.5, approaching 10, and the yaw rate goes 60, then 90 degrees per second.
        lookSmoothX = 0.5f * dx + 0.5f * lookSmoothX;
        lookSmoothY = 0.5f * dy + 0.5f * lookSmoothY;
        yawRate = 12.0f * lookSmoothX;
        pitchRate = 12.0f * lookSmoothY;
        // Pitch is held within a quarter turn so the view cannot tip over backwards. Yaw stops at
        // a full turn either way instead of wrapping round.
        const float dt = static_cast<float>(frameTime);
        *yaw = std::clamp(*yaw + D3DXToRadian(yawRate) * dt, -TwoPi, TwoPi);
        *pitch = std::clamp(*pitch + D3DXToRadian(pitchRate) * dt, -HalfPi, HalfPi);
    }
    // Remembered even while looking is off; otherwise the first look frame would swing the view by
    // all the cursor movement made in between.
    lastMouseX = cursorX;
    lastMouseY = cursorY;
}

void CameraBase::TopView()
{
    // Once the top view has pitched the camera down, its up axis lies along world Z, so lift
    // slides the view over the ground instead of changing its height.
    const IDebugControls& controls = DebugControls();
    if (controls.On(DebugControl::CameraLeft)) strafeSpeed = -moveSpeed;
    if (controls.On(DebugControl::CameraRight)) strafeSpeed = moveSpeed;
    // Up is the screen's vertical here: rising moves against it, sinking along it.
    liftSpeed = controls.On(DebugControl::CameraRise)   ? -moveSpeed
                : controls.On(DebugControl::CameraSink) ? moveSpeed
                                                        : 0.0f;
}

void CameraBase::Update()
{
    // After a display-mode change the picture keeps its proportions on the new screen.
    if (screenWidth > 0 && screenHeight > 0 &&
        (viewWidth != static_cast<float>(screenWidth) || viewHeight != static_cast<float>(screenHeight)))
        SetProjection(mode, projectionType, fov, nearPlane, farPlane, static_cast<float>(screenWidth),
                      static_cast<float>(screenHeight));
    PrintPosition();
    // Runs before the label and the handlers, so a newly chosen mode is shown and obeyed in the
    // same frame.
    ModeKeys();
    PrintModeLabel();
    if (mode == CAMERA_FREE_LOOK)
        FreeLook();
    else if (mode == CAMERA_TOP_VIEW)
        TopView();
    // Has to follow the handlers, whose speeds and angles it uses up. The side and follow modes
    // have no handler, but their matrices are still rebuilt here from the current position and
    // angles.
    UpdateView();
    UpdateFrustum();
}

void CameraBase::PrintPosition() const
{
    if (!debugMode) return;
    Text* text = Text::Instance();
    const float w = static_cast<float>(screenWidth);
    // Repeats the choice made in Position(), which is not const and cannot be called from here.
    const D3DXVECTOR3& eye = cameraTransform ? cameraTransform->position : ownPosition;
    text->Print("CameraPos : ", w - 250.0f, 120.0f, TEXT_AT_X);
    text->PrintNumber(w - 150.0f, 120.0f, eye.x);
    text->PrintNumber(w - 100.0f, 120.0f, eye.y);
    text->PrintNumber(w - 50.0f, 120.0f, eye.z);
}

void CameraBase::PrintModeLabel() const
{
    // Indexed by mode, so the order must follow the mode values, and a new mode needs its label
    // here.
    static const char* const Labels[] = {"Current Cam : Free Look", "Current Cam : Side View",
                                         "Current Cam : Top View", "Current Cam : Follow"};
    // The mode comes straight from the level file and could be any integer; the range test keeps
    // it inside the array.
    if (mode >= CAMERA_FREE_LOOK && mode <= CAMERA_FOLLOW)
        Text::Instance()->Print(Labels[mode], 0.0f, 80.0f, TEXT_RIGHT_ALIGNED);
}

Component* CameraBase::Clone(GameObject* newOwner)
{
    CameraBase* copy = ComponentFactory::Instance()->CreateByType<CameraBase>();
    if (!copy) return nullptr;
    // Must be set before SetProjection, which binds position and angles to the owner's transform.
    // The clone is not made current, so the picture stays with the camera that had it.
    copy->owner = newOwner;
    copy->target = nullptr; // found again by the copy's tracked object
    copy->moveSpeed = moveSpeed;
    copy->SetProjection(mode, projectionType, fov, nearPlane, farPlane, viewWidth, viewHeight);
    return copy;
}

void CameraBase::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CameraBase");
    json.Field("mode", mode);
    json.Field("current", graphicsManager.camera == this);
    json.Field("hasTarget", target != nullptr);
    json.Field("fov", static_cast<double>(fov));
    json.Field("aspect", static_cast<double>(aspect));
    json.EndObject();
}
