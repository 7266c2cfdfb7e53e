/*
 * Runs whole physics frames and checks what comes out: the callbacks objects hear and their order,
 * the manifolds handed to the solver, when bodies sleep or wake, and what a ray picks. Tests
 * describe their objects in XML through the scene helpers, call Start, run frames, then compare
 * positions, counters or the callback log. Recorder components fill that log, which all tests
 * share and the fixture empties before each one. Contacts show up from the second frame on,
 * because the broad phase works with the shapes' boxes of the frame before; frame counts in the
 * tests allow for that.
 */
#include "physics/CollisionManager.h"

#include "PhysicsScene.h"
#include "objects/GameObject.h"
#include "physics/BoundingSphere.h"
#include "physics/Collision.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace physics_test;

namespace
{
// Built on the first call and shared by every recorder in the process. Entries would outlive the
// test that wrote them, so SetUp has to empty it.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Writes "Owner.Callback(Other)" for every callback its object receives.
class Recorder : public MonoBehaviour
{
  public:
    // Stubs that satisfy the component interface. Clone returns null, so an object carrying a
    // recorder is not one to clone in a test.
    void Serialize(tinyxml2::XMLElement*&) override {}
    Component* Clone(GameObject*) override { return nullptr; }
    void OnCollisionEnter(Collision* other) override { Record("OnCollisionEnter", other); }
    void OnCollisionExit(Collision* other) override { Record("OnCollisionExit", other); }
    void OnCollisionStay(Collision* other) override { Record("OnCollisionStay", other); }
    void OnTriggerEnter(Collision* other) override { Record("OnTriggerEnter", other); }
    void OnTriggerExit(Collision* other) override { Record("OnTriggerExit", other); }
    void OnTriggerStay(Collision* other) override { Record("OnTriggerStay", other); }

  private:
    // Builds the entry as text at the moment of the call, so the log keeps no pointers to the
    // objects. A crate touching a sensor gives "Crate.OnCollisionEnter(Sensor)".
    void Record(const char* event, const Collision* other)
    {
        Log().push_back(ownerName + "." + event + "(" + other->owner->name + ")");
    }
};

// A second recorder class, so one object can hold two behaviours.
class SecondRecorder : public Recorder
{
};

class CollisionFrames : public PhysicsScene
{
  protected:
    void SetUp() override
    {
        // This override replaces the base version, so the scene's own setup has to be called
        // explicitly.
        PhysicsScene::SetUp();
        Log().clear();
    }

    // Hands back the object it was given, so it can wrap an Add call in place.
    GameObject* Recorded(GameObject* object)
    {
        object->AddComponent(new Recorder());
        return object;
    }

    // Compares whole entries. A misspelt entry gives 0 rather than an error, so take care when 0
    // is the expected count.
    static int Count(const std::string& entry)
    {
        return static_cast<int>(std::count(Log().begin(), Log().end(), entry));
    }

    // Goes into the body's XML as the second argument of Body and turns gravity off. A crate in
    // mid-air then stays put, and any motion must come from a contact.
    static std::string Floating() { return "<AffectedByGravityFlag flag=\"0\"/>"; }

    // A wide floor with its top at 0, a unit crate on it and a second one above at upperY.
    struct Stack
    {
        GameObject* ground;
        GameObject* lower;
        GameObject* upper;
    };
    // The lower crate starts with its bottom exactly at 0. An upperY of 1.5 just touches its top,
    // 1.6 leaves a gap of 0.1 and 4.5 a drop of 3. Braces evaluate left to right, so the objects
    // are added as ground, lower, upper; the crates share an x, and the sweep keeps equal keys in
    // the order they joined.
    Stack CratesOnAFloor(float upperY)
    {
        return {Add("Ground", AtScaled(0, -0.5f, 20, 1, 1) + Box()),
                Add("Lower", At(0, 0.5f) + Body(1) + Box()), Add("Upper", At(0, upperY) + Body(1) + Box())};
    }
};
} // namespace

// The crates overlap by 0.05, so only their sleep keeps the narrow phase from testing them. The
// pair list is checked as well, to show that the skipping happens after the broad phase.
TEST_F(CollisionFrames, SleepingBodiesOnEachOtherAreNotTestedUntilOneWakes)
{
    GameObject* lower = Recorded(Add("Lower", At(0, 0) + Body(1) + Box()));
    GameObject* upper = Recorded(Add("Upper", At(0, 0.95f) + Body(1) + Box()));
    Start();
    lower->rigidBody->PutToSleep();
    upper->rigidBody->PutToSleep();
    Frames(5);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(collisions.checkCount, 0);
    EXPECT_FALSE(SortSweep::PairManager::Instance()->pairFirsts.empty())
        << "the broad phase still pairs them";

    // The woken one is tested, touches, and wakes the other.
    upper->rigidBody->Wake();
    Frame();
    // Enter rather than Stay, as no contact was recorded while both slept. The lower crate comes
    // first, as it does in the pair.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"Lower.OnCollisionEnter(Upper)", "Upper.OnCollisionEnter(Lower)"}));
    EXPECT_TRUE(lower->rigidBody->awake);
    EXPECT_EQ(collisions.manifolds.size(), 2u);
}

