#include "physics/PairManager.h"

#include "objects/GameObject.h"
#include "physics/MergedAABB.h"

#include <algorithm>
#include <utility>

namespace SortSweep
{
namespace
{
bool HasBody(const MergedAABB* box)
{
    return box->owner && box->owner->rigidBody.Base();
}
} // namespace

void PairManager::Initialize()
{
    // Boxes in a row meet a few neighbours each, not every other box: a few dozen pairs a box
    // covers any scene, and a bigger one only grows the storage once.
    const std::size_t n = mergedBoxes.size();
    const std::size_t room = std::min(4 * n * n, 64 * n);
    for (std::vector<MergedAABB*>* list : {&pairFirsts, &pairSeconds, &lastFirsts, &lastSeconds})
        list->reserve(room);
}

void PairManager::Update()
{
    // No box moved, joined or left, and none gained or lost a body: sorting and sweeping would give
    // the same order and pairs again, so resting and static scenery costs nothing here.
    if (!changed) return;
    changed = false;
    // The last sweep's pairs are kept aside: bodies that move a little every frame (awake, resting)
    // usually give the same pairs again, and then the pairs have not changed for the narrow phase.
    std::swap(pairFirsts, lastFirsts);
    std::swap(pairSeconds, lastSeconds);
    pairFirsts.clear();
    pairSeconds.clear();
    Sort();
    Sweep();
    if (pairFirsts != lastFirsts || pairSeconds != lastSeconds) ++pairChanges;
}

void PairManager::Sort()
{
    for (std::size_t i = 1; i < mergedBoxes.size(); ++i)
        for (std::size_t j = i; j > 0 && mergedBoxes[j - 1]->min.x > mergedBoxes[j]->min.x; --j)
            std::swap(mergedBoxes[j - 1], mergedBoxes[j]);
}

void PairManager::Sweep()
{
    const std::size_t n = mergedBoxes.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        MergedAABB* first = mergedBoxes[i];
        const bool firstHasBody = HasBody(first);
        for (std::size_t j = i + 1; j < n; ++j)
        {
            MergedAABB* second = mergedBoxes[j];
            // Two bodiless objects never meet, and do not end the scan either.
            if (!firstHasBody && !HasBody(second)) continue;
            if (second->min.x >= first->max.x) break;
            pairFirsts.push_back(first);
            pairSeconds.push_back(second);
        }
    }
}

void PairManager::Remove(MergedAABB* box)
{
    changed = true;
    ++pairChanges;
    std::erase(mergedBoxes, box);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < pairFirsts.size(); ++k)
    {
        if (pairFirsts[k] == box || pairSeconds[k] == box) continue;
        pairFirsts[kept] = pairFirsts[k];
        pairSeconds[kept] = pairSeconds[k];
        ++kept;
    }
    pairFirsts.resize(kept);
    pairSeconds.resize(kept);
    lastFirsts.clear();
    lastSeconds.clear();
}
} // namespace SortSweep
