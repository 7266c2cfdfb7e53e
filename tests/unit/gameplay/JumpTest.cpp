/*
 * Checks jumping, double jumping and floating by running small scenes and reading back speed, drag
 * and flags. A key press becomes a request on Jump, which Jump::Update uses up: on the ground it
 * sets the upward speed, in the air it hands the press to DoubleJump or Floating, whichever the
 * character's flags gave it. Those apply it in their own Update, so tests that step components by
 * hand call Jump first. Standing is learnt from contacts, so a test that jumps from the ground
 * calls Settle beforehand.
 */
#include "gameplay/Jump.h"

#include "CharacterScene.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
class JumpTest : public CharacterScene
{
};
} // namespace

TEST_F(JumpTest, StandingIsLearntFromTheGroundsCallbacks)
{
    // Placed 30 above the floor, so the first check runs before there is any contact to learn
    // from.
    GameObject* rabbit = Character("Rabbit", 1, DOUBLE_JUMP, 0.0f, 30.0f);
    Start();
    EXPECT_FALSE(Grounded(rabbit)) << "starts in the air";
    Settle(rabbit);
    ASSERT_TRUE(Grounded(rabbit));
    // The remembered collider has to be the one the character's own box reports below it; the
    // grounded flag alone would not show that the two agree.
    EXPECT_EQ(Get<Jump>(rabbit)->groundCollider, rabbit->colliders.Find<OBB>()->FindContactBelow());
    EXPECT_NEAR(Feet(rabbit), 0.0f, 0.5f);
}

TEST_F(JumpTest, SpaceOnTheGroundSetsTheUpwardSpeedToJumpForce)
{
    GameObject* rabbit = Character("Rabbit", 1, DOUBLE_JUMP);
    Start();
    Settle(rabbit);
    Jump* jump = Get<Jump>(rabbit);
    ASSERT_TRUE(jump->grounded);

    Down(VK_SPACE);
    Pass();
    // After the pass the request is still waiting. The loop below sets it by hand and calls Update
    // alone, so no physics step alters the speed before it is read.
    EXPECT_TRUE(jump->jumpRequested) << "the key becomes a request";

    // Whatever the vertical speed before, the jump gives exactly JumpForce.
    for (const float before : {-37.0f, 0.0f, 12.5f})
    {
        // The speed is replaced, not added to: from -37 a sum would fall 37 short of kJumpForce,
        // and from 12.5 it would be 12.5 too high.
        Body(rabbit)->linearVelocity.y = before;
        jump->jumpRequested = true;
        jump->Update();
        EXPECT_FLOAT_EQ(Body(rabbit)->linearVelocity.y, kJumpForce) << "from " << before;
        EXPECT_FALSE(jump->jumpRequested) << "the request is used up";
        EXPECT_TRUE(Body(rabbit)->awake);
    }
}

