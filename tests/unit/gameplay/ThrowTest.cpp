/*
 * Steps a scene with a floor, Ridaz and crates to check lifting, carrying and throwing. A press of
 * N or the pad's X raises a lift request; an object beside Ridaz then goes through lifting to
 * carrying, while one already on the head is carried at once. The lifter's carriedObject, lifting
 * and carrying tell how far it has got, and a throw sets thrown on the object until it has landed.
 * Objects added after Start has run must be loaded and initialized by hand. Tests that loop over
 * cases rebuild the scene for each one.
 */
#include "gameplay/Throw.h"

#include "CharacterScene.h"
#include "gameplay/AbleToPickUp.h"
#include "gameplay/XB360Input.h"
#include "unit/input/FakeController.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
constexpr float kCrate = 8.0f; // crates are 8 x 8

class ThrowTest : public CharacterScene
{
  protected:
    // A crate of mass 1 centred at (x, y).
    GameObject* Crate(const std::string& name, float x, float y, bool liftable = true)
    {
        // The given y is the centre, so kCrate / 2 = 4 puts the underside on the floor.
        return Add(name, At(x, y) + "<Component type=\"RigidBody\"><Mass value=\"1\"/></Component>" +
                             Box(kCrate, kCrate) + (liftable ? "<Component type=\"AbleToPickUp\"/>" : ""));
    }
    // Ridaz at x = 0, standing on the floor unless feet says otherwise.
    GameObject* Ridaz(float feet = 0.0f) { return Character("Ridaz", 0, FLOATS | LIFTS, 0.0f, feet); }
    static ::Throw* Lifter(GameObject* character) { return Get<::Throw>(character); }
    void Face(GameObject* character, int facing) { Get<::Run>(character)->facing = facing; }
    // Ridaz with a crate taken from its head, carried.
    GameObject* Carrying(GameObject*& crate)
    {
        GameObject* ridaz = Ridaz();
        // The underside is at kHeight, level with the top of the head, so the crate rests there
        // and N takes it without a lift movement.
        crate = Crate("Crate", 0.0f, kHeight + kCrate / 2);
        Start();
        Settle(ridaz);
        Tap('N');
        return ridaz;
    }
};

struct LiftCase
{
    float crateX, crateY; // the crate's centre; Ridaz stands at x = 0 with its feet on y = 0
    float ridazFeet;
    int facing;
    bool liftable;
    bool lifted;
    const char* why;
};
} // namespace

TEST_F(ThrowTest, NLiftsALiftableCrateBesideOnTheFacingSideOnly)
{
    // 4 is half of Ridaz's width, so the centres are 4 + 4 + 1 = 9 apart and the crate spans 5 to
    // 13.
    const float beside = 4.0f + kCrate / 2 + 1.0f; // a unit clear of Ridaz's box, inside its sphere
    const LiftCase cases[] = {
        {beside, kCrate / 2, 0.0f, ::Run::FACING_RIGHT, true, true, "beside on the right, facing right"},
        {-beside, kCrate / 2, 0.0f, ::Run::FACING_LEFT, true, true, "beside on the left, facing left"},
        {beside, kCrate / 2, 0.0f, ::Run::FACING_LEFT, true, false, "behind the character"},
        {beside, kCrate / 2, 0.0f, ::Run::FACING_FRONT, true, false, "facing the camera lifts nothing"},
        {beside, kCrate / 2, 0.0f, ::Run::FACING_RIGHT, false, false, "not a liftable object"},
        {1.0f, kCrate / 2, kCrate, ::Run::FACING_RIGHT, true, false, "standing on it"},
        {40.0f, kCrate / 2, 0.0f, ::Run::FACING_RIGHT, true, false, "out of reach"},
    };
    for (const LiftCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Clears the scene the previous case left, or its crate could still be in reach. TearDown
        // comes first because the framework has already called SetUp, and it will call TearDown
        // again at the end.
        TearDown();
        SetUp();
        GameObject* crate = Crate("Crate", c.crateX, c.crateY, c.liftable);
        GameObject* ridaz = Ridaz(c.ridazFeet);
        Start();
        Settle(ridaz);
        Face(ridaz, c.facing);
        Tap('N');
        ::Throw* lifter = Lifter(ridaz);
        EXPECT_EQ(lifter->carriedObject == crate, c.lifted);
        EXPECT_EQ(lifter->lifting, c.lifted) << "a crate beside is raised onto the head";
        EXPECT_FALSE(lifter->liftRequest) << "the request is used up either way";
    }
}

