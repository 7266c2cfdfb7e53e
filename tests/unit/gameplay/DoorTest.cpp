// The exit door, played with two characters on a floor: the picture over the one who waits, the
// coin count, the fresh Space, the walk in and where the game goes next; and what it does to a
// thrown thing left in the doorway.
#include "gameplay/Door.h"

#include "DoorScene.h"
#include "core/GameStateManager.h"
#include "graphics/Animated3DSprite.h"
#include "graphics/Renderable.h"
#include "objects/LevelManager.h"
#include "unit/core/IdleState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace character_test;
using namespace door_test;

namespace
{
constexpr float kDoorX = 100.0f; // its solid box spans 90 to 110, its trigger 40 to 160
constexpr float kInside = 60.0f; // left of the door, in the trigger
constexpr float kOutside = -100.0f;

// Idle states are registered under the names of the level and its two successors, so the state the
// door asks for can be read from the manager without running a real one.
class DoorTest : public DoorScene
{
  protected:
    void SetUp() override
    {
        DoorScene::SetUp();
        states = GameStateManager::Instance();
        states->Initialize();
        for (const char* name : {"GSLevel", "GSLevelTransition", "GSGameOver"})
            ASSERT_TRUE(states->RegisterState<IdleState>(name));
        states->Update(); // enters the level
    }
    void TearDown() override
    {
        // Both managers are singletons that would outlive the test. Destroying them here gives the
        // next SetUp() an empty level list and a new state machine, which the test that rebuilds
        // the scene for each of its cases also relies on.
        GameStateManager::Destroy();
        LevelManager::Destroy();
        DoorScene::TearDown();
    }

    // Ridaz (0) and the rabbit (1) standing at x0 and x1; neither answers the keys.
    void Characters(float x0, float x1, int coins0 = 0, int coins1 = 0)
    {
        ridaz = Character("Ridaz", 0, 0, x0, 0.0f, false);
        rabbit = Character("Rabbit", 1, 0, x1, 0.0f, false);
        door = ExitDoor(kDoorX);
        Start();
        // The door adds up both characters' coins: 3 and 4 make it count to 7.
        Get<PlayerInput>(ridaz)->coins = coins0;
        Get<PlayerInput>(rabbit)->coins = coins1;
    }

    // The position is written directly, so the character skips the space between and the trigger
    // notices the change on a later pass. The callers therefore run a few passes before they look.
    static void MoveTo(GameObject* character, float x) { character->transform->position.x = x; }

    Door* TheDoor() const { return door.door; }
    Renderable* Indicator() const { return door.indicator->renderable.Get(); }

    // Passes of dt seconds until the door's phase is the one wanted; false after ten seconds.
    bool PassUntil(Door::Phase phase, double dt = 1.0 / 60.0)
    {
        // At the default step this is 600 frames. The phase is looked at before each frame, so a
        // phase already reached costs no time, and once more after the last.
        for (int i = 0; i < static_cast<int>(10.0 / dt); ++i)
        {
            if (TheDoor()->CurrentPhase() == phase) return true;
            Frame(dt);
            // Frame() is called directly for the sake of its step, so the keyboard has to be
            // rolled over here. Without it a key held down would go on looking newly pressed.
            keyBoard.RollOver();
        }
        return TheDoor()->CurrentPhase() == phase;
    }

    GameObject* ridaz = nullptr;
    GameObject* rabbit = nullptr;
    ExitDoorObjects door;
    GameStateManager* states = nullptr;
};
} // namespace

