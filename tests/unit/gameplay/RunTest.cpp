/*
 * Checks how a character runs and turns, from key presses down to single steps. The first two
 * tests hold keys over many passes and look at the resulting flags, speed and yaw. The other two
 * call ApplyRun and TurnToward directly, with no pass between setting the state and reading it, so
 * friction and gravity cannot disturb the exact numbers. Yaw is in degrees: 90 faces left, 270
 * right and 0 the front.
 */
#include "gameplay/Run.h"

#include "CharacterScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace character_test;

namespace
{
class RunTest : public CharacterScene
{
};

struct IncrementCase
{
    // A speed given here is set directly on the body, so it may lie above the running speed.
    float speed;         // x speed before
    float lastDirection; // direction of the last increment (0: none yet)
    float direction;
    float expected;
    const char* why;
};

struct TurnCase
{
    // One of Run's FACING_ values; from and to are the yaw before and after a single TurnToward
    // call.
    int facing;
    float from;
    float to;
};
} // namespace

TEST_F(RunTest, HoldingDMovesRightAndTurnsTheCharacterToFaceRight)
{
    GameObject* rabbit = Character("Rabbit", 1, 0);
    Start();
    Settle(rabbit);
    rabbit->transform->SetRotationY(90.0f); // facing left
    const float start = rabbit->transform->position.x;

    Down('D');
    Pass();
    EXPECT_FALSE(Get<::Run>(rabbit)->moveRight) << "a key held for less than a pass is not held yet";
    Passes(59);
    EXPECT_TRUE(Get<::Run>(rabbit)->moveRight);
    EXPECT_GT(rabbit->transform->position.x, start + 30.0f);
    EXPECT_FLOAT_EQ(rabbit->transform->angleY, 270.0f);
    EXPECT_NEAR(Body(rabbit)->linearVelocity.x, ::Run::runSpeedCap, 12.0f)
        << "runs at about the running speed";

    // Letting go: the floor's friction stops the character within half a second.
    Release('D');
    Passes(30);
    EXPECT_FALSE(Get<::Run>(rabbit)->moveRight);
    EXPECT_NEAR(Body(rabbit)->linearVelocity.x, 0.0f, 0.5f);
}

TEST_F(RunTest, AAndDTogetherRunLeft)
{
    GameObject* rabbit = Character("Rabbit", 1, 0);
    Start();
    Settle(rabbit);
    Down('A');
    Down('D');
    Passes(30);
    ::Run* run = Get<::Run>(rabbit);
    EXPECT_TRUE(run->moveLeft && run->moveRight);
    EXPECT_EQ(run->facing, ::Run::FACING_LEFT);
    // With both keys held the flags do not cancel out: left decides the facing as well as the
    // direction of the push.
    EXPECT_EQ(run->direction, D3DXVECTOR3(-1.0f, 0.0f, 0.0f));
    EXPECT_LT(Body(rabbit)->linearVelocity.x, -30.0f);
}

TEST_F(RunTest, NoIncrementAtRunningSpeedUntilTheDirectionChanges)
{
    // An increment is dropped only when the speed has reached 70 and the increment equals the last
    // one. Speed is not clamped: 85 stays 85, and 69 takes a full kMoveForce even though that
    // passes 70.
    const IncrementCase cases[] = {
        {70.0f, 1.0f, 1.0f, 70.0f, "at the running speed"},
        {85.0f, 1.0f, 1.0f, 85.0f, "above it"},
        {-70.0f, -1.0f, -1.0f, -70.0f, "to the left as well"},
        {69.0f, 1.0f, 1.0f, 69.0f + kMoveForce, "just below it"},
        {70.0f, 1.0f, -1.0f, 70.0f - kMoveForce, "turning round always gets through"},
        {70.0f, 0.0f, 1.0f, 70.0f + kMoveForce, "the first increment differs from none"},
    };
    GameObject* rabbit = Character("Rabbit", 1, 0);
    Start();
    ::Run* run = Get<::Run>(rabbit);
    for (const IncrementCase& c : cases)
    {
        // Every round overwrites both the last increment and the velocity, so no case depends on
        // the one before.
        run->lastIncrement = D3DXVECTOR3(kMoveForce * c.lastDirection, 0.0f, 0.0f);
        Body(rabbit)->linearVelocity = D3DXVECTOR3(c.speed, 0.0f, 0.0f);
        run->ApplyRun(kMoveForce, c.direction, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(Body(rabbit)->linearVelocity.x, c.expected) << c.why;
    }
}

TEST_F(RunTest, TurnTowardStepsTheYawByItsTable)
{
    // Left and right step by 25 and may overshoot before snapping: facing left, 100 becomes 75 and
    // the next call gives 90. Front steps by 10 through 0, so 5 becomes 355 and then 0.
    const TurnCase cases[] = {
        // left, target 90
        {::Run::FACING_LEFT, 270.0f, 245.0f},
        {::Run::FACING_LEFT, 100.0f, 75.0f},
        {::Run::FACING_LEFT, 90.0f, 90.0f},
        {::Run::FACING_LEFT, 0.0f, 90.0f},
        {::Run::FACING_LEFT, 75.0f, 90.0f},
        {::Run::FACING_LEFT, 300.0f, 325.0f},
        {::Run::FACING_LEFT, 350.0f, 15.0f},
        // right, target 270
        {::Run::FACING_RIGHT, 0.0f, 335.0f},
        {::Run::FACING_RIGHT, 90.0f, 65.0f},
        {::Run::FACING_RIGHT, 300.0f, 275.0f},
        {::Run::FACING_RIGHT, 100.0f, 125.0f},
        {::Run::FACING_RIGHT, 239.0f, 264.0f},
        {::Run::FACING_RIGHT, 240.0f, 270.0f},
        {::Run::FACING_RIGHT, 270.0f, 270.0f},
        // front, target 0
        {::Run::FACING_FRONT, 270.0f, 0.0f},
        {::Run::FACING_FRONT, 355.0f, 0.0f},
        {::Run::FACING_FRONT, 90.0f, 80.0f},
        {::Run::FACING_FRONT, 5.0f, 355.0f},
        {::Run::FACING_FRONT, 0.0f, 0.0f},
        {::Run::FACING_FRONT, 180.0f, 180.0f},
    };
    GameObject* rabbit = Character("Rabbit", 1, 0);
    Start();
    ::Run* run = Get<::Run>(rabbit);
    Transform* transform = rabbit->transform;
    for (const TurnCase& c : cases)
    {
        transform->SetRotationY(c.from);
        run->TurnToward(c.facing);
        EXPECT_FLOAT_EQ(transform->angleY, c.to) << "facing " << c.facing << " from " << c.from;
    }

    // From anywhere the character comes to face left or right within a few frames.
    for (const int facing : {::Run::FACING_LEFT, ::Run::FACING_RIGHT})
        for (float from = 0.0f; from < 360.0f; from += 15.0f)
        {
            // Front is not tried here, because from 180 it never turns.
            transform->SetRotationY(from);
            // The longest way round is about half a turn, some eight steps of 25, so twelve leave
            // room for the final snap and show that the yaw then holds.
            for (int i = 0; i < 12; ++i)
                run->TurnToward(facing);
            EXPECT_FLOAT_EQ(transform->angleY, facing == ::Run::FACING_LEFT ? 90.0f : 270.0f) << from;
        }
}
