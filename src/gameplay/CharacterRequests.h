// What the input behaviours (keyboard and pad) ask of a character's other behaviours. Each
// behaviour implements the part it answers; the input behaviours find it on the object with
// GetComponent of that part, so a character may do without any of them.
#pragma once

// Run: keep running left or right until told to stop.
class IRunRequests
{
  public:
    virtual ~IRunRequests() = default;
    virtual void SetMoveLeft(bool on) = 0;
    virtual void SetMoveRight(bool on) = 0;
};

// Jump: jump at its next update, or forget that it was asked; it also hears which way the run
// keys are held.
class IJumpRequests
{
  public:
    virtual ~IJumpRequests() = default;
    virtual void RequestJump() = 0;
    virtual void CancelJump() = 0;
    virtual void SetLeftHeld(bool on) = 0;
    virtual void SetRightHeld(bool on) = 0;
};

// Throw: lift what is in reach, or throw what is carried.
class ILiftRequests
{
  public:
    virtual ~ILiftRequests() = default;
    virtual void RequestLift() = 0;
    // The keyboard's N is a request for one update only; this takes back one already seen.
    virtual void ClearLiftRequest() = 0;
    virtual bool IsCarrying() const = 0;
};

// The camera that follows the character: pan up or down while asked, flip its tracking.
class ICameraRequests
{
  public:
    virtual ~ICameraRequests() = default;
    virtual void SetPanUp(bool on) = 0;
    virtual void SetPanDown(bool on) = 0;
    virtual void ToggleTracking() = 0;
};

// Dialog: dismiss the picture shown; running while it holds the characters.
class IDialogueRequests
{
  public:
    virtual ~IDialogueRequests() = default;
    virtual void RequestAdvance() = 0;
    virtual bool IsRunning() const = 0;
};
