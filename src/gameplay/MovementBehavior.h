// The base of every character and enemy behaviour: the sibling lookups and animation calls the
// movement behaviours share.
#pragma once

#include "objects/GameObject.h"
#include "objects/MonoBehaviour.h"
#include "objects/ObjectFactory.h"

#include <string>

class ILiftRequests;
class OBB;
class RigidBody;
class SkinnedMesh;

class MovementBehavior : public MonoBehaviour
{
  public:
    MovementBehavior();

  protected:
    // The owner's OBB, or nullptr.
    OBB* FindOwnerOBB() const;
    // The owner's skinned mesh, or nullptr. A renderable without one is reported once, not on
    // every frame that asks for an animation.
    SkinnedMesh* Animator();
    // Loops "Player_LiftIdle" while carrying, else "Player_Idle", unless a play-once animation
    // runs or the mesh has no animations.
    void PlayIdleAnimation(bool carrying, float speed = 1.0f);
    static bool Carries(const ILiftRequests* lift);
    // A loose crate or block (liftable or pushable, not a character) that came down on the
    // owner's head and rests there, or nullptr; a carried one is a trigger and does not count.
    RigidBody* LoadOnHead() const;
    // Sends such a load off the head towards side (-1 left, 1 right) at the tip-off speed, rising
    // at rise: under its weight the character could neither run nor jump.
    static void TipOff(RigidBody* load, float side, float rise);

    // A new T from the factory that has this behaviour's update flag, for Clone;
    // nullptr when T is not registered.
    template <typename T> T* NewCopy() const
    {
        T* copy = ComponentFactory::Instance()->template CreateByType<T>();
        if (copy) CopyBaseTo(*copy);
        return copy;
    }
    void CopyBaseTo(MovementBehavior& copy) const;
    // The information block's frame and label.
    void PrintHeader() const;

  private:
    bool reportedNoSkin = false;
};
