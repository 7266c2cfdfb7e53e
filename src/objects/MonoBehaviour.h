// The base of every behaviour component: the collision and trigger callbacks and the paused update.
#pragma once

#include "objects/Component.h"

class Collision;

class MonoBehaviour : public Component
{
  public:
    // other: the other object's collider; its owner is the other object.
    virtual void OnCollisionEnter(Collision* other) { (void)other; }
    virtual void OnCollisionExit(Collision* other) { (void)other; }
    virtual void OnCollisionStay(Collision* other) { (void)other; }
    virtual void OnTriggerEnter(Collision* other) { (void)other; }
    virtual void OnTriggerExit(Collision* other) { (void)other; }
    virtual void OnTriggerStay(Collision* other) { (void)other; }
    // Every frame while the object manager is paused, instead of Update.
    virtual void PausedUpdate() {}

    // The owner's GetComponent<T>: the behaviour of class T on the same object, or the first
    // that implements the interface T; nullptr without an owner or without one. The one way
    // behaviours find each other (defined beside GameObject).
    template <typename T> T* Sibling() const;
};