TEST_F(ThrowTest, ALiftRaisesTheCrateOntoTheHeadWhileTheLifterStandsStill)
{
    GameObject* crate = Crate("Crate", 9.0f, kCrate / 2);
    GameObject* ridaz = Ridaz();
    Start();
    Settle(ridaz);
    // The lift does not add these two locks itself, so the checks can tell restoring the old flags
    // from clearing them all to 0.
    const std::uint32_t ownLocks = FREEZE_POS_Z | FREEZE_ROT_Z;
    Body(ridaz)->freezeFlags = ownLocks;
    Tap('N');
    ::Throw* lifter = Lifter(ridaz);
    ASSERT_TRUE(lifter->lifting);
    EXPECT_EQ(Body(ridaz)->freezeFlags, ownLocks | FREEZE_POS_X | FREEZE_POS_Y) << "the lifter stands still";
    EXPECT_FALSE(Body(crate)->affectedByGravity);

    for (int i = 0; i < 120 && lifter->lifting; ++i)
        Pass();
    ASSERT_FALSE(lifter->lifting);
    Passes(2);
    EXPECT_TRUE(lifter->carrying);
    EXPECT_EQ(Body(ridaz)->freezeFlags, ownLocks) << "its own locks come back";
    EXPECT_TRUE(crate->colliders.Find<OBB>()->isTrigger);
    EXPECT_NEAR(crate->transform->position.x, ridaz->transform->position.x, 0.01f);
    EXPECT_NEAR(crate->transform->position.y, ridaz->transform->position.y + kHeight, 0.01f) << "on the head";
}

TEST_F(ThrowTest, ALiftIntoALowCeilingIsGivenUp)
{
    GameObject* crate = Crate("Crate", 9.0f, kCrate / 2);
    // A slab just clear of the crate's top, so the rising crate meets it from below.
    Add("Ceiling", At(9.0f, kCrate + 3.0f) + Box(10.0f, 4.0f));
    // The slab spans 4 to 14 in x and 9 to 13 in y. The crate's top at 8 has 1 unit to rise before
    // it hits, while Ridaz, whose box ends at x = 4, is not under it.
    GameObject* ridaz = Ridaz();
    Start();
    Settle(ridaz);
    Tap('N');
    ::Throw* lifter = Lifter(ridaz);
    // Remembers whether carrying was true after any of the passes. The flag is false at the end
    // either way, so its last value alone could not tell a lift given up from a crate dropped off
    // the head.
    bool carried = false;
    for (int i = 0; i < 30 && lifter->carriedObject; ++i)
    {
        Pass();
        carried = carried || lifter->carrying;
    }
    EXPECT_EQ(lifter->carriedObject, nullptr) << "the lift stops under the ceiling";
    EXPECT_FALSE(carried) << "given up on the way, not dropped after";
    EXPECT_FALSE(lifter->lifting);
    EXPECT_EQ(Body(ridaz)->freezeFlags, 0u) << "the lifter may move again";
    EXPECT_TRUE(Body(crate)->affectedByGravity);
    EXPECT_FALSE(crate->colliders.Find<OBB>()->isTrigger);
    Passes(60);
    EXPECT_NEAR(crate->transform->position.y, kCrate / 2, 0.5f) << "back on the floor";
}

TEST_F(ThrowTest, ACrateRestingOnTheHeadIsTakenAtOnce)
{
    GameObject* crate = nullptr;
    GameObject* ridaz = Carrying(crate);
    ::Throw* lifter = Lifter(ridaz);
    EXPECT_EQ(lifter->carriedObject, crate);
    EXPECT_FALSE(lifter->lifting) << "no lift movement";
    EXPECT_TRUE(lifter->carrying);
    EXPECT_TRUE(crate->colliders.Find<OBB>()->isTrigger);
}