// Unlike two sleeping bodies, a trigger and a sleeping body are still tested every frame, or the
// trigger would lose sight of a crate that came to rest inside it.
TEST_F(CollisionFrames, ATriggerOverASleepingBodyKeepsGettingStay)
{
    Recorded(Add("Sensor", At(0, 0.5f) + Box(true)));
    GameObject* crate = Recorded(Add("Crate", At(0, 0) + Body(1) + Box()));
    Start();
    crate->rigidBody->PutToSleep();
    Frames(5);
    // Five frames give one Enter and three Stays; the first frame has no pair yet.
    EXPECT_EQ(Count("Sensor.OnTriggerEnter(Crate)"), 1);
    EXPECT_EQ(Count("Crate.OnCollisionEnter(Sensor)"), 1);
    EXPECT_EQ(Count("Sensor.OnTriggerStay(Crate)"), 3);
    EXPECT_EQ(Count("Crate.OnCollisionStay(Sensor)"), 3);
    EXPECT_FALSE(crate->rigidBody->awake) << "a trigger wakes nothing";
}

TEST_F(CollisionFrames, TriggerAndSolidGetTheirOwnFamiliesFirstOfThePairFirst)
{
    GameObject* sensor = Recorded(Add("Sensor", At(0, 0) + Box(true)));
    GameObject* crate = Recorded(Add("Crate", At(0.5f, 0) + Body(1, Floating()) + Box()));
    // Behaviours hear callbacks whether or not they are active.
    SecondRecorder* idle = new SecondRecorder();
    idle->active = false;
    crate->AddComponent(idle);
    Start();
    Frames(2);
    // The crate appears twice because both of its behaviours are called, the inactive one too. For
    // the same contact the trigger hears the OnTrigger family and the solid the OnCollision
    // family.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"Sensor.OnTriggerEnter(Crate)", "Crate.OnCollisionEnter(Sensor)",
                                        "Crate.OnCollisionEnter(Sensor)"}));
    EXPECT_TRUE(collisions.manifolds.empty()) << "triggers make no impulses";
    // With gravity off, an exact comparison with zero is possible: a single impulse would show.
    EXPECT_EQ(crate->rigidBody->linearVelocity, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    (void)sensor;
}

// Wall and post overlap, but a pair needs a body on at least one side, so nothing reaches the
// narrow phase.
TEST_F(CollisionFrames, ObjectsWithoutBodiesAreNeverPaired)
{
    Recorded(Add("Wall", At(0, 0) + Box()));
    Recorded(Add("Post", At(0.2f, 0) + Box() + Ball()));
    Start();
    Frames(3);
    EXPECT_TRUE(SortSweep::PairManager::Instance()->pairFirsts.empty());
    EXPECT_TRUE(Log().empty());
}

TEST_F(CollisionFrames, AnInactiveShapeExitsAtTheNextNarrowPhase)
{
    Recorded(Add("Ground", AtScaled(0, 0, 4, 1, 1) + Box()));
    GameObject* crate = Recorded(Add("Crate", At(0, 0.95f) + Body(1) + Box()));
    Start();
    Frames(3);
    ASSERT_EQ(crate->colliders.Find<OBB>()->contacts.size(), 1u);
    Log().clear();

    // The crate does not move away, so the exit can only come from the flag. Both sides are told,
    // and the contact is dropped so that the following frame has nothing left to end.
    crate->colliders.Find<OBB>()->active = false;
    Frame();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"Ground.OnCollisionExit(Crate)", "Crate.OnCollisionExit(Ground)"}));
    EXPECT_TRUE(crate->colliders.Find<OBB>()->contacts.empty());
    Log().clear();
    Frame();
    EXPECT_TRUE(Log().empty()) << "exits are sent once";
}

