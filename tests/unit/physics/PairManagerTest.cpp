/*
 * Checks the sweep that picks candidate pairs: boxes are sorted by minimum x, scanned for overlap
 * in x alone, and paired when at least one side has a body. Sweep brings the boxes up to date and
 * runs the broad phase without a narrow phase. Order and Pairs then turn the manager's lists into
 * names for comparison. The manager is a singleton, so all tests work on the same instance through
 * a reference.
 */
#include "physics/PairManager.h"

#include "PhysicsScene.h"
#include "objects/GameObject.h"
#include "physics/MergedAABB.h"
#include "physics/OBB.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace physics_test;

namespace
{
class BroadPhase : public PhysicsScene
{
  protected:
    // The merged boxes read the shapes' boxes of the frame before, hence two updates.
    void Sweep()
    {
        GameObjectManager::Instance()->Update();
        GameObjectManager::Instance()->Update();
        pairs.Update();
    }

    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const MergedAABB* box : pairs.mergedBoxes)
            names.push_back(box->owner->name);
        return names;
    }

    // The manager stores a pair as two parallel sequences, so index k has to be read from both.
    std::vector<std::pair<std::string, std::string>> Pairs() const
    {
        std::vector<std::pair<std::string, std::string>> named;
        for (std::size_t k = 0; k < pairs.pairFirsts.size(); ++k)
            named.emplace_back(pairs.pairFirsts[k]->owner->name, pairs.pairSeconds[k]->owner->name);
        return named;
    }

    SortSweep::PairManager& pairs = *SortSweep::PairManager::Instance();
};

using Names = std::vector<std::string>;
using NamedPairs = std::vector<std::pair<std::string, std::string>>;
} // namespace

// First and Second share an x and so a sort key; their different y plays no part. Far joins first
// and has to move to the end.
TEST_F(BroadPhase, SortsByMinimumXKeepingEqualKeysInArrivalOrder)
{
    Add("Far", At(5, 0) + Body(1) + Box());
    Add("First", At(0, 0) + Body(1) + Box());
    Add("Second", At(0, 3) + Body(1) + Box());
    Start();
    EXPECT_EQ(Order(), (Names{"Far", "First", "Second"})) << "joined in Initialize order";
    Sweep();
    EXPECT_EQ(Order(), (Names{"First", "Second", "Far"}));
    Sweep();
    EXPECT_EQ(Order(), (Names{"First", "Second", "Far"})) << "the order holds from frame to frame";
}

TEST_F(BroadPhase, PairsOverlapInXOnlyAndNeedABodyOnOneSide)
{
    Add("Post", At(-0.5f, 0) + Box());
    Add("Wall", At(0, 0) + Box());             // overlaps Post, but neither has a body
    Add("Crate", At(0, 50) + Body(1) + Box()); // far above, yet overlapping both in x
    GameObject* apart = Add("Apart", At(0, 0) + Body(1) + Box());
    // Its min x lands exactly on Crate's max x (half width h = 0.866): that ends the scan.
    apart->transform->position.x = 2.0f * apart->colliders.Find<OBB>()->boundingRadius;
    Start();
    Sweep();
    // With h = 0.866 Post spans -1.366 to 0.366, Wall and Crate -0.866 to 0.866, and Apart starts
    // at 0.866. Touching ends do not count as overlap, so Apart gets no pair.
    EXPECT_EQ(Order(), (Names{"Post", "Wall", "Crate", "Apart"}));
    EXPECT_EQ(Pairs(), (NamedPairs{{"Post", "Crate"}, {"Wall", "Crate"}}));
}

TEST_F(BroadPhase, ThePairSequencesKeepTheirStorage)
{
    for (int i = 0; i < 6; ++i)
        Add("Crate" + std::to_string(i), At(0.5f * i, 0) + Body(1) + Box());
    Start();
    // Called once all six boxes have joined. The room expected is 4 * 6 * 6 = 144 pairs.
    pairs.Initialize();
    EXPECT_GE(pairs.pairFirsts.capacity(), 4u * 6u * 6u);
    Sweep();
    // Boxes 1.732 wide and 0.5 apart pair with their next three neighbours: 5 + 4 + 3 = 12 pairs.
    // An unchanged data pointer shows that a second sweep refills the sequence without
    // reallocating.
    const MergedAABB* const* storage = pairs.pairFirsts.data();
    const std::size_t count = pairs.pairFirsts.size();
    Sweep();
    EXPECT_EQ(pairs.pairFirsts.data(), storage);
    EXPECT_EQ(pairs.pairFirsts.size(), count);
}

TEST_F(BroadPhase, AFreedObjectLeavesTheListAndItsPairs)
{
    GameObject* a = Add("A", At(0, 0) + Body(1) + Box());
    Add("B", At(0.5f, 0) + Body(1) + Box());
    Start();
    Sweep();
    ASSERT_EQ(Pairs().size(), 1u);
    a->FreeComponents();
    EXPECT_EQ(Order(), (Names{"B"}));
    EXPECT_TRUE(Pairs().empty()) << "a narrow phase before the next sweep must not see it";
}
