#include "physics/CollisionManager.h"

#include "core/DebugSink.h"
#include "core/Globals.h"
#include "objects/GameObject.h"
#include "physics/BoundingSphere.h"
#include "physics/Collision.h"
#include "physics/MergedAABB.h"
#include "physics/OBB.h"
#include "physics/PairManager.h"
#include "physics/PairTests.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float kPickRange = 10000.0f;
constexpr std::size_t kPrefetchDistance = 8; // shape pairs between asking for a shape's memory and testing it

bool SameEntry(const ContactEntry& a, const ContactEntry& b)
{
    return a.other == b.other && a.normal.x == b.normal.x && a.normal.y == b.normal.y &&
           a.normal.z == b.normal.z;
}

// Every shape of an object, in its order; the usual single shape without walking the map.
template <typename Visit> void ForEachShape(const ComponentMap<Collision>& shapes, Visit visit)
{
    if (shapes.size() == 1)
    {
        visit(*shapes.begin());
        return;
    }
    for (Collision* shape : shapes)
        visit(shape);
}

bool IsAwake(const Collision* shape)
{
    return shape->rigidBody && shape->rigidBody->awake;
}

// True when TestPair(a, b) would pass the pair over, untouched, only because its bodies sleep:
// its filter read in the same order, for the resting scenery's pairs, which are most pairs.
bool PassedOverAsleep(const Collision* a, const Collision* b)
{
    if (!a->owner || !a->owner->enabled || !a->active || !b->active) return false;
    const RigidBody* bodyA = a->rigidBody;
    const RigidBody* bodyB = b->rigidBody;
    if (!bodyA && !bodyB) return false;
    if (bodyA && bodyB && !bodyA->kinematic && !bodyB->kinematic && bodyA->mass == 0.0f &&
        bodyB->mass == 0.0f)
        return false;
    if (a->ignoreCollider == b || b->ignoreCollider == a || a->isTrigger || b->isTrigger) return false;
    return !IsAwake(a) && !IsAwake(b);
}

// The bodies the solver moves: solid shapes whose body has mass.
bool IsSimulated(const Collision* shape)
{
    return !shape->isTrigger && shape->rigidBody && shape->rigidBody->mass != 0.0f;
}
} // namespace

ContactManifold& ManifoldList::Append(Collision* shapeA, Collision* shapeB)
{
    if (used == storage.size()) storage.emplace_back();
    ContactManifold& manifold = storage[used++];
    manifold.shapeA = shapeA;
    manifold.shapeB = shapeB;
    manifold.firstContact = static_cast<int>(contactsUsed);
    manifold.count = 0;
    manifold.nextWithSameA = -1;
    return manifold;
}

Contact* ManifoldList::AddContact(ContactManifold& manifold)
{
    if (manifold.count >= ContactManifold::maxContacts) return nullptr;
    const bool atEnd = static_cast<std::size_t>(manifold.firstContact + manifold.count) == contactsUsed;
    const std::size_t needed = contactsUsed + (atEnd ? 1 : manifold.count + 1);
    if (needed > contacts.size()) contacts.resize(std::max(needed, 2 * contacts.size()));
    // A manifold that gets more points after others were added moves to the end of the store.
    if (!atEnd)
    {
        std::copy_n(contacts.begin() + manifold.firstContact, manifold.count,
                    contacts.begin() + contactsUsed);
        manifold.firstContact = static_cast<int>(contactsUsed);
        contactsUsed += manifold.count;
    }
    ++manifold.count;
    return &contacts[contactsUsed++];
}

void CollisionManager::AddCollider(Collision* shape)
{
    shape->forgotten = false;
    if (std::find(colliders.begin(), colliders.end(), shape) == colliders.end()) colliders.push_back(shape);
}

void CollisionManager::RemoveCollider(Collision* shape)
{
    std::erase(colliders, shape);
    shape->DropFromPartners();
    for (Collision* other : colliders)
        other->DropReferencesTo(shape);
    for (ManifoldList* list : {&manifolds, &lastManifolds})
        for (ContactManifold& manifold : *list)
            if (manifold.shapeA == shape || manifold.shapeB == shape)
            {
                manifold.shapeA = manifold.shapeB = nullptr;
                manifold.count = 0;
            }
    std::erase_if(sleepingPairs,
                  [shape](const auto& pair) { return pair.first == shape || pair.second == shape; });
}

