// Runs the physics of a scene: tests the broad phase's pairs, keeps every shape's contact list,
// calls the behaviours' collision and trigger callbacks, stores contact manifolds and steps the
// rigid bodies. The scene's state calls NarrowPhase then Step once per frame.
#pragma once

#include "core/PauseHelper.h"
#include "core/Singleton.h"
#include "physics/ContactSolver.h"
#include "physics/RigidBody.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class Collision;
struct ContactEntry;
struct ContactResult;
class GameObject;
class MonoBehaviour;
namespace SortSweep
{
class PairManager;
}
class RigidBody;

struct Contact
{
    int feature; // the corner that made the point, the same from frame to frame
    D3DXVECTOR3 point;
    D3DXVECTOR3 normal; // from B towards A
    float penetration;
    // This step's totals, built up over the passes; the next frame starts from them.
    float normalImpulse;
    D3DXVECTOR3 frictionImpulse;
};

// The contacts of one ordered shape pair in one frame. A always has a rigid body.
struct ContactManifold
{
    static constexpr int maxContacts = 128;
    Collision* shapeA = nullptr;
    Collision* shapeB = nullptr;
    int firstContact = 0; // where its contacts start in the list's contact store
    int count = 0;
    int nextWithSameA = -1; // this frame's next manifold of shapeA, for finding (A, B) again
};

// The manifolds of the current frame and their contacts, side by side in one store. Clearing
// keeps the storage, so a steady scene allocates nothing.
class ManifoldList
{
  public:
    std::size_t size() const { return used; }
    bool empty() const { return used == 0; }
    ContactManifold& operator[](std::size_t i) { return storage[i]; }
    const ContactManifold& operator[](std::size_t i) const { return storage[i]; }
    ContactManifold* begin() { return storage.data(); }
    ContactManifold* end() { return storage.data() + used; }
    const ContactManifold* begin() const { return storage.data(); }
    const ContactManifold* end() const { return storage.data() + used; }
    std::span<Contact> ContactsOf(const ContactManifold& manifold)
    {
        return {contacts.data() + manifold.firstContact, static_cast<std::size_t>(manifold.count)};
    }
    std::span<const Contact> ContactsOf(const ContactManifold& manifold) const
    {
        return {contacts.data() + manifold.firstContact, static_cast<std::size_t>(manifold.count)};
    }
    void clear() { used = contactsUsed = 0; }
    ContactManifold& Append(Collision* shapeA, Collision* shapeB);
    // Room for one more contact of manifold, or nullptr when it is full.
    Contact* AddContact(ContactManifold& manifold);

  private:
    std::vector<ContactManifold> storage;
    std::size_t used = 0;
    std::vector<Contact> contacts;
    std::size_t contactsUsed = 0;
};

class CollisionManager : public Singleton<CollisionManager>, public PauseHelper
{
  public:
    static constexpr double longestFrame = 0.1; // longer frames are not simulated
    static constexpr int solverPasses = 9;

    void AddCollider(Collision* shape);
    // Unregisters shape and makes every other shape, and this frame's manifolds, forget it.
    void RemoveCollider(Collision* shape);
    // Forgets every shape at once (the scene is going away); their contact lists stay.
    void ClearColliders() { colliders.clear(); }

    // Tests the pairs of the last broad phase, keeps the contact lists, sends the callbacks and
    // collects this frame's manifolds.
    void NarrowPhase();
    // Velocities, nine passes of impulses over the stored contacts, positions.
    void Step();
    // What the scene's state calls after the broad phase: nothing while paused or while the world
    // builder picks (its clicks go to PickObject); else NarrowPhase, Step.
    void CollisionFrame();
    // The owner of the nearest box or sphere the ray hits, or nullptr (AABBs are not picked).
    GameObject* PickObject(const D3DXVECTOR3& rayOrigin, const D3DXVECTOR3& rayDirection) const;

    std::vector<Collision*> colliders; // every registered shape
    ManifoldList manifolds;            // from this frame's NarrowPhase to its Step
    ManifoldList lastManifolds;        // the frame before, whose impulses start this frame's
    bool pickingMode = false;          // the world builder is picking shapes
    int checkCount = 0;                // pair tests of the last narrow phase, for the overlay
    int impulseCount = 0;              // contact impulses of the last step, for the overlay

  private:
    // The shape pairs of the object pairs, in the order they are tested.
    struct ShapePair
    {
        Collision* a;
        Collision* b;
        const RigidBody* bodyB; // b's body as listed: only a hint of what to load ahead
        bool startsA;           // the first pair of a (its flag is read there)
    };
    void ListShapePairs(const GameObject* first, const GameObject* second);
    // Object pair k through the listed shape pairs.
    template <typename Unchanged>
    void TestListedPairs(const SortSweep::PairManager& pairs, std::size_t k, const Unchanged& unchanged);
    // Through the objects' maps; with doneA, after the shape pair (doneA, doneB), doneA having been
    // found collidable or not before.
    void TestObjectPair(const GameObject& first, const GameObject& second, const Collision* doneA,
                        const Collision* doneB, bool collidableDoneA);
    // False when the pair was passed over only because its bodies sleep.
    bool TestPair(Collision* a, Collision* b);
    void EnterOrStay(Collision* a, Collision* b, const D3DXVECTOR3& normal);
    void Exit(Collision* a, Collision* b);
    static const ContactEntry* FindEntry(Collision* self, const Collision* other);
    void WakeTouching(RigidBody* a, RigidBody* b);
    void Waken(RigidBody* sleeper, const RigidBody* waker);
    // reverse: the pair as tested from b's side.
    void AddContacts(Collision* a, Collision* b, const ContactResult& result, const ContactResult& reverse);
    ContactManifold& ManifoldFor(Collision* a, Collision* b);
    const ContactManifold* LastManifoldFor(const Collision* a, const Collision* b) const;
    // Every behaviour of the shape's owner, active or not, in the owner's order.
    void Notify(const Collision* shape, void (MonoBehaviour::*callback)(Collision*), Collision* other);

    // The contacts one by one in three dimensions, for a step that leaves the plane.
    void ResolveEachContact(float dt);

    ContactSolver solver;
    unsigned narrowPhaseStamp = 0;
    unsigned stirs = 0; // this narrow phase's wakings and callbacks: what can wake a sleeping body
    std::vector<std::pair<Collision*, Collision*>> sleepingPairs; // passed over this phase, storage kept
    std::vector<ShapePair> shapePairs;                            // of the broad phase's pairs, storage kept
    std::vector<std::uint32_t> shapePairStart; // object pair k's are shapePairs[start[k]] .. [start[k + 1]]
    bool shapePairsHold = false;               // listed from the pairs and shapes as they are now
    unsigned shapePairsOfPairs = 0, shapePairsOfColliders = 0; // the change counts they were listed at
    std::vector<RigidBody*> moving; // the step's awake bodies, once per simulated shape, storage kept
    std::vector<ContactImpulse> eachImpulse; // ResolveEachContact's, one per contact, storage kept
};
