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
    const std::size_t n = mergedBoxes.size();
    pairFirsts.reserve(4 * n * n);
    pairSeconds.reserve(4 * n * n);
}

void PairManager::Update()
{
    // No box moved, joined or left, and none gained or lost a body: sorting and sweeping would give
    // the same order and pairs again, so resting and static scenery costs nothing here.
    if (!changed) return;
    changed = false;
    ++pairChanges;
    pairFirsts.clear();
    pairSeconds.clear();
    Sort();
    Sweep();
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
}
} // namespace SortSweep