void CollisionManager::NarrowPhase()
{
    std::swap(manifolds, lastManifolds);
    manifolds.clear();
    checkCount = 0;
    ++narrowPhaseStamp;
    if (frameTime > longestFrame || pickingMode || paused) return;

    // Every shape of the first object against every shape of the second. Indexed: a callback
    // may free an object and with it its pairs.
    const SortSweep::PairManager& pairs = *SortSweep::PairManager::Instance();
    stirs = 0;
    const unsigned pairChanges = SortSweep::PairManager::PairChanges();
    const unsigned colliderChanges = GameObject::colliderChanges;
    const auto unchanged = [&]
    {
        return SortSweep::PairManager::PairChanges() == pairChanges &&
               GameObject::colliderChanges == colliderChanges;
    };
    // While neither the pairs nor any object's shapes change, the shape pairs listed in an earlier
    // phase are this phase's too, in the same order: no walk through the objects and their maps.
    // They are listed once the pairs have stood for a frame (resting scenery), not while they
    // change every frame.
    const bool asLastPhase = pairChanges == shapePairsOfPairs && colliderChanges == shapePairsOfColliders;
    bool reuse = shapePairsHold && asLastPhase && shapePairStart.size() == pairs.pairFirsts.size() + 1;
    const bool listing = !reuse && asLastPhase;
    if (!reuse)
    {
        shapePairs.clear();
        shapePairStart.clear();
    }
    for (std::size_t k = 0; k < pairs.pairFirsts.size(); ++k)
    {
        if (reuse && !unchanged()) reuse = false; // a callback changed them: back to the objects
        if (reuse)
        {
            TestListedPairs(pairs, k, unchanged);
            continue;
        }
        const GameObject* first = pairs.pairFirsts[k]->owner;
        const GameObject* second = pairs.pairSeconds[k]->owner;
        if (listing && shapePairStart.size() == k) ListShapePairs(first, second);
        if (!first || !second) continue;
        TestObjectPair(*first, *second, nullptr, nullptr, true);
    }
    // The list holds for the next phase when it covers every pair and nothing changed meanwhile.
    shapePairsHold = unchanged() && (reuse || (listing && shapePairStart.size() == pairs.pairFirsts.size()));
    if (shapePairsHold && !reuse) shapePairStart.push_back(static_cast<std::uint32_t>(shapePairs.size()));
    shapePairsOfPairs = pairChanges;
    shapePairsOfColliders = colliderChanges;

    // A body woken above may rest on a pair passed over earlier because it slept: test those
    // pairs now, until no further body wakes, so no woken body goes a frame without support.
    // Bodies wake only through this phase's wakings and callbacks: without any, all still sleep.
    for (bool woke = stirs != 0; woke;)
    {
        woke = false;
        for (std::size_t i = 0; i < sleepingPairs.size();)
        {
            const auto [a, b] = sleepingPairs[i];
            if (!IsAwake(a) && !IsAwake(b))
            {
                ++i;
                continue;
            }
            sleepingPairs[i] = sleepingPairs.back();
            sleepingPairs.pop_back();
            TestPair(a, b);
            woke = true;
        }
    }
    sleepingPairs.clear();

    // The debug display: contact points and the number of pair tests.
    if (!debugMode) return;
    for (const ContactManifold& manifold : manifolds)
        for (const Contact& contact : manifolds.ContactsOf(manifold))
            DebugSink().AddMarker(1.0f, contact.point, 0.0f, 1.0f, 1.0f, 1.0f);
    DebugSink().Print("No. of Collision Checks : ", static_cast<float>(screenWidth - 220), 150.0f);
    DebugSink().PrintNumber(static_cast<float>(screenWidth - 50), 150.0f, checkCount);
}

void CollisionManager::ListShapePairs(const GameObject* first, const GameObject* second)
{
    shapePairStart.push_back(static_cast<std::uint32_t>(shapePairs.size()));
    if (!first || !second) return;
    for (Collision* a : first->colliders)
    {
        bool startsA = true;
        for (Collision* b : second->colliders)
        {
            shapePairs.push_back({a, b, b->rigidBody, startsA});
            startsA = false;
        }
    }
}

