#include "gameplay/PlatformPhysics.h"

#include "objects/GameObject.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

const PropertyTable<PlatformPhysics>& PlatformPhysics::Properties()
{
    static const PropertyTable<PlatformPhysics> table{"PlatformPhysics", {}};
    return table;
}

void PlatformPhysics::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
}

void PlatformPhysics::OnCollisionStay(Collision* other)
{
    // Everything in contact gets the push, as long as anything at all rests on top.
    if (!obb || !obb->FindContactAbove()) return;
    HandOnVelocity(rigidBody, other);
}

void PlatformPhysics::HandOnVelocity(const RigidBody* platform, Collision* other)
{
    // A character's trigger sphere touches too; through it the push would come twice.
    RigidBody* body = other && !other->isTrigger ? other->rigidBody : nullptr;
    if (!platform || !body) return;
    body->force += platform->linearVelocity;
    body->Wake();
}
