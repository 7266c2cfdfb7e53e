// The developer controls the game answers to, named by what they do. Which key works each one,
// and whether it counts while pressed or while held, is the business of the game's one table of
// debug key bindings (app/DebugKeys); the code that acts on a control only asks whether it is on.
#pragma once

enum class DebugControl : int
{
    DebugDisplay, // the debug display on and off
    // Render modes, asked in this order; the first one on wins.
    RenderShadowMap,
    RenderMode0,
    RenderMode1,
    RenderMode2,
    RenderMode3,
    RenderMode4,
    RenderMode5,
    RenderPostEffect,
    // The camera's debug modes and moves.
    CameraFollow,
    CameraFreeLook,
    CameraSideView,
    CameraTopView,
    CameraForward,
    CameraBack,
    CameraLeft,
    CameraRight,
    CameraRise,
    CameraSink,
    CameraLook, // turn the free-look camera with the cursor
    // The spot light's moves.
    LightForward,
    LightBack,
    LightUp,
    LightDown,
    LightTurnRight,
    LightTurnLeft,
    // Level play's developer keys.
    RestartLevel,
    EndLevel,
    LevelSelection,
    WorldBuilder,
    // The world builder's keys.
    BuilderLeave,
    BuilderNextObject,
    BuilderPreviousObject,
    BuilderGridLarger,
    BuilderGridSmaller,
    BuilderStepLarger,
    BuilderStepSmaller,
    BuilderPlaneUp,
    BuilderPlaneDown,
    BuilderSnapMode,
    BuilderHold,
    BuilderCursorLeft,
    BuilderCursorRight,
    BuilderCursorBack,    // away from the camera (z +)
    BuilderCursorForward, // towards the camera (z -)
    BuilderKeyboardMode,
    BuilderSave,
    BuilderPlaceKey,
    BuilderPlaceClick,
    BuilderDelete,
    BuilderRotate,
    BuilderRotationDirection,
    BuilderParenting,
    BuilderParent,
    SandboxRestart, // the physics sandbox starts over
    Count
};

class IDebugControls
{
  public:
    virtual ~IDebugControls() = default;
    virtual bool On(DebugControl control) const = 0;
    // The cursor in client pixels, for the free-look camera.
    virtual void Cursor(float& x, float& y) const = 0;
};

// The controls in use; while none are set every control is off and the cursor at the origin.
const IDebugControls& DebugControls();
// nullptr puts back the one where every control is off.
void SetDebugControls(const IDebugControls* controls);