TEST_F(ThrowTest, ACarriedCrateAgainstAWallTwoFramesInARowIsDropped)
{
    GameObject* crate = nullptr;
    GameObject* ridaz = Carrying(crate);
    ::Throw* lifter = Lifter(ridaz);
    Passes(30);
    EXPECT_EQ(lifter->carriedObject, crate) << "touching only its carrier, the crate stays";

    // An overhang reaching down to the crate on the right, clear of Ridaz's head.
    GameObject* overhang = Add("Overhang", At(kCrate / 2 + 9.5f, kHeight + 20.0f) + Box(20.0f, 30.0f));
    overhang->LoadComponents();
    overhang->InitializeComponents();
    const Collision* box = crate->colliders.Find<OBB>();
    int pass = 0;
    // The carrier's own box is left out of the search, since the crate touches it while carried
    // and it must not count as a wall.
    for (; pass < 10 && !box->FindContactRightExcept(Get<::Run>(ridaz)->obb); ++pass)
        Pass();
    ASSERT_LT(pass, 10) << "the overhang touches the crate";
    // The loop stops on the pass that records the contact. The lifter counts it on the next pass,
    // giving blockedFrames 1, and lets go on the one after.
    Pass();
    EXPECT_EQ(lifter->carriedObject, crate) << "one frame against it";
    EXPECT_EQ(lifter->blockedFrames, 1);
    Pass();
    EXPECT_EQ(lifter->carriedObject, nullptr) << "the second frame drops it";
    EXPECT_FALSE(lifter->carrying);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_TRUE(Body(crate)->affectedByGravity);
}

TEST_F(ThrowTest, AThrowFacingLeftMirrorsDirectionAlongX)
{
    struct Case
    {
        int facing;
        float vx;
    };
    for (const Case c : {Case{::Run::FACING_RIGHT, kThrowX}, Case{::Run::FACING_LEFT, -kThrowX}})
    {
        TearDown();
        SetUp();
        GameObject* crate = nullptr;
        GameObject* ridaz = Carrying(crate);
        Face(ridaz, c.facing);
        Down('N');
        Pass();
        Release('N');
        EXPECT_EQ(Lifter(ridaz)->carriedObject, nullptr);
        EXPECT_NEAR(Body(crate)->linearVelocity.x, c.vx, 0.1f);
        EXPECT_GT(Body(crate)->linearVelocity.y, kThrowY - 10.0f) << "one frame of gravity at most";
        EXPECT_TRUE(crate->GetComponent<AbleToPickUp>()->thrown);
        EXPECT_TRUE(Body(crate)->affectedByGravity);
    }
}

TEST_F(ThrowTest, AThrownCrateStopsFlyingOnTheFrameAfterItLands)
{
    GameObject* crate = nullptr;
    GameObject* ridaz = Carrying(crate);
    Tap('N');
    AbleToPickUp* liftable = crate->GetComponent<AbleToPickUp>();
    ASSERT_TRUE(liftable->thrown);
    Passes(20);
    EXPECT_TRUE(liftable->thrown) << "flying, past the thrower's own sphere";
    int pass = 0;
    for (; pass < 200 && !crate->colliders.Find<OBB>()->FindContactBelow(); ++pass)
        Pass();
    ASSERT_LT(pass, 200);
    // The contact is recorded on this pass but acted on in the next, so the flag outlives the
    // landing by one pass.
    EXPECT_TRUE(liftable->thrown) << "the landing frame";
    Pass();
    EXPECT_FALSE(liftable->thrown);
    // Face is not called, so the throw follows the facing Ridaz starts with, and the sign here
    // relies on that being right.
    EXPECT_GT(crate->transform->position.x, ridaz->transform->position.x + 100.0f);
}

