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
    std::vector<MergedAABB*>& boxes = SortSweep::PairManager::Instance()->mergedBoxes;
    if (std::find(boxes.begin(), boxes.end(), this) == boxes.end()) boxes.push_back(this);
}

void MergedAABB::Update()
{
    if (!colliders) return;
    bool first = true;
    for (const Collision* shape : *colliders)
    {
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
    copy->owner = nullptr;
    copy->colliders = newOwner ? &newOwner->colliders : nullptr;
    return copy;
}