template <typename Unchanged>
void CollisionManager::TestListedPairs(const SortSweep::PairManager& pairs, std::size_t k,
                                       const Unchanged& unchanged)
{
    const std::uint32_t end = shapePairStart[k + 1];
    bool collidableA = false;
    for (std::uint32_t i = shapePairStart[k]; i < end; ++i)
    {
        // The shape and body of a pair further on, on their way while this one is tested.
        if (i + kPrefetchDistance < shapePairs.size())
        {
            __builtin_prefetch(&shapePairs[i + kPrefetchDistance].b->owner);
            __builtin_prefetch(shapePairs[i + kPrefetchDistance].bodyB);
        }
        const ShapePair& pair = shapePairs[i];
        if (i > shapePairStart[k] && !unchanged())
        {
            // A callback of this object pair changed the shapes: go on through the objects' maps
            // from the shape pair tested last, as walking them would have.
            const ShapePair& done = shapePairs[i - 1];
            const GameObject* first = pairs.pairFirsts[k]->owner;
            const GameObject* second = pairs.pairSeconds[k]->owner;
            if (first && second) TestObjectPair(*first, *second, done.a, done.b, collidableA);
            return;
        }
        if (pair.startsA) collidableA = pair.a->collidable;
        if (!collidableA || !pair.b->collidable) continue;
        if (PassedOverAsleep(pair.a, pair.b) || !TestPair(pair.a, pair.b))
            sleepingPairs.push_back({pair.a, pair.b});
    }
}

void CollisionManager::TestObjectPair(const GameObject& first, const GameObject& second,
                                      const Collision* doneA, const Collision* doneB, bool collidableDoneA)
{
    bool resuming = doneA != nullptr;
    ForEachShape(first.colliders,
                 [&](Collision* a)
                 {
                     if (resuming && a != doneA) return;
                     // The shape pairs up to (doneA, doneB) have been tested; doneA's flag was read then.
                     bool skipping = resuming;
                     if (resuming ? !collidableDoneA : !a->collidable)
                     {
                         resuming = false;
                         return;
                     }
                     resuming = false;
                     ForEachShape(second.colliders,
                                  [&](Collision* b)
                                  {
                                      if (skipping)
                                      {
                                          skipping = b != doneB;
                                          return;
                                      }
                                      if (b->collidable && !TestPair(a, b)) sleepingPairs.push_back({a, b});
                                  });
                 });
}

bool CollisionManager::TestPair(Collision* a, Collision* b)
{
    // The pair filter, in order.
    if (!a->owner || !a->owner->enabled) return true;
    if (!a->active || !b->active)
    {
        Exit(a, b);
        return true;
    }
    RigidBody* bodyA = a->rigidBody;
    RigidBody* bodyB = b->rigidBody;
    if (bodyA && bodyB && !bodyA->kinematic && !bodyB->kinematic && bodyA->mass == 0.0f &&
        bodyB->mass == 0.0f)
        return true;
    if (a->ignoreCollider == b || b->ignoreCollider == a) return true;
    const bool trigger = a->isTrigger || b->isTrigger;
    const bool someoneAwake = IsAwake(a) || IsAwake(b) || (!bodyA && !bodyB);
    if (!trigger && !someoneAwake) return false;

    // One test serves both sides: B, when it has a body, gets its own manifold from B's side.
    ++checkCount;
    ContactResult result, reverse;
    if (!Collide(result, a, b, !trigger && b->rigidBody ? &reverse : nullptr))
    {
        Exit(a, b);
        return true;
    }
    EnterOrStay(a, b, result.normal);
    if (trigger) return true;
    WakeTouching(bodyA, bodyB);
    if ((!bodyA || bodyA->awake) && (!bodyB || bodyB->awake)) AddContacts(a, b, result, reverse);
    return true;
}

void CollisionManager::EnterOrStay(Collision* a, Collision* b, const D3DXVECTOR3& normal)
{
    const auto touch = [this](Collision* self, Collision* other, const D3DXVECTOR3& towardsSelf)
    {
        if (FindEntry(self, other))
        {
            Notify(self, self->isTrigger ? &MonoBehaviour::OnTriggerStay : &MonoBehaviour::OnCollisionStay,
                   other);
            return;
        }
        self->contacts.push_back(ContactEntry{other, towardsSelf});
        Notify(self, self->isTrigger ? &MonoBehaviour::OnTriggerEnter : &MonoBehaviour::OnCollisionEnter,
               other);
    };
    touch(a, b, normal);
    touch(b, a, -normal);
}