TEST_F(ThrowTest, TheSpringCharacterHeldStandsIdleAndIsLetGoWhenThrown)
{
    GameObject* ridaz = Ridaz();
    GameObject* rabbit = Character("Rabbit", 1, SPRING | LIFTABLE, 13.0f, 0.0f, false);
    Start();
    Settle(ridaz);
    Tap('N');
    ::Throw* lifter = Lifter(ridaz);
    ASSERT_EQ(lifter->carriedObject, rabbit);
    EXPECT_TRUE(Get<PlayerAI>(rabbit)->idleRequested);
    for (int i = 0; i < 120 && !lifter->carrying; ++i)
        Pass();
    ASSERT_TRUE(lifter->carrying);
    EXPECT_TRUE(Get<PlayerAI>(rabbit)->idleRequested) << "held still while carried";
    // A velocity of its own must not carry the rabbit off: for ten passes its place has to follow
    // the lifter, not its own motion.
    Body(rabbit)->linearVelocity = D3DXVECTOR3(40.0f, kJumpForce, 0.0f); // its own run and jump
    Passes(10);
    EXPECT_EQ(lifter->carriedObject, rabbit);
    EXPECT_NEAR(rabbit->transform->position.x, ridaz->transform->position.x, 0.01f);
    EXPECT_NEAR(rabbit->transform->position.y, ridaz->transform->position.y + kHeight, 0.01f);
    Tap('N');
    // A request that outlived the throw would keep the rabbit idle after it was let go.
    EXPECT_FALSE(Get<PlayerAI>(rabbit)->idleRequested);
    EXPECT_TRUE(Get<AbleToPickUp>(rabbit)->thrown);
    EXPECT_GT(Body(rabbit)->linearVelocity.y, 0.0f);
}

TEST_F(ThrowTest, NIsARequestForOnePassButThePadsXIsNotLostToIt)
{
    fakepad::connected = true;
    fakepad::buttons = 0;
    padState = PadState();
    padState.reader = fakepad::Read;
    GameObject* ridaz = Character("Ridaz", 0, FLOATS | LIFTS | PAD);
    Start();
    Settle(ridaz);
    ::Throw* lifter = Lifter(ridaz);

    // Nothing in reach: the keyboard's request does not wait for something to come.
    lifter->RequestLift();
    Pass();
    Pass();
    EXPECT_FALSE(lifter->liftRequest);

    // The pad asks after the lift has had its turn in the pass; the next pass still sees it.
    GameObject* crate = Crate("Crate", 9.0f, kCrate / 2);
    crate->LoadComponents();
    crate->InitializeComponents();
    Passes(2);
    fakepad::buttons = XINPUT_GAMEPAD_X;
    // X is read after the lifter's turn, so the request is still standing when this pass ends, and
    // the next pass takes the crate though the button is already up.
    Pass();
    EXPECT_TRUE(lifter->liftRequest);
    fakepad::buttons = 0;
    Pass();
    EXPECT_EQ(lifter->carriedObject, crate);
}

TEST_F(ThrowTest, RunningIntoAPushableBlockPushesItUnlessCarrying)
{
    for (const bool carrying : {false, true})
    {
        SCOPED_TRACE(carrying ? "carrying a crate" : "empty-handed");
        TearDown();
        SetUp();
        // The block is 10 wide and centred at 10, so its near side is at 5, one unit from Ridaz's
        // box. A lambda makes it because its turn differs: before Start when empty-handed, after
        // it when Carrying has already run Start.
        const auto block = [this]
        {
            return Add("Block", At(10.0f, 5.0f) +
                                    "<Component type=\"RigidBody\"><Mass value=\"1\"/>"
                                    "<FrictionCoeff value=\"0.3\"/></Component>" +
                                    Box(10.0f, 10.0f) + "<Component type=\"Pushable\"/>");
        };
        GameObject* crate = nullptr;
        GameObject* ridaz = carrying ? Carrying(crate) : Ridaz();
        GameObject* pushed = block();
        if (carrying)
        {
            pushed->LoadComponents();
            pushed->InitializeComponents();
        }
        else
            Start();
        Settle(ridaz);
        Down('D');
        Passes(30);
        EXPECT_EQ(Get<::Run>(ridaz)->pushing, !carrying);
        EXPECT_GT(pushed->transform->position.x, 12.0f) << "the block moves either way: Ridaz runs into it";
        Release('D');
    }
}
