#include "gameplay/PlayerAI.h"

#include "CharacterScene.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
class PlayerAITest : public CharacterScene
{
  protected:
    // The first pass of a landing, up to the callbacks: objects, broad phase, narrow phase. The
    // faller is put just into the top of the other character, falling at 50.
    void TouchDown(GameObject* faller, float x, float feet)
    {
        faller->transform->position = D3DXVECTOR3(x, feet + kHeight / 2, 0.0f);
        Body(faller)->linearVelocity = D3DXVECTOR3(0.0f, -50.0f, 0.0f);
        GameObjectManager::Instance()->Update();
        SortSweep::PairManager::Instance()->Update();
        collisions.NarrowPhase();
    }
};
} // namespace

TEST_F(PlayerAITest, CharacterZeroLandingOnTheSpringLeavesWithSpringJump)
{
    GameObject* rabbit = Character("Rabbit", 1, SPRING | DOUBLE_JUMP);
    // Just touching the rabbit's head, falling at 50.
    GameObject* ridaz = Character("Ridaz", 0, FLOATS, 0.0f, 40.0f);
    Start();
    Pass(); // the broad phase learns where everything is
    TouchDown(ridaz, 0.0f, kHeight - 0.5f);
    EXPECT_FLOAT_EQ(Body(ridaz)->linearVelocity.y, kSpringJump)
        << "the fall is cancelled, then SpringJump added";
    EXPECT_LT(rabbit->transform->scale.y, 1.0f) << "the spring squashes";

    collisions.Step();
    Passes(20);
    EXPECT_GT(Feet(ridaz), kHeight + 40.0f) << "launched";
    EXPECT_GT(Body(ridaz)->linearVelocity.y, 0.0f);
    Passes(40);
    EXPECT_FLOAT_EQ(rabbit->transform->scale.y, 1.0f) << "and recovers to full height, no further";
}

TEST_F(PlayerAITest, OnlyCharacterZeroLandingOnTopIsSprung)
{
    struct Case
    {
        int number;
        float x;    // beside the spring when not 0
        float feet; // height of the falling character's feet
        const char* why;
    };
    const Case cases[] = {
        {1, 0.0f, kHeight - 0.5f, "character 1 on top is not sprung"},
        {0, 7.5f, 2.0f, "character 0 touching the side is not sprung"},
    };
    for (const Case& c : cases)
    {
        GameObjectManager::Instance()->Free();
        SetUp();
        GameObject* rabbit = Character("Rabbit", 1, SPRING);
        GameObject* other = Character("Other", c.number, 0, c.x, 40.0f);
        Start();
        Pass();
        TouchDown(other, c.x, c.feet);
        EXPECT_FALSE(rabbit->colliders.Find<OBB>()->contacts.empty()) << c.why << ": they touch";
        EXPECT_FLOAT_EQ(Body(other)->linearVelocity.y, -50.0f) << c.why;
        collisions.Step();
    }
}

TEST_F(PlayerAITest, TheSpringLaunchesHigherThanAJumpAndDoubleJump)
{
    // Rabbit's own best: a jump and a double jump at its top.
    GameObject* rabbit = Character("Rabbit", 1, SPRING | DOUBLE_JUMP, 200.0f);
    Start();
    Settle(rabbit);
    Tap(VK_SPACE);
    ASSERT_TRUE(PassUntil([&] { return Body(rabbit)->linearVelocity.y <= 0.0f; }, 180)) << "the jump never turns";
    Tap(VK_SPACE);
    float doubleJumpTop = Feet(rabbit);
    for (int i = 0; i < 90; ++i, Pass())
        doubleJumpTop = std::max(doubleJumpTop, Feet(rabbit));

    // Ridaz dropped onto the rabbit from a jump's height.
    GameObjectManager::Instance()->Free();
    SetUp();
    Character("Rabbit", 1, SPRING);
    GameObject* ridaz = Character("Ridaz", 0, FLOATS, 0.0f, kHeight + 30.0f);
    Start();
    float springTop = 0.0f;
    for (int i = 0; i < 150; ++i, Pass())
        springTop = std::max(springTop, Feet(ridaz));
    EXPECT_GT(springTop, 1.3f * doubleJumpTop) << "double jump top " << doubleJumpTop;
}
