/*
 * Moves the current camera after its owner and runs the zooms. Initialize takes the camera and
 * records baseZ, the depth that zooms are measured from. Each Update settles the elevation,
 * applies a pending tracking toggle, lets Track move the camera and then runs ZoomStep. Track
 * glides for a fixed time after tracking is switched on and chases at constant speed afterwards.
 * ZoomTrigger only sets up a zoom on collision; ZoomStep carries it out over the following
 * updates, whether or not tracking is on.
 */
#include "gameplay/CameraMovement.h"

#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/CamZoomTrigger.h"
#include "graphics/CameraBase.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/Collision.h"

#include <algorithm>
#include <cmath>

namespace
{

float Sign(float value)
{
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

// A move along one axis goes ahead only when both numbers have the same strict sign.
bool SameStrictSign(float a, float b)
{
    return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f);
}

// The step, cut short where it would run past the gap left.
float Within(float step, float gap)
{
    // Compares sizes only, so both numbers must point the same way: a step of -0.5 with -0.2 left
    // gives -0.2.
    return std::fabs(step) > std::fabs(gap) ? gap : step;
}
} // namespace

const PropertyTable<CameraMovement>& CameraMovement::Properties()
{
    static const PropertyTable<CameraMovement> table{
        "CameraMovement",
        {
            prop::Float("BoundaryLimit", "left", &CameraMovement::boundaryLeft),
            prop::Float("BoundaryLimit", "right", &CameraMovement::boundaryRight),
            prop::Float("PanHorizontal", "value", &CameraMovement::panHorizontal),
            prop::Float("PanVertical", "value", &CameraMovement::panVertical),
            prop::Float("Zoom", "value", &CameraMovement::zoom),
            prop::Float("ElevateY", "value", &CameraMovement::elevateY),
            prop::Float("TrackSpeedX", "value", &CameraMovement::trackSpeedX),
            prop::Float("TrackSpeedY", "value", &CameraMovement::trackSpeedY),
            prop::Float("TrackSpeedZ", "value", &CameraMovement::trackSpeedZ).WhenNotDefault(0.0f),
            prop::Float("KeyPan", "value", &CameraMovement::keyPan),
            prop::Float("OffSetX", "value", &CameraMovement::offsetX).WhenNotDefault(0.0f),
        }};
    return table;
}

void CameraMovement::Initialize()
{
    targetTransform = owner ? owner->transform.Get() : nullptr;
    camera = CurrentCamera();
    cameraTransform = camera ? camera->cameraTransform : nullptr;
    if (!cameraTransform) return;
    if (tracking && targetTransform)
    {
        const D3DXVECTOR3& target = targetTransform->position;
        // Must come before baseZ is read below: a target at z 0 with zoom 100 puts the camera, and
        // so baseZ, at -100.
        cameraTransform->position = D3DXVECTOR3(target.x, target.y + elevateY, target.z - zoom);
        camera->yaw[0] = D3DXToRadian(panHorizontal);
        camera->pitch[0] = D3DXToRadian(panVertical);
    }
    // Where the camera stands now, tracked or not: the zoom comes back to it.
    baseZ = cameraTransform->position.z;
}

void CameraMovement::Update()
{
    // Down wins when both are asked for. With elevateY 50 and keyPan 20, down gives 30 and up
    // gives 90.
    if (panDown)
        elevation = elevateY - keyPan;
    else if (panUp)
        elevation = elevateY + 2.0f * keyPan;
    else
        elevation = elevateY;
    // Handled before Track, so the glide takes its first step in this same update. Switching off
    // drops a glide under way.
    if (toggleTracking)
    {
        toggleTracking = false;
        tracking = !tracking;
        if (tracking)
            StartCatchUp();
        else
            catchingUp = false;
    }
    if (tracking) Track();
    ZoomStep();
}

void CameraMovement::Track()
{
    // These checks come before the glide, so its clock stands still while the behaviour is
    // inactive, the camera is in another mode or the world builder is running.
    if (!camera || !cameraTransform || !targetTransform || !owner || !active) return;
    if (camera->mode != CAMERA_FOLLOW) return;
    if (GameStateManager::Exists() && GameStateManager::Instance()->CurrentState() == "GSWorldBuilder")
        return;
    camera->target = targetTransform;
    const D3DXVECTOR3& target = targetTransform->position;
    D3DXVECTOR3& eye = cameraTransform->position;
    const D3DXVECTOR3 desired(target.x + offsetX, target.y + elevation, target.z - zoom);
    // CatchUp returns true on its last step as well, so the chase begins one update after the
    // glide ends.
    if (catchingUp && CatchUp(desired)) return;
    D3DXVECTOR3 d = desired - eye;
    // The direction is normalized over all three axes, so each axis gets its share of its own
    // speed: a gap of (3, 4, 0) with speeds of 10 moves x at 6 and y at 8. A zero track speed
    // leaves that axis where it is.
    D3DXVec3Normalize(&d, &d);
    const float dt = static_cast<float>(frameTime);
    const float vx = trackSpeedX * d.x, vy = trackSpeedY * d.y, vz = trackSpeedZ * d.z;
    // Sideways and vertical chases stop dead on the axis itself (x or y exactly 0). A step never
    // passes the desired place: at constant speed it would overshoot, come back and overshoot
    // again, and the picture would shake by a step every frame while the character stands still.
    if (SameStrictSign(vx, d.x * std::fabs(eye.x))) eye.x += Within(vx * dt, desired.x - eye.x);
    if (SameStrictSign(vy, d.y * std::fabs(eye.y))) eye.y += Within(vy * dt, desired.y - eye.y);
    eye.z += Within(vz * dt, desired.z - eye.z);
}