TEST_F(DoorTest, TheIndicatorStandsOverTheLoneCharacterAndHidesWhenItLeaves)
{
    Characters(kOutside, kInside);
    Passes(3); // the broad phase takes the shapes in, the rabbit enters, then stays
    ASSERT_TRUE(Indicator()->active) << "the rabbit waits alone";
    // The top of the box's broad-phase bounds, which reach above its head.
    const float top = rabbit->colliders.Find<OBB>()->boundsMax.y;
    ASSERT_GE(top, kHeight);
    // The rabbit stands at 60, so the picture belongs at 80. After the move to 75 it belongs at
    // 95.
    EXPECT_NEAR(door.indicator->transform->position.x, kInside + 20.0f, 0.01f);
    EXPECT_NEAR(door.indicator->transform->position.y, top + 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(door.indicator->transform->scale.x, 50.0f);
    EXPECT_FLOAT_EQ(door.indicator->transform->scale.y, 50.0f);

    // It follows the character about the doorway.
    MoveTo(rabbit, kInside + 15.0f);
    Passes(2);
    EXPECT_NEAR(door.indicator->transform->position.x, kInside + 35.0f, 0.01f);

    // The column is moved off zero by hand, so that the zero expected below can come only from the
    // door resetting it.
    door.sprite->column = 3;
    // Ridaz already stands at kOutside, so the rabbit is put 50 further out, clear of him.
    MoveTo(rabbit, kOutside - 50.0f);
    Passes(2);
    EXPECT_FALSE(Indicator()->active) << "nobody waits";
    EXPECT_EQ(door.sprite->column, 0) << "the picture starts again next time";
}

TEST_F(DoorTest, TheIndicatorRowSaysWhoWaitsAndStaysOnTheSheet)
{
    Characters(kOutside, kOutside - 50.0f);
    struct Arrival
    {
        bool rabbit; // else Ridaz
        int row;
        const char* why;
    };
    // The sheet has rows 0 and 1. Each character arrives twice running because a row that was
    // stepped up or down per arrival, instead of set, would leave the sheet on the second visit.
    const Arrival arrivals[] = {
        {true, 1, "the rabbit's row"},         {true, 1, "not past the last row"}, {false, 0, "Ridaz's row"},
        {false, 0, "not below the first row"}, {true, 1, "the rabbit's again"},
    };
    for (const Arrival& arrival : arrivals)
    {
        GameObject* who = arrival.rabbit ? rabbit : ridaz;
        MoveTo(who, kInside);
        Passes(2);
        EXPECT_EQ(door.sprite->row, arrival.row) << arrival.why;
        MoveTo(who, kOutside);
        Passes(2);
    }
}

TEST_F(DoorTest, NoCoinsShowZeroAtFullSizeWithThePromptAtOnce)
{
    Characters(kInside, kInside + 12.0f);
    ASSERT_TRUE(PassUntil(Door::Phase::Counting));
    EXPECT_FALSE(Indicator()->active);
    // Text queued by earlier passes is dropped first, so the glyph counts below belong to a single
    // pass.
    ForgetText();
    Pass();
    EXPECT_EQ(Glyphs("0"), std::vector<float>{50.0f});
    // Spaces take a glyph as well: the prompt has 23 letters and 3 spaces, which makes 26, and the
    // caption 14 letters and 1 space, which makes 15.
    EXPECT_EQ(Glyphs("press spacebar to continue").size(), 26u);
    EXPECT_EQ(Glyphs("coins collected").size(), 15u);
    EXPECT_EQ(TheDoor()->shownCount, 0);
    EXPECT_FLOAT_EQ(TheDoor()->shownSize, 50.0f);
    EXPECT_TRUE(TheDoor()->promptShown);
    EXPECT_EQ(TheDoor()->CurrentPhase(), Door::Phase::WaitingForSpace);
}

TEST_F(DoorTest, CoinsCountUpOneStepPerTwentiethOfASecondThenStay)
{
    Characters(kInside, kInside + 12.0f, 3, 4);
    ASSERT_TRUE(PassUntil(Door::Phase::Counting));
    // In passes of 0.02 s each number shows for two passes at size 30, the third steps on and
    // shows nothing.
    std::vector<int> shown;
    // Seven numbers, 0 to 6, take three passes each, 21 in all, and then the total is watched for
    // 20 more. The time reaches 0.02, 0.04 and 0.06, and only the last is past 0.05. The excess is
    // not carried over to the next number; if it were, the seven would be through after 18 passes.
    for (int i = 0; i < 21 + 20; ++i)
    {
        Frame(0.02);
        keyBoard.RollOver();
        shown.push_back(TheDoor()->shownCount);
        // The stepping pass reports -1, for nothing shown, and is left out here, as is the final
        // 7, which has the larger size of 50.
        if (TheDoor()->shownCount >= 0 && TheDoor()->shownCount < 7)
        {
            EXPECT_FLOAT_EQ(TheDoor()->shownSize, 30.0f);
        }
        EXPECT_EQ(TheDoor()->promptShown, i >= 21) << "pass " << i;
    }
    // The list reads 0, 0, -1, 1, 1, -1 and so on to 6, 6, -1, followed by twenty sevens.
    std::vector<int> expected;
    for (int n = 0; n < 7; ++n)
        expected.insert(expected.end(), {n, n, -1});
    expected.insert(expected.end(), 20, 7);
    EXPECT_EQ(shown, expected);
    EXPECT_FLOAT_EQ(TheDoor()->shownSize, 50.0f);
    EXPECT_EQ(TheDoor()->coinCount, 7);
}

TEST_F(DoorTest, SpaceHeldFromBeforeTheCountEndedDoesNotOpenTheDoor)
{
    Characters(kInside, kInside + 12.0f, 1, 1);
    ASSERT_TRUE(PassUntil(Door::Phase::Counting));
    Down(VK_SPACE);
    ASSERT_TRUE(PassUntil(Door::Phase::WaitingForSpace));
    Passes(30);
    EXPECT_EQ(TheDoor()->CurrentPhase(), Door::Phase::WaitingForSpace) << "held, not pressed";

    // The key must be seen up for a pass before it goes down again, or the second press would be
    // no different from the long hold.
    Release(VK_SPACE);
    Pass();
    Down(VK_SPACE);
    Pass();
    EXPECT_EQ(TheDoor()->CurrentPhase(), Door::Phase::Opening) << "a fresh press";
}

TEST_F(DoorTest, AfterSpaceNothingMovesForTwoSecondsThenBothWalkInOnCharacterOnesSide)
{
    struct Case
    {
        float ridazX, rabbitX;
        int level, levels;
        bool right; // the way both walk
        const char* next;
        const char* why;
    };
    const Case cases[] = {
        {kInside, kInside + 12.0f, 1, 2, true, "GSLevelTransition",
         "both left of the door, an earlier level"},
        {kInside, 130.0f, 1, 2, false, "GSLevelTransition", "the rabbit right of it decides for Ridaz too"},
        {kInside, kInside + 12.0f, 2, 2, true, "GSGameOver", "the last level"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Each case needs an untouched scene. The first of these calls closes the scene the
        // framework set up, and the framework's own tear-down closes the last one.
        TearDown();
        SetUp();
        LevelManager* levels = LevelManager::Instance();
        // Levels are numbered from 1. The door compares the current one with the highest here, so
        // 1 of 2 leads to the transition and 2 of 2 ends the game.
        for (int order = 1; order <= c.levels; ++order)
            levels->levels[order] = std::make_unique<LevelSetting>();
        levels->currentLevel = c.level;
        Characters(c.ridazX, c.rabbitX, 0, 0);
        ASSERT_TRUE(PassUntil(Door::Phase::WaitingForSpace));
        Down(VK_SPACE);
        Pass();
        ASSERT_EQ(TheDoor()->CurrentPhase(), Door::Phase::Opening);

        const float ridazAt = ridaz->transform->position.x, rabbitAt = rabbit->transform->position.x;
        // Two seconds are 120 passes. After these 118 the door is still waiting, and the three
        // that follow carry it past the mark to 121.
        for (int i = 0; i < 118; ++i)
        {
            Pass();
            ASSERT_NEAR(ridaz->transform->position.x, ridazAt, 0.01f) << "pass " << i;
            ASSERT_NEAR(rabbit->transform->position.x, rabbitAt, 0.01f) << "pass " << i;
        }
        Passes(3);
        ASSERT_EQ(TheDoor()->CurrentPhase(), Door::Phase::WalkingIn);
        for (GameObject* character : {ridaz, rabbit})
        {
            EXPECT_EQ(Get<::Run>(character)->moveRight, c.right) << character->name;
            EXPECT_EQ(Get<::Run>(character)->moveLeft, !c.right) << character->name;
        }

        // Into the door, and the game moves on.
        for (int i = 0; i < 120 && states->CurrentState() == "GSLevel"; ++i)
        {
            Pass();
            states->Update();
        }
        EXPECT_EQ(states->CurrentState(), c.next);
    }
}

TEST_F(DoorTest, TheCharactersAreHeldAndCheerOnceBothAreIn)
{
    Characters(kInside, kOutside);
    Passes(3);
    // Ridaz is given his keys and a run to the left before the rabbit arrives, so that the door
    // has something to stop. The 3 units allowed at the end cover what he runs until then.
    Get<PlayerInput>(ridaz)->active = true;
    Get<::Run>(ridaz)->moveLeft = true;
    MoveTo(rabbit, kInside + 12.0f);
    ASSERT_TRUE(PassUntil(Door::Phase::Counting));
    for (GameObject* character : {ridaz, rabbit})
    {
        EXPECT_FALSE(Get<PlayerInput>(character)->active) << character->name;
        EXPECT_FALSE(Get<::Run>(character)->moveLeft || Get<::Run>(character)->moveRight) << character->name;
        EXPECT_EQ(Get<::Run>(character)->facing, ::Run::FACING_FRONT) << character->name;
    }
    EXPECT_TRUE(door.trigger->GetComponent<CameraMovement>()->tracking) << "the camera turns to the door";
    EXPECT_TRUE(sounds.Played("Win"));

    // The keys do nothing now.
    Down('A');
    Passes(20);
    EXPECT_NEAR(ridaz->transform->position.x, kInside, 3.0f);
}

TEST_F(DoorTest, AThrownThingLeftInTheDoorwayFadesOutAndStopsColliding)
{
    Characters(kInside, kInside + 12.0f);
    ASSERT_TRUE(PassUntil(Door::Phase::Counting));
    GameObject* crate = Crate(75.0f, 4.0f);
    // The crate is added after Start(), so its components have to be loaded and initialized by
    // hand before the first pass.
    crate->LoadComponents();
    crate->InitializeComponents();
    // One pass is for the contact and 60 for the fade, which loses half the alpha in a second,
    // about 0.008 a pass. The tolerance of 0.03 is therefore worth some three passes.
    Passes(61);
    Renderable* look = crate->renderable.Get();
    EXPECT_NEAR(look->renderAlpha, 0.5f, 0.03f) << "half gone after a second";
    EXPECT_EQ(look->castShadow, 0);
    EXPECT_EQ(look->receiveShadow, 0);
    EXPECT_EQ(look->cellShade, 0);
    // The box stays solid while the crate fades and is switched off only at the end.
    EXPECT_TRUE(crate->colliders.Find<OBB>()->active);
    Passes(60);
    EXPECT_LT(look->renderAlpha, 0.01f);
    EXPECT_FALSE(crate->colliders.Find<OBB>()->active) << "gone after about two seconds";
    EXPECT_EQ(TheDoor()->CurrentPhase(), Door::Phase::WaitingForSpace) << "the crate does not cheer again";
}

TEST_F(DoorTest, ACharacterPushedOutDuringTheFinishIsStillWalkedIn)
{
    Characters(kInside, kInside + 12.0f);
    ASSERT_TRUE(PassUntil(Door::Phase::WaitingForSpace));
    // The door keeps apart who is in the trigger and whom it is finishing with. The first changes
    // here, while the second must last until the walk, or the rabbit would be left standing
    // outside.
    MoveTo(rabbit, kOutside);
    Passes(3);
    EXPECT_FALSE(TheDoor()->player1Inside);
    EXPECT_EQ(TheDoor()->CurrentPhase(), Door::Phase::WaitingForSpace) << "the finish goes on";
    Down(VK_SPACE);
    ASSERT_TRUE(PassUntil(Door::Phase::WalkingIn));
    Pass();
    EXPECT_TRUE(Get<::Run>(rabbit)->moveRight) << "the door still has the rabbit";
    EXPECT_TRUE(Get<::Run>(ridaz)->moveRight);
}
