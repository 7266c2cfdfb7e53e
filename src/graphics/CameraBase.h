// The camera component: view and projection, the frustum the frame culls against, and four
// modes: follow (moved by the tracked object's CameraMovement) and the debug modes free look,
// side view and top view (F1 to F4). The last camera read from a level is the current camera.
#pragma once

#include "graphics/RenderCamera.h"
#include "objects/Component.h"
#include "platform/math/D3DXMath.h"

class Transform;

enum CameraMode : int
{
    CAMERA_FREE_LOOK = 0,
    CAMERA_SIDE_VIEW = 1,
    CAMERA_TOP_VIEW = 2,
    CAMERA_FOLLOW = 3,
};

enum CameraProjection : int
{
    PROJECTION_ORTHOGRAPHIC = 0,
    PROJECTION_PERSPECTIVE = 1, // any other value builds no projection
};

class CameraBase : public Component, public RenderCamera
{
  public:
    CameraBase();
    ~CameraBase() override;

    // "Camera" (mode), "CameraProjection", "FOV" (degrees), "NearPlane", "FarPlane"; then the
    // projection for the screen size, and this camera becomes the current camera.
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    // Debug keys and labels, the mode's own step, then the view and the frustum.
    void Update() override;
    void Initialize() override { mode = CAMERA_FOLLOW; }
    void Free() override;
    Component* Clone(GameObject* newOwner) override;
    ComponentKind Kind() const override { return ComponentKind::Camera; }
    void DumpFields(JsonWriter& json) const override;

    // fov in radians; width and height in pixels. Takes the owner's transform as the camera's.
    void SetProjection(int mode, int projectionType, float fov, float nearPlane, float farPlane, float width,
                       float height);
    // Moves by this frame's debug speeds, then rebuilds view and inverse view from yaw, pitch, roll.
    void UpdateView();
    // The eye: the camera transform's position (the origin without one).
    D3DXVECTOR3& Position();

    Transform* target = nullptr; // the tracked object's transform, set by CameraMovement
    // cameraTransform, the frustum planes, view and projection come from RenderCamera.
    int projectionType = PROJECTION_PERSPECTIVE;
    int mode = CAMERA_FOLLOW;
    D3DXMATRIX inverseView;
    D3DXMATRIX rotation;
    float lookSmoothX = 0.0f, lookSmoothY = 0.0f;
    float lastMouseX = 0.0f, lastMouseY = 0.0f;
    float fov = 0.0f; // radians
    float aspect = 1.0f;
    float nearPlane = 2.0f, farPlane = 2.0f;
    float viewWidth = 0.0f, viewHeight = 0.0f;
    float moveSpeed = 75.0f;
    // The camera transform's y, x and z angles, used as radians.
    float* yaw;
    float* pitch;
    float* roll;
    D3DXVECTOR3 lookOffset{0.0f, 0.0f, 1.0f};
    D3DXVECTOR3 right{1.0f, 0.0f, 0.0f};
    D3DXVECTOR3 up{0.0f, 1.0f, 0.0f};
    D3DXVECTOR3 lookAt{0.0f, 0.0f, 1.0f};
    float strafeSpeed = 0.0f, liftSpeed = 0.0f, forwardSpeed = 0.0f;
    float yawRate = 0.0f, pitchRate = 0.0f; // degrees per second

  private:
    void ModeKeys();
    void FreeLook();
    void TopView();
    void PrintPosition() const;
    void PrintModeLabel() const;
    void UseAngles(Transform* transform);

    // Stand in for the angles while the camera has no transform.
    float ownAngles[3] = {0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 ownPosition{0.0f, 0.0f, 0.0f};
};

// The camera the frame is drawn through: the last one read, none between levels.
CameraBase* CurrentCamera();
// nullptr forgets it (the level state does when a level ends).
void SetCurrentCamera(CameraBase* camera);
// For the mouse's picking ray: the current camera's matrices, false without one.
bool CurrentCameraMatrices(D3DXMATRIX& projection, D3DXMATRIX& view);
