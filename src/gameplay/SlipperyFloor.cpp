/*
 * Adds to the velocity of characters that have a Run while they touch the floor; contacts do
 * nothing until Initialize has cached the floor's own body.
 */
#include "gameplay/SlipperyFloor.h"

#include "gameplay/Run.h"
#include "objects/GameObject.h"
#include "physics/Collision.h"
#include "physics/RigidBody.h"

const PropertyTable<SlipperyFloor>& SlipperyFloor::Properties()
{
    static const PropertyTable<SlipperyFloor> table{"SlipperyFloor", {}};
    return table;
}

void SlipperyFloor::Initialize()
{
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
}

void SlipperyFloor::OnCollisionStay(Collision* other)
{
    // Only solid shapes: a character's trigger sphere would slide it a second time.
    if (!other || other->isTrigger) return;
    const Run* run = other->owner ? other->owner->GetComponent<Run>() : nullptr;
    RigidBody* body = other->rigidBody;
    if (!run || !body || !rigidBody) return;
    // Frictions of 0.1 and 0.1 give 0.8 * 1.3 = 1.04 times the run direction per call; 0.6 and 0.6
    // give -0.26.
    const float slide = (1.0f - (rigidBody->friction + body->friction)) * slideFactor;
    body->linearVelocity += slide * run->direction;
}
