/*
 * Merges the bounds of an object's shapes into one x/y box and tells the pair manager when a sweep
 * input changes. Initialize finds the shapes and lists the box, Update refits it, and both Free
 * and the destructor take it off again.
 */
#include "physics/MergedAABB.h"

#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "physics/Collision.h"
#include "physics/PairManager.h"

#include <algorithm>

MergedAABB::~MergedAABB()
{
    if (SortSweep::PairManager::Exists()) SortSweep::PairManager::Instance()->Remove(this);
}

void MergedAABB::Initialize()
{
    colliders = owner ? &owner->colliders : nullptr;
    SortSweep::PairManager& pairs = *SortSweep::PairManager::Instance();
    // Searching first keeps the box listed once if Initialize runs again.
    if (std::find(pairs.mergedBoxes.begin(), pairs.mergedBoxes.end(), this) == pairs.mergedBoxes.end())
        pairs.mergedBoxes.push_back(this);
    pairs.BoxChanged();
}

void MergedAABB::Update()
{
    if (!colliders) return;
    const float oldMinX = min.x, oldMaxX = max.x;
    const bool hadBody = hasBody;
    bool first = true;
    for (const Collision* shape : *colliders)
    {
        // The first shape replaces the old box, so it can shrink; z stays that shape's. With no
        // shapes, the last box remains.
        if (first)
        {
            min = shape->boundsMin;
            max = shape->boundsMax;
            first = false;
            continue;
        }
        min.x = std::min(min.x, shape->boundsMin.x);
        min.y = std::min(min.y, shape->boundsMin.y);
        max.x = std::max(max.x, shape->boundsMax.x);
        max.y = std::max(max.y, shape->boundsMax.y);
    }
    // The broad phase sweeps again only once something it compares has changed: x and the body.
    hasBody = owner && owner->rigidBody.Base();
    if ((min.x != oldMinX || max.x != oldMaxX || hasBody != hadBody) && SortSweep::PairManager::Exists())
        SortSweep::PairManager::Instance()->BoxChanged();
}

void MergedAABB::Free()
{
    if (SortSweep::PairManager::Exists()) SortSweep::PairManager::Instance()->Remove(this);
}

Component* MergedAABB::Clone(GameObject* newOwner)
{
    MergedAABB* copy = ComponentFactory::Instance()->CreateByType<MergedAABB>();
    if (!copy) return nullptr;
    *copy = *this;
    // The assignment also copied the source's owner and shape list; left so, the clone would fit
    // itself around the source's shapes.
    copy->owner = nullptr;
    copy->colliders = newOwner ? &newOwner->colliders : nullptr;
    return copy;
}
