// The broad phase: the objects' merged boxes kept sorted by their minimum x from frame to frame,
// and a sweep that pairs boxes whose x ranges overlap. Only x is compared.
#pragma once

#include "core/IManager.h"
#include "core/Singleton.h"

#include <vector>

class MergedAABB;

namespace SortSweep
{
class PairManager : public Singleton<PairManager>, public IManager
{
  public:
    // Reserves room for the pairs of the boxes known now.
    void Initialize() override;
    // Sorts, then sweeps; the pairs of the last sweep stay until the next.
    void Update() override;
    void Free() override {}

    void Remove(MergedAABB* box);
    // A merged box has new bounds, or its object gained or lost its body: the next Update sweeps.
    void BoxChanged() { changed = true; }
    PairManager() { ++pairChanges; }

    // Rises whenever the pairs change (a sweep, a box leaving, a new broad phase).
    static unsigned PairChanges() { return pairChanges; }

    std::vector<MergedAABB*> mergedBoxes; // sorted by min x, equal keys in arrival order
    std::vector<MergedAABB*> pairFirsts;  // pair k is (pairFirsts[k], pairSeconds[k])
    std::vector<MergedAABB*> pairSeconds;

  private:
    bool changed = true;                 // since the last sweep; while false, that sweep's pairs still hold
    std::vector<MergedAABB*> lastFirsts; // the sweep's before, storage kept
    std::vector<MergedAABB*> lastSeconds;
    static inline unsigned pairChanges = 0;
    // One insertion pass: cheap on the almost sorted order of the last frame.
    void Sort();
    void Sweep();
};
} // namespace SortSweep