void CameraMovement::StartCatchUp()
{
    catchingUp = cameraTransform != nullptr;
    catchUpElapsed = 0.0f;
    if (cameraTransform) catchUpStart = cameraTransform->position;
}

bool CameraMovement::CatchUp(const D3DXVECTOR3& desired)
{
    catchUpElapsed += static_cast<float>(frameTime);
    const float s = std::min(catchUpElapsed / CatchUpTime, 1.0f);
    const float eased = s * s * (3.0f - 2.0f * s);
    // Only the axes the level tracks: with no z speed the camera keeps its depth (and its zoom).
    D3DXVECTOR3& eye = cameraTransform->position;
    // Measured from the fixed start to the present desired place, so the glide follows a moving
    // character and ends exactly on it. After 0.1875 of the 0.75 seconds s is 0.25 and eased about
    // 0.156; at s = 1 eased is 1.
    const D3DXVECTOR3 glide = catchUpStart + (desired - catchUpStart) * eased;
    if (trackSpeedX != 0.0f) eye.x = glide.x;
    if (trackSpeedY != 0.0f) eye.y = glide.y;
    if (trackSpeedZ != 0.0f) eye.z = glide.z;
    catchingUp = s < 1.0f;
    return true;
}

void CameraMovement::OnCollisionEnter(Collision* other)
{
    if (other) ZoomTrigger(other->owner);
}

void CameraMovement::ZoomTrigger(GameObject* other)
{
    if (!other) return;
    CamZoomTrigger* trigger = other->GetComponent<CamZoomTrigger>();
    if (!trigger || trigger->used) return;
    const float a = trigger->zoomAmt;
    // Zooming out starts from any state but ZOOM_OUT, zooming in only from ZOOM_OUT. A trigger
    // that starts nothing is still marked used below.
    if ((a > 0.0f && zoomState == ZOOM_OUT) || (a < 0.0f && zoomState != ZOOM_OUT)) zooming = true;
    // The way back aims at baseZ itself, not at the present z minus an amount, so errors do not
    // add up. With baseZ -100, an amount of -50 goes to -150, and a later positive amount of
    // whatever size returns to -100.
    zoomTargetZ = zoomState == ZOOM_NORMAL ? baseZ + a : baseZ;
    zoomSpeed = trigger->zoomSpeed;
    zoomAmount = a;
    trigger->used = true;
}

void CameraMovement::ZoomStep()
{
    if (!zooming || !cameraTransform) return;
    float& z = cameraTransform->position.z;
    const float r = zoomTargetZ - z;
    // Has the sign of the distance left. Once it no longer matches the sign of zoomAmount, the
    // target has been reached or passed and the zoom ends; z is not set to the target, so it can
    // rest up to one step beyond.
    const float ahead = r * std::fabs(z);
    if ((zoomAmount > 0.0f && ahead > 0.0f) || (zoomAmount < 0.0f && ahead < 0.0f))
    {
        z += zoomSpeed * Sign(r) * static_cast<float>(frameTime);
        return;
    }
    // The state changes only here, so during a zoom it still names the state the zoom started
    // from.
    if (zoomState == ZOOM_NORMAL)
        zoomState = zoomAmount > 0.0f ? ZOOM_IN : ZOOM_OUT;
    else
        zoomState = ZOOM_NORMAL;
    zoomAmount = zoomSpeed = 0.0f;
    zooming = false;
}

Component* CameraMovement::Clone(GameObject* newOwner)
{
    (void)newOwner;
    CameraMovement* copy = ComponentFactory::Instance()->CreateByType<CameraMovement>();
    if (!copy) return nullptr;
    // Tracking and zoom state are not properties, so the copy starts untracked and in ZOOM_NORMAL.
    Properties().Copy(*this, *copy);
    // The camera and the transforms are found again by the copy's Initialize.
    return copy;
}

void CameraMovement::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CameraMovement");
    json.Field("tracking", tracking);
    json.Field("zoomState", zoomState);
    json.Field("zooming", zooming);
    json.Field("catchingUp", catchingUp);
    json.Field("baseZ", static_cast<double>(baseZ));
    json.EndObject();
}