TEST_F(JumpTest, AJumpClearsTwoCharacterHeightsAndLandsAgain)
{
    // With no ability flags, the height measured is that of the plain jump.
    GameObject* rabbit = Character("Rabbit", 1, 0);
    Start();
    Settle(rabbit);
    Tap(VK_SPACE);
    float highest = Feet(rabbit);
    bool left = false;
    // Landing counts only once the character has been seen off the ground; otherwise the first
    // passes, where it may still stand, would end the loop at once.
    for (int i = 0; i < 120 && !(left && Grounded(rabbit)); ++i)
    {
        Pass();
        left = left || !Grounded(rabbit);
        highest = std::max(highest, Feet(rabbit));
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(Grounded(rabbit)) << "back on the floor within two seconds";
    EXPECT_GT(highest, 2.0f * kHeight);
    EXPECT_LT(highest, 3.0f * kHeight);
}

TEST_F(JumpTest, ASecondPressInTheAirDoubleJumpsOncePerAirtime)
{
    GameObject* rabbit = Character("Rabbit", 1, DOUBLE_JUMP);
    Start();
    Settle(rabbit);
    Jump* jump = Get<Jump>(rabbit);
    DoubleJump* doubleJump = Get<DoubleJump>(rabbit);

    Tap(VK_SPACE);
    Passes(10);
    ASSERT_FALSE(jump->grounded);

    // Second press: the double jump, exactly DoubleJumpForce upward.
    Body(rabbit)->linearVelocity.y = -20.0f;
    // The request is set directly and both components are stepped by hand: Jump passes the press
    // on and DoubleJump applies it, with no gravity in between to blur the exact value.
    jump->jumpRequested = true;
    jump->Update();
    doubleJump->Update();
    EXPECT_FLOAT_EQ(Body(rabbit)->linearVelocity.y, kDoubleJumpForce);
    ASSERT_EQ(asap::Emitters().size(), 1u) << "a puff under the feet";
    EXPECT_EQ(asap::Emitters()[0]->kind, asap::PARTICLE_PUFF);

    // Third press: nothing until the character has landed.
    Passes(20);
    Body(rabbit)->linearVelocity.y = -20.0f;
    jump->jumpRequested = true;
    jump->Update();
    doubleJump->Update();
    // The fall speed set above stays at -20, so the request was used up without a second boost.
    EXPECT_FLOAT_EQ(Body(rabbit)->linearVelocity.y, -20.0f);

    Settle(rabbit);
    ASSERT_TRUE(jump->grounded);
    EXPECT_FALSE(doubleJump->doubleJumpUsed) << "landing arms it again";

    // This time both presses go through the keyboard and whole passes, which also covers the order
    // in which the scene updates the two components.
    Tap(VK_SPACE);
    Passes(10);
    Tap(VK_SPACE);
    Pass();
    EXPECT_TRUE(doubleJump->doubleJumpApplied) << "and it works in the next airtime";
}

TEST_F(JumpTest, AFloaterTogglesTheFloatWithEachPressInTheAir)
{
    GameObject* ridaz = Character("Ridaz", 0, FLOATS);
    Start();
    Settle(ridaz);
    Jump* jump = Get<Jump>(ridaz);
    Floating* floating = Get<Floating>(ridaz);
    RigidBody* body = Body(ridaz);

    Tap(VK_SPACE);
    Passes(10);
    ASSERT_FALSE(jump->grounded);

    // Second press: floating; falling faster than MinDropVelocity meets the float's drag.
    jump->jumpRequested = true;
    jump->Update();
    EXPECT_TRUE(floating->floatToggleRequested);
    ASSERT_NE(floating->butterflies, nullptr) << "butterflies come with the float";
    EXPECT_FALSE(floating->butterflies->held);
    EXPECT_EQ(floating->butterflies->kind, asap::PARTICLE_BUTTERFLY);
    // Falling 5 faster than the threshold, so that this Update has to set the drag.
    body->linearVelocity.y = -(kMinDropVelocity + 5.0f);
    floating->Update();
    EXPECT_TRUE(floating->floating);
    EXPECT_FLOAT_EQ(body->dragCoeffY, 0.8f);
    EXPECT_FLOAT_EQ(body->dragCoeffX, 0.2f);

    // Slower than MinDropVelocity: no drag this step.
    body->dragCoeffX = body->dragCoeffY = 0.0f;
    body->linearVelocity.y = -(kMinDropVelocity - 5.0f);
    floating->Update();
    EXPECT_TRUE(floating->floating);
    EXPECT_FLOAT_EQ(body->dragCoeffY, 0.0f);

    // Third press: the float ends and the drag with it.
    body->linearVelocity.y = -(kMinDropVelocity + 5.0f);
    jump->jumpRequested = true;
    jump->Update();
    floating->Update();
    EXPECT_FALSE(floating->floating);
    EXPECT_FLOAT_EQ(body->dragCoeffY, 0.0f);
    EXPECT_EQ(floating->butterflies, nullptr) << "and the butterflies with it";
    // An emitter may stay in the list after the float ends, but a butterfly one must no longer be
    // active.
    for (const auto& emitter : asap::Emitters())
        EXPECT_FALSE(emitter->kind == asap::PARTICLE_BUTTERFLY && emitter->active) << "no swarm left behind";
}

TEST_F(JumpTest, FloatingSinksSlowlyAndLandingEndsIt)
{
    GameObject* ridaz = Character("Ridaz", 0, FLOATS, 0.0f, 300.0f);
    // The rock has no abilities and falls freely from the same height, which makes it the measure
    // for the floater; 100 to the side keeps it out of the way.
    GameObject* rock = Character("Rock", 1, 0, 100.0f, 300.0f);
    Start();
    Passes(20); // both fall
    // Already in the air, so this request turns the float on instead of jumping.
    Get<Jump>(ridaz)->jumpRequested = true;
    Passes(40);
    EXPECT_TRUE(Get<Floating>(ridaz)->floating);
    // Turned positive for downward. It settles a little above kMinDropVelocity, since below that
    // speed the float gives no drag and gravity speeds the fall up again.
    const float sinking = -Body(ridaz)->linearVelocity.y;
    EXPECT_GT(sinking, kMinDropVelocity);
    EXPECT_LT(sinking, 35.0f) << "the float holds the fall well below free fall";
    EXPECT_GT(Feet(ridaz), Feet(rock) + 100.0f);

    Settle(ridaz);
    Pass();
    EXPECT_FALSE(Get<Floating>(ridaz)->floating) << "landing ends the float";
}