void CollisionManager::Exit(Collision* a, Collision* b)
{
    if (!b) return;
    const auto leave = [this](Collision* self, Collision* other)
    {
        const ContactEntry* found = FindEntry(self, other);
        if (!found) return;
        const ContactEntry entry = *found;
        std::erase_if(self->contacts, [&entry](const ContactEntry& e) { return SameEntry(e, entry); });
        Notify(self, self->isTrigger ? &MonoBehaviour::OnTriggerExit : &MonoBehaviour::OnCollisionExit,
               other);
    };
    leave(a, b);
    leave(b, a);
}

void CollisionManager::WakeTouching(RigidBody* a, RigidBody* b)
{
    if (a && b)
    {
        if (a->awake && a->mass != 0.0f && !b->awake) Waken(b, a);
        if (b->awake && b->mass != 0.0f && !a->awake) Waken(a, b);
    }
    else if (RigidBody* only = a ? a : b)
    {
        if (only->awake) return;
        only->Wake();
        ++stirs;
    }
}

void CollisionManager::Waken(RigidBody* sleeper, const RigidBody* waker)
{
    ++stirs;
    sleeper->Wake();
    // A waker that is itself settling passes on only its own energy, so bodies resting on each
    // other fall asleep together instead of waking each other in turn for ever.
    if (waker->canSleep) sleeper->energy = std::min(sleeper->energy, waker->energy);
}

void CollisionManager::AddContacts(Collision* a, Collision* b, const ContactResult& result,
                                   const ContactResult& reverse)
{
    const auto store = [this](Collision* first, Collision* second, const ContactResult& found)
    {
        const ContactManifold* last = LastManifoldFor(first, second);
        ContactManifold& manifold = ManifoldFor(first, second);
        for (int i = 0; i < found.count; ++i)
        {
            Contact* contact = manifolds.AddContact(manifold);
            if (!contact) break;
            // Field by field: a whole new Contact built aside and copied in costs more than the test.
            contact->feature = found.features[i];
            contact->point = found.points[i];
            contact->normal = found.normal;
            contact->penetration = found.penetration;
            contact->normalImpulse = 0.0f;
            contact->frictionImpulse = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
            // The same corner touching again starts from the impulses it needed last frame.
            if (!last) continue;
            for (const Contact& before : lastManifolds.ContactsOf(*last))
                if (before.feature == contact->feature)
                {
                    contact->normalImpulse = before.normalImpulse;
                    contact->frictionImpulse = before.frictionImpulse;
                    break;
                }
        }
    };
    // Each side with a body gets its own manifold, as tested from its own side.
    if (a->rigidBody) store(a, b, result);
    if (b->rigidBody) store(b, a, reverse);
}

ContactManifold& CollisionManager::ManifoldFor(Collision* a, Collision* b)
{
    if (a->manifoldStamp != narrowPhaseStamp)
    {
        a->lastFirstManifold = a->manifoldStamp + 1 == narrowPhaseStamp ? a->firstManifold : -1;
        a->manifoldStamp = narrowPhaseStamp;
        a->firstManifold = -1;
    }
    for (int i = a->firstManifold; i >= 0; i = manifolds[i].nextWithSameA)
        if (manifolds[i].shapeB == b) return manifolds[i];
    ContactManifold& manifold = manifolds.Append(a, b);
    manifold.nextWithSameA = a->firstManifold;
    a->firstManifold = static_cast<int>(manifolds.size()) - 1;
    return manifold;
}

const ContactManifold* CollisionManager::LastManifoldFor(const Collision* a, const Collision* b) const
{
    int first = a->lastFirstManifold;
    if (a->manifoldStamp != narrowPhaseStamp)
        first = a->manifoldStamp + 1 == narrowPhaseStamp ? a->firstManifold : -1;
    for (int i = first; i >= 0 && static_cast<std::size_t>(i) < lastManifolds.size();
         i = lastManifolds[i].nextWithSameA)
        if (lastManifolds[i].shapeA == a && lastManifolds[i].shapeB == b) return &lastManifolds[i];
    return nullptr;
}

const ContactEntry* CollisionManager::FindEntry(Collision* self, const Collision* other)
{
    // A shape holds at most one entry per other shape, so where the search starts does not change
    // what it finds. Starting after the last find lets the pairs, which come in the same order
    // every frame, find their entries at once even in a long list such as the ground's.
    const std::vector<ContactEntry>& contacts = self->contacts;
    const std::size_t n = contacts.size();
    for (std::size_t k = 0, i = self->contactCursor; k < n; ++k, ++i)
    {
        if (i >= n) i = 0;
        if (contacts[i].other != other) continue;
        self->contactCursor = i + 1;
        return &contacts[i];
    }
    return nullptr;
}