// The ground's top is at 0.5 and the crate's bottom at 0.45, a flat overlap of 0.05 that yields
// all four bottom corners. Only the crate has a body, hence one manifold and not two.
TEST_F(CollisionFrames, ABoxOnStaticGroundHasOneManifoldOfFourContacts)
{
    GameObject* ground = Add("Ground", AtScaled(0, 0, 10, 1, 1) + Box());
    GameObject* crate = Add("Crate", At(0, 0.95f) + Body(1) + Box());
    Start();
    Frames(2);
    ASSERT_EQ(collisions.manifolds.size(), 1u);
    const ContactManifold& manifold = collisions.manifolds[0];
    EXPECT_EQ(manifold.shapeA, crate->colliders.Find<OBB>()) << "A is the side with a body";
    EXPECT_EQ(manifold.shapeB, ground->colliders.Find<OBB>());
    ASSERT_EQ(manifold.count, 4);
    for (const Contact& contact : collisions.manifolds.ContactsOf(manifold))
        EXPECT_EQ(contact.normal, D3DXVECTOR3(0.0f, 1.0f, 0.0f)) << "from the ground up to the box";
    // The count rises with the contacts: nine for each of the four, 36 in all.
    EXPECT_EQ(collisions.impulseCount, 9 * 4);
    EXPECT_EQ(crate->colliders.Find<OBB>()->FindContactBelow(), ground->colliders.Find<OBB>());
    EXPECT_EQ(ground->colliders.Find<OBB>()->FindContactAbove(), crate->colliders.Find<OBB>());
}

