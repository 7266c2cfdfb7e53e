// The behaviour that pulls the follow camera after its object while `tracking` is set, pans it
// up and down on request, and zooms it out and back in at zoom triggers.
#pragma once

#include "gameplay/CharacterRequests.h"
#include "objects/PropertyComponent.h"
#include "platform/math/D3DXMath.h"

class CameraBase;
class Transform;

enum ZoomState : int
{
    ZOOM_IN = 0,
    ZOOM_OUT = 1,
    ZOOM_NORMAL = 2,
};

class CameraMovement : public PropertyComponent<CameraMovement>, public ICameraRequests
{
  public:
    static const PropertyTable<CameraMovement>& Properties();
    // Takes the current camera; with `tracking` set places it behind and above the object.
    void Initialize() override;
    // Elevation, the tracking toggle, tracking, then the zoom step.
    void Update() override;
    // A zoom trigger touched by the tracked object zooms the camera.
    void OnCollisionEnter(Collision* other) override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    void SetPanUp(bool on) override { panUp = on; }
    void SetPanDown(bool on) override { panDown = on; }
    void ToggleTracking() override { toggleTracking = true; }

    // The zoom trigger of the object touched, if it has an unused one.
    void ZoomTrigger(GameObject* other);
    void Track();
    void ZoomStep();

    CameraBase* camera = nullptr;         // not owned
    Transform* cameraTransform = nullptr; // not owned
    Transform* targetTransform = nullptr; // the owner's
    float boundaryLeft = -1000.0f, boundaryRight = 1000.0f;
    float panHorizontal = 0.0f; // degrees
    float panVertical = 0.0f;   // degrees
    float zoom = 0.0f;          // distance behind the target along -z
    float elevateY = 0.0f;      // height above the target
    float trackSpeedX = 0.0f, trackSpeedY = 0.0f, trackSpeedZ = 0.0f;
    float keyPan = 0.0f;
    float elevation = 0.0f; // height used this frame
    bool panUp = false, panDown = false, toggleTracking = false, tracking = false;
    float offsetX = 0.0f;
    float baseZ = 0.0f; // camera z after Initialize
    float zoomTargetZ = 0.0f, zoomSpeed = 0.0f, zoomAmount = 0.0f;
    bool zooming = false;
    int zoomState = ZOOM_NORMAL;

    // Tracking switched on (a character switch, F9) first glides the camera to its place behind
    // the object in this time, easing in and out, whatever the distance; the constant-speed chase
    // takes over from there. The chase alone would take seconds across a level.
    static constexpr float CatchUpTime = 0.75f;
    bool catchingUp = false;
    float catchUpElapsed = 0.0f;
    D3DXVECTOR3 catchUpStart{0.0f, 0.0f, 0.0f};

    // Starts the glide from where the camera is now (also after the object has been put back
    // at its spawn).
    void StartCatchUp();

  private:
    // One step of the glide towards the desired place; false once the glide is over.
    bool CatchUp(const D3DXVECTOR3& desired);
};
