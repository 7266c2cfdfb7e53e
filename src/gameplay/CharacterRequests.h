// What the input behaviours ask of the player's other behaviours. Those behaviours sit above the
// input layer, so each one implements the part it answers, and the input behaviours find them
// on an object by that part (FindInputTarget).
#pragma once

#include "objects/GameObject.h"

// Run: keep running left or right until told to stop.
class IRunRequests
{
  public:
    virtual ~IRunRequests() = default;
    virtual void SetMoveLeft(bool on) = 0;
    virtual void SetMoveRight(bool on) = 0;
};

// Jump: jump at its next update.
class IJumpRequests
{
  public:
    virtual ~IJumpRequests() = default;
    virtual void RequestJump() = 0;
};

// Throw: lift what is in reach, or throw what is carried.
class ILiftRequests
{
  public:
    virtual ~ILiftRequests() = default;
    virtual void RequestLift() = 0;
    virtual bool IsCarrying() const = 0;
};

// Dialog: dismiss the picture shown; running while it holds the characters.
class IDialogueRequests
{
  public:
    virtual ~IDialogueRequests() = default;
    virtual void RequestAdvance() = 0;
    virtual bool IsRunning() const = 0;
};

// The first behaviour of the object, in its map order, that answers T; nullptr if none does.
template <typename T> T* FindInputTarget(const GameObject* object)
{
    if (!object) return nullptr;
    for (MonoBehaviour* behaviour : object->behaviours)
        if (T* target = dynamic_cast<T*>(behaviour)) return target;
    return nullptr;
}