void CollisionManager::Notify(const Collision* shape, void (MonoBehaviour::*callback)(Collision*),
                              Collision* other)
{
    if (!shape->owner) return;
    for (MonoBehaviour* behaviour : shape->owner->behaviours)
    {
        ++stirs;
        (behaviour->*callback)(other);
    }
}

void CollisionManager::Step()
{
    impulseCount = 0;
    if (paused || frameTime > longestFrame || colliders.empty()) return;
    const float dt = static_cast<float>(frameTime);

    // Forces to velocities. Nothing from here to the position step wakes a body, so the bodies
    // awake after this are the ones whose positions move.
    moving.clear();
    const float energyKept = RigidBody::EnergyKept(dt);
    for (Collision* shape : colliders)
        if (IsSimulated(shape))
        {
            RigidBody* body = shape->rigidBody;
            if (body->StayAsleep(energyKept)) continue;
            body->IntegrateVelocity(dt);
            if (body->awake) moving.push_back(body);
        }

    // Impulses: every pass works on the same contacts, against the velocities the last pass left.
    if (solver.Gather(manifolds, dt))
    {
        solver.Solve(solverPasses);
        solver.Finish();
    }
    else
        ResolveEachContact(dt);
    for (const ContactManifold& manifold : manifolds)
        impulseCount += solverPasses * manifold.count;

    if (debugMode)
    {
        DebugSink().Print("No. of Impulses Rslved : ", static_cast<float>(screenWidth - 220), 170.0f);
        DebugSink().PrintNumber(static_cast<float>(screenWidth - 50), 170.0f, impulseCount);
    }

    // Velocities to positions.
    for (RigidBody* body : moving)
        body->IntegratePosition(dt);
}

void CollisionManager::ResolveEachContact(float dt)
{
    // Each contact's impulse state for the step, from its totals; the manifolds' contacts lie side
    // by side in their order, so the k-th contact visited is the k-th state.
    eachImpulse.clear();
    for (const ContactManifold& manifold : manifolds)
        for (const Contact& contact : manifolds.ContactsOf(manifold))
        {
            ContactImpulse& impulse = eachImpulse.emplace_back();
            impulse.normal = contact.normalImpulse;
            impulse.friction = contact.frictionImpulse;
        }
    // Every pass visits the contacts in the same order; pass -1 starts them from last frame's impulses.
    for (int pass = -1; pass < solverPasses; ++pass)
    {
        std::size_t k = 0;
        for (ContactManifold& manifold : manifolds)
        {
            if (manifold.count == 0) continue;
            RigidBody* bodyA = manifold.shapeA->owner ? manifold.shapeA->owner->rigidBody.Get() : nullptr;
            RigidBody* bodyB = manifold.shapeB->owner ? manifold.shapeB->owner->rigidBody.Get() : nullptr;
            for (Contact& contact : manifolds.ContactsOf(manifold))
            {
                const auto resolve = pass < 0 ? &WarmStartContact : &ResolveContact;
                resolve(contact.point, manifold.shapeA, manifold.shapeB, bodyA, bodyB, contact.normal,
                        contact.penetration, dt, eachImpulse[k++]);
            }
        }
    }
    std::size_t k = 0;
    for (ContactManifold& manifold : manifolds)
        for (Contact& contact : manifolds.ContactsOf(manifold))
        {
            contact.normalImpulse = eachImpulse[k].normal;
            contact.frictionImpulse = eachImpulse[k].friction;
            ++k;
        }
}

void CollisionManager::CollisionFrame()
{
    if (paused || pickingMode) return;
    NarrowPhase();
    Step();
}

GameObject* CollisionManager::PickObject(const D3DXVECTOR3& rayOrigin, const D3DXVECTOR3& rayDirection) const
{
    GameObject* picked = nullptr;
    float nearest = kPickRange;
    for (const Collision* shape : colliders)
    {
        float distance = kPickRange;
        bool hit = false;
        if (shape->GetShapeType() == SHAPE_OBB)
            hit = RayHitOBB(*static_cast<const OBB*>(shape), rayOrigin, rayDirection, distance);
        else if (shape->GetShapeType() == SHAPE_SPHERE)
            hit = RayHitSphere(*static_cast<const BoundingSphere*>(shape), rayOrigin, rayDirection, distance);
        if (hit && distance < nearest)
        {
            nearest = distance;
            picked = shape->owner;
        }
    }
    return picked;
}
