// Hands a platform's velocity on to what touches it while something rides on its top, so a
// character standing on a moving platform travels with it.
#pragma once

#include "objects/PropertyComponent.h"

class Collision;
class OBB;
class RigidBody;
class Transform;

class PlatformPhysics : public PropertyComponent<PlatformPhysics>
{
  public:
    static const PropertyTable<PlatformPhysics>& Properties();
    void Initialize() override;
    void OnCollisionStay(Collision* other) override;

    // Adds the platform body's velocity to the force on other's body and wakes it; nothing when
    // either has no body or other is a trigger.
    static void HandOnVelocity(const RigidBody* platform, Collision* other);

    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    OBB* obb = nullptr;
};