TEST_F(CollisionFrames, TwoBodiesGetAManifoldFromEachSide)
{
    GameObject* a = Add("A", At(0, 0) + Body(1, Floating()) + Box());
    GameObject* b = Add("B", At(0, 0.9f) + Body(1, Floating()) + Box());
    Start();
    Frames(2);
    ASSERT_EQ(collisions.manifolds.size(), 2u);
    // Each body is shape A in its own manifold, and the normal points from B to A. For the lower
    // box that is down, for the upper one up.
    EXPECT_EQ(collisions.manifolds[0].shapeA, a->colliders.Find<OBB>());
    EXPECT_EQ(collisions.manifolds[1].shapeA, b->colliders.Find<OBB>());
    EXPECT_EQ(collisions.manifolds.ContactsOf(collisions.manifolds[0])[0].normal,
              D3DXVECTOR3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(collisions.manifolds.ContactsOf(collisions.manifolds[1])[0].normal,
              D3DXVECTOR3(0.0f, 1.0f, 0.0f));
}

// A frame of 0.11 is dropped whole instead of being simulated in one big step. The counters and
// manifolds are cleared even so, and no Stay is sent for the contact that existed before.
TEST_F(CollisionFrames, ALongFrameMovesNothingAndCallsNothing)
{
    Recorded(Add("Ground", At(0, 0) + Box()));
    GameObject* crate = Recorded(Add("Crate", At(0, 0.95f) + Body(1) + Box()));
    Start();
    Frames(2);
    Log().clear();
    const D3DXVECTOR3 position = crate->transform->position;
    const D3DXVECTOR3 velocity = crate->rigidBody->linearVelocity;
    Frame(0.11);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(crate->transform->position, position);
    EXPECT_EQ(crate->rigidBody->linearVelocity, velocity);
    EXPECT_EQ(collisions.checkCount, 0);
    EXPECT_TRUE(collisions.manifolds.empty());
}

TEST_F(CollisionFrames, PausedOrPickingSimulatesNothing)
{
    GameObject* crate = Add("Crate", At(0, 5) + Body(1) + Box());
    Start();
    collisions.paused = true;
    Frames(3);
    // Gravity acts on this crate, so a single simulated step would already break the exact
    // comparison.
    EXPECT_EQ(crate->transform->position.y, 5.0f);
    collisions.paused = false;
    collisions.pickingMode = true;
    CollisionManager::Instance()->NarrowPhase();
    EXPECT_EQ(collisions.checkCount, 0);
}

TEST_F(CollisionFrames, TheStackSettlesAndSleeps)
{
    const auto [ground, bottom, top] = CratesOnAFloor(1.6f);
    Start();
    Frames(240);
    // Resting heights follow from unit crates on a floor at 0: centres at 0.5 and 1.5. The upper
    // tolerance is wider because it also takes in the lower crate's error.
    EXPECT_NEAR(bottom->transform->position.y, 0.5f, 0.05f);
    EXPECT_NEAR(top->transform->position.y, 1.5f, 0.08f);
    EXPECT_NEAR(top->transform->position.x, 0.0f, 0.01f);
    EXPECT_FALSE(bottom->rigidBody->awake);
    EXPECT_FALSE(top->rigidBody->awake);
    // The ground carries the lower crate only; the upper one rests on that crate, not on the
    // ground.
    EXPECT_EQ(ground->colliders.Find<OBB>()->restingObjects.size(), 1u);
}

TEST_F(CollisionFrames, ABoxDroppedFlatLandsWithoutDriftingOrTurning)
{
    // The four corner contacts are solved one after another; the box must still come to rest
    // where it fell, level.
    Add("Ground", AtScaled(0, -0.5f, 20, 1, 1) + Box());
    // The bottom starts 0.1 above the ground, so the crate falls a little before all four corners
    // land together.
    GameObject* crate = Add("Crate", At(0, 0.6f) + Body(1) + Box());
    Start();
    Frames(60);
    EXPECT_NEAR(crate->transform->position.x, 0.0f, 0.01f);
    EXPECT_NEAR(crate->transform->position.y, 0.5f, 0.011f) << "rests on the ground, at most 0.01 in";
    EXPECT_NEAR(crate->transform->orientation.z, 0.0f, 0.002f);
    EXPECT_NEAR(crate->rigidBody->linearVelocity.x, 0.0f, 0.01f);
}

TEST_F(CollisionFrames, ABoxLandingOnARestingBoxSettlesWithItAndBothSleep)
{
    // The lower box settles first; the upper one lands later, so the two reach the sleep
    // threshold at different frames and must not keep waking each other or sink while one sleeps.
    const auto [ground, lower, upper] = CratesOnAFloor(4.5f);
    Start();
    Frames(180);
    EXPECT_FALSE(lower->rigidBody->awake);
    EXPECT_FALSE(upper->rigidBody->awake);
    EXPECT_NEAR(lower->transform->position.y, 0.5f, 0.011f);
    // Measured between the crates, so that sinking of one into the other shows even if both have
    // shifted. One crate height, 1, is expected.
    EXPECT_NEAR(upper->transform->position.y - lower->transform->position.y, 1.0f, 0.011f);
}

TEST_F(CollisionFrames, ABodyWokenByItsNeighbourKeepsItsOtherSupports)
{
    // The ground pair comes first in the sweep, while the lower box still sleeps; waking it
    // later in the same phase must not leave it a frame without the ground under it.
    const auto [ground, lower, upper] = CratesOnAFloor(1.5f);
    Start();
    Frames(30);
    const float resting = lower->transform->position.y;
    lower->rigidBody->PutToSleep();
    upper->rigidBody->PutToSleep();
    // One frame with both asleep comes first, so the lower crate enters the next frame without
    // having been tested against the ground.
    Frame();
    upper->rigidBody->Wake();
    Frame();
    EXPECT_TRUE(lower->rigidBody->awake);
    bool groundHeldIt = false;
    // The manifold wanted has the lower crate as A and the ground as B. Without it gravity would
    // pull the woken crate down for a frame with nothing to oppose it.
    for (const ContactManifold& manifold : collisions.manifolds)
        groundHeldIt |= manifold.shapeA == lower->colliders.Find<OBB>() &&
                        manifold.shapeB == ground->colliders.Find<OBB>();
    EXPECT_TRUE(groundHeldIt);
    EXPECT_NEAR(lower->transform->position.y, resting, 0.002f);
}

TEST_F(CollisionFrames, PickFindsTheNearestBoxOrSphere)
{
    GameObject* far = Add("Far", At(0, 0, 5) + Box());
    GameObject* ball = Add("Ball", At(3, 0, 0) + Ball());
    Add("Area", At(0, 0, -5) + "<Component type=\"AABB\"/>");
    Start();
    Frame();
    // The ray starts at z = -10 and meets the AABB at z = -5 before the box at z = 5, so the box
    // is returned only if the AABB is passed over.
    EXPECT_EQ(collisions.PickObject({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}), far) << "AABBs are not picked";
    EXPECT_EQ(collisions.PickObject({3.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}), ball);
    EXPECT_EQ(collisions.PickObject({30.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}), nullptr);
}

TEST_F(CollisionFrames, CollisionTestPrintsEveryTriggerEnterAndExit)
{
    Add("Sensor", At(0, 0) + Box(true) + Behaviour("CollisionTest"));
    GameObject* crate = Add("Crate", At(0.5f, 0) + Body(1, Floating()) + Box());
    Start();
    testing::internal::CaptureStdout();
    Frames(2);
    crate->transform->position.y = 5.0f; // still paired in x, apart in y
    Frames(3);
    const std::string out = testing::internal::GetCapturedStdout();
    // The comparison is exact, so it also shows that frames in which the contact merely lasts
    // print nothing.
    EXPECT_EQ(out, "!|1 Sensor OnTriggerENTER called | other is Crate\n"
                   "!|0 Sensor OnTriggerEXIT called | other is Crate\n");
}
