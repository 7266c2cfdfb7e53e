/*
 * Keeps a running count that goes up on each trigger enter and down on each exit, printing the new
 * value with both names.
 */
#include "physics/CollisionTest.h"

#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyWriter.h"
#include "physics/Collision.h"

#include <cstdio>

namespace
{
// A null or ownerless shape gives "", so %s gets a valid string; otherwise the pointer borrows the
// owner's name.
const char* OwnerName(const Collision* shape)
{
    return shape && shape->owner ? shape->owner->name.c_str() : "";
}
} // namespace

void CollisionTest::Serialize(tinyxml2::XMLElement*& element)
{
    BeginComponentElement(element, "CollisionTest");
}

Component* CollisionTest::Clone(GameObject* newOwner)
{
    (void)newOwner;
    CollisionTest* copy = ComponentFactory::Instance()->CreateByType<CollisionTest>();
    // A clone made mid-contact starts from the source's count, not 0.
    if (copy) copy->count = count;
    return copy;
}

void CollisionTest::OnTriggerEnter(Collision* other)
{
    ++count;
    std::printf("!|%d %s OnTriggerENTER called | other is %s\n", count, ownerName.c_str(), OwnerName(other));
}

void CollisionTest::OnTriggerExit(Collision* other)
{
    --count;
    std::printf("!|%d %s OnTriggerEXIT called | other is %s\n", count, ownerName.c_str(), OwnerName(other));
}
