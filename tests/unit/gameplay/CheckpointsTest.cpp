// Checkpoints move the pair's spawn; a fall below the group's height, a hazard or an enemy costs
// a hit point and brings both characters back there; the checkpoint mover shuttles between its
// two points while its switch is on.
#include "gameplay/CheckPoints.h"
#include "gameplay/CheckpointLantern.h"
#include "gameplay/CheckpointMovement.h"
#include "gameplay/Health.h"
#include "gameplay/ParentSpawnLocation.h"
#include "gameplay/RespawnChildren.h"
#include "gameplay/Switch.h"

#include "DoorScene.h"
#include "GroupScene.h"
#include "core/GameStateManager.h"
#include "graphics/Mesh.h"
#include "graphics/Particles.h"
#include "unit/core/IdleState.h"

#include <gtest/gtest.h>

#include <string>

using namespace character_test;

namespace
{
// Pair writes these values into the rabbit's ChildOffSetSpawnLocation and ExpectBackAt adds the
// same ones to the spawn, so both follow a change here. With the spawn at (100, 2) the rabbit is
// expected at (76, 4). Pair's starting x for the rabbit, -64, is -40 - 24 written out by hand and
// has to be changed along with the offset.
constexpr float kRabbitOffsetX = -24.0f, kRabbitOffsetY = 2.0f;

// Scene for the checkpoint tests. A test builds its objects with the helpers, calls Start, and
// then moves characters by writing their positions and running passes. Pair has to come before
// Spawn, HitPoints and ExpectBackAt, because those read the group and characters it sets.
class CheckpointsTest : public GroupScene
{
  protected:
    void SetUp() override
    {
        GroupScene::SetUp();
        sounds.Load();
    }
    void TearDown() override
    {
        // The state manager goes here rather than in the one test that registers states, so it is
        // also removed when an assertion ends that test early.
        GameStateManager::Destroy();
        sounds.Unload();
        GroupScene::TearDown();
    }

    // Both characters under a group at height groupY with hit points, a spawn at (-40, 2) and the
    // fall check; Ridaz stands on the spawn, the rabbit 24 behind.
    void Pair(int hitPoints, float groupY = -100.0f)
    {
        ridaz = Character("Ridaz", 0, FLOATS, -40.0f);
        rabbit = Character("Rabbit", 1, DOUBLE_JUMP, -64.0f, 0.0f, false);
        ridaz->AddComponent(ComponentFactory::Instance()->Create("PlayerDamageEffects"));
        for (GameObject* character : {ridaz, rabbit})
        {
            const bool first = character == ridaz;
            tinyxml2::XMLDocument document;
            // Deserialize is handed the first child of the root, so the OffSet element needs the
            // enclosing C element. Ridaz gets (0, 0) and the rabbit (-24, 2).
            const std::string text = "<C>" + std::string("<OffSet x=\"") +
                                     Num(first ? 0.0f : kRabbitOffsetX) + "\" y=\"" +
                                     Num(first ? 0.0f : kRabbitOffsetY) + "\"/></C>";
            document.Parse(text.c_str());
            Component* offset = ComponentFactory::Instance()->Create("ChildOffSetSpawnLocation");
            character->AddComponent(offset);
            offset->Deserialize(document.RootElement()->FirstChildElement());
        }
        group = Group("<Component type=\"Health\"><HP value=\"" + std::to_string(hitPoints) +
                          "\"/></Component>"
                          "<Component type=\"ParentSpawnLocation\"><Position x=\"-40\" y=\"2\" z=\"0\"/>"
                          "</Component><Component type=\"RespawnChildren\"/>",
                      ridaz, rabbit);
        // The group's own height is the fall limit. With the default of -100, a character at -99
        // is still in play and one at -101 has fallen.
        group->transform->position.y = groupY;
    }
    // A checkpoint's trigger, 20 wide and 40 high, standing on the floor at x.
    GameObject* CheckPointAt(float x, const std::string& look = "")
    {
        // The look goes in ahead of the box, so a test can add further components such as a
        // Renderable. The height of 40 is the z of OBBScale, not its y.
        return Add("CheckPoint", At(x, 2.0f) + look +
                                     "<Component type=\"OBB\"><IsTrigger value=\"true\"/>"
                                     "<OBBScale x=\"20\" y=\"8\" z=\"40\"/></Component>"
                                     "<Component type=\"CheckPoints\"/>");
    }
    D3DXVECTOR3 Spawn() const { return group->GetComponent<ParentSpawnLocation>()->spawnPosition; }
    Health& HitPoints() const { return *group->GetComponent<Health>(); }
    // Where both characters stand after a respawn at spawn.
    void ExpectBackAt(const D3DXVECTOR3& spawn, const char* why)
    {
        // The positions are compared exactly, so call this straight after Behaviours(). A full
        // Pass() would also run the solver, which moves the bodies on from the spawn.
        EXPECT_EQ(ridaz->transform->position, spawn) << why;
        EXPECT_EQ(rabbit->transform->position,
                  D3DXVECTOR3(spawn.x + kRabbitOffsetX, spawn.y + kRabbitOffsetY, spawn.z))
            << why;
        for (GameObject* character : {ridaz, rabbit})
        {
            // Drop leaves Ridaz with a velocity of (30, -200). A respawn that only moved the
            // character would let it go on falling from the spawn at that speed.
            EXPECT_EQ(Body(character)->linearVelocity, D3DXVECTOR3(0.0f, 0.0f, 0.0f)) << why;
            EXPECT_TRUE(Body(character)->awake) << why;
            EXPECT_EQ(Body(character)->energy, RigidBody::wakeEnergy) << why;
        }
    }
    // The behaviours' part of a pass only: what a respawn leaves, before the solver moves it on.
    static void Behaviours() { GameObjectManager::Instance()->Update(); }
    // Ridaz put at (x, y) falling, as after a jump into a pit.
    void Drop(float x, float y)
    {
        ridaz->transform->position = D3DXVECTOR3(x, y, 0.0f);
        Body(ridaz)->linearVelocity = D3DXVECTOR3(30.0f, -200.0f, 0.0f);
    }

    // A mover under a switch (on or off), with a body of mass 2 at (x, 50) and the given
    // properties; no switch at all when switchState is empty.
    GameObject* Mover(const std::string& properties, const std::string& switchState = "true",
                      float gravityMultiplier = 1.0f)
    {
        GameObject* mover = Add(
            "Mover",
            At(0.0f, 50.0f) + "<Component type=\"RigidBody\"><Mass value=\"2\"/><GravityMultiplier value=\"" +
                Num(gravityMultiplier) + "\"/><CanSleep value=\"0\"/></Component>" + Box(30.0f, 6.0f) +
                "<Component type=\"CheckpointMovement\">" + properties + "</Component>");
        // The switch is looked for above the mover in the hierarchy, so the lever becomes its
        // parent. An empty switchState leaves the mover without a parent, which is a different
        // case from a switch that is off.
        if (!switchState.empty())
        {
            GameObject* lever =
                Add("Lever", At(0.0f, 200.0f) + "<Component type=\"Switch\"><IsActivated value=\"" +
                                 switchState + "\"/></Component>");
            lever->transform->AddChild(mover->transform);
        }
        return mover;
    }

    door_test::SoundList sounds;
    GameObject* ridaz = nullptr;
    GameObject* rabbit = nullptr;
    GameObject* group = nullptr;
};

// Counts how often the game-over state is entered.
class GameOverState : public IdleState
{
  public:
    void OnEnter(const std::string&) override { ++enters; }
    // The state manager is given only the type and makes the state itself, so the count is static
    // to be readable from the test. It outlives a single run and has to be set to 0 before
    // counting.
    static inline int enters = 0;
};
} // namespace

TEST_F(CheckpointsTest, TheSpawnMovesToEachNewCheckpointAndAReachedOneChangesNothing)
{
    Pair(3);
    GameObject* first = CheckPointAt(100.0f);
    GameObject* modelled =
        CheckPointAt(2000.0f, "<Component type=\"Renderable\"><Mesh name=\"static_crate.x\"/>"
                              "</Component>");
    GameObject* second = CheckPointAt(300.0f);
    // The crate shares x = 300 with the second checkpoint, so it is inside that trigger while it
    // falls. Forty passes later neither the checkpoint nor the spawn may have reacted to it.
    GameObject* crate = Add("Crate", At(300.0f, 30.0f) + physics_test::Body(1.0f) + Box(8.0f, 8.0f));
    Start();
    ASSERT_NE(modelled->renderable->mesh, nullptr);
    EXPECT_FALSE(modelled->renderable->mesh->visible) << "the trigger's own mesh is not seen in play";
    Passes(40);
    EXPECT_FALSE(second->GetComponent<CheckPoints>()->activated) << "a falling crate is no character";
    EXPECT_EQ(Spawn(), D3DXVECTOR3(-40.0f, 2.0f, 0.0f));

    struct Step
    {
        float x;
        D3DXVECTOR3 spawn;
        // The count is cumulative: 1, then 2, and still 2 after the return to the first
        // checkpoint, which must not start another spiral.
        size_t emitters; // glitter spirals started so far
        const char* why;
    };
    const Step steps[] = {
        {100.0f, {100.0f, 2.0f, 0.0f}, 1, "the first checkpoint"},
        {300.0f, {300.0f, 2.0f, 0.0f}, 2, "then the second"},
        {100.0f, {300.0f, 2.0f, 0.0f}, 2, "the first again changes nothing"},
    };
    // Each step ends at x = 200, between the triggers that span 90 to 110 and 290 to 310. The next
    // step therefore begins with a fresh entry, and the third one really does enter the first
    // checkpoint again.
    for (const Step& step : steps)
    {
        ridaz->transform->position.x = step.x;
        Passes(3);
        EXPECT_EQ(Spawn(), step.spawn) << step.why;
        EXPECT_EQ(asap::Emitters().size(), step.emitters) << step.why;
        ridaz->transform->position.x = 200.0f; // out of both
        Passes(3);
    }
    EXPECT_TRUE(first->GetComponent<CheckPoints>()->activated);
    EXPECT_TRUE(second->GetComponent<CheckPoints>()->activated);
    EXPECT_TRUE(sounds.Played("CheckPoint"));
    (void)crate;
}

// Follows the hit points from 3 to 0, one for each fall: Ridaz alone, the rabbit alone, then both
// together. The group stands at -100 throughout.
TEST_F(CheckpointsTest, AFallBelowTheGroupCostsAHitPointAndBringsBothBackWithTheirOffsets)
{
    Pair(3);
    GameObject* arrow = Add("Arrow", At(0.0f, -500.0f)); // no character: never counts as fallen
    group->transform->AddChild(arrow->transform);
    CheckPointAt(100.0f);
    Start();
    Passes(5);
    EXPECT_EQ(HitPoints().hitPoints, 3) << "the arrow below the group is no fall";

    // One unit above the limit of -100, while already falling fast: the height decides, not the
    // speed.
    Drop(20.0f, -99.0f);
    Pass();
    EXPECT_EQ(HitPoints().hitPoints, 3) << "above the group's height";
    EXPECT_FALSE(sounds.Played("Respawn"));

    // Past the checkpoint, then into the pit.
    ridaz->transform->position = D3DXVECTOR3(100.0f, 10.0f, 0.0f);
    // Entering the trigger at x = 100 moves the spawn there from -40, so the respawn below shows
    // that the checkpoint is used and not the starting point.
    Passes(3);
    // One unit below the limit, and 80 past the checkpoint so that the return to x = 100 is a real
    // move.
    Drop(180.0f, -101.0f);
    Behaviours();
    EXPECT_EQ(HitPoints().hitPoints, 2);
    ExpectBackAt(D3DXVECTOR3(100.0f, 2.0f, 0.0f), "at the checkpoint");
    EXPECT_EQ(group->GetComponent<RespawnChildren>()->falls, 1);
    EXPECT_TRUE(sounds.Played("Respawn"));

    // The rabbit falling alone brings Ridaz back too; one hit point for the fall.
    rabbit->transform->position = D3DXVECTOR3(400.0f, -300.0f, 0.0f);
    Behaviours();
    EXPECT_EQ(HitPoints().hitPoints, 1);
    ExpectBackAt(D3DXVECTOR3(100.0f, 2.0f, 0.0f), "after the rabbit's fall");

    // Both below in one frame: still one hit point.
    ridaz->transform->position.y = rabbit->transform->position.y = -200.0f;
    // The states are needed only from here on, since losing the last hit point asks for GSGameOver
    // by name. The first Update comes before the count is cleared, so only an entry that follows
    // the fall is counted.
    GameStateManager& states = *GameStateManager::Instance();
    states.Initialize();
    states.RegisterState<IdleState>("GSLevel");
    states.RegisterState<GameOverState>("GSGameOver");
    states.Update();
    GameOverState::enters = 0;
    Pass();
    states.Update();
    // Both characters are below the limit in the same pass with one hit point left. One charge for
    // each character would ask for two hit points where the fall may cost only one, and could
    // enter the game-over state twice.
    EXPECT_EQ(HitPoints().hitPoints, 0) << "the last hit point";
    EXPECT_EQ(states.CurrentState(), "GSGameOver");
    EXPECT_EQ(GameOverState::enters, 1);
}

// With nowhere to bring the character back to, it stays below the limit. If the check still ran,
// each of the ten passes would cost a hit point and the three would soon be gone.
TEST_F(CheckpointsTest, WithoutASpawnAFallIsNotCaughtAndCostsNothing)
{
    ridaz = Character("Ridaz", 0, FLOATS, -40.0f);
    group =
        Group("<Component type=\"Health\"><HP value=\"3\"/></Component><Component type=\"RespawnChildren\"/>",
              ridaz);
    group->transform->position.y = -100.0f;
    // The complaint is printed during Start, so the capture encloses just that call. Each capture
    // has to be ended with GetCapturedStdout before another one begins.
    testing::internal::CaptureStdout();
    Start();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("RespawnChildren of \"Players\" has no ParentSpawnLocation"), std::string::npos)
        << said;
    ridaz->transform->position.y = -150.0f;
    Passes(10);
    EXPECT_EQ(group->GetComponent<Health>()->hitPoints, 3) << "not a hit point a frame";
}

TEST_F(CheckpointsTest, ACharacterWithoutAnOffsetComesBackOnTheSpawnAndOtherChildrenStay)
{
    Pair(3);
    GameObject* stray = Character("Stray", 1, 0, 300.0f, 0.0f, false); // a character with no offset
    GameObject* crate = Add("Crate", At(200.0f, 4.0f) + physics_test::Body(1.0f) + Box(8.0f, 8.0f));
    // Pair's group holds only Ridaz and the rabbit, so these two are added as children by hand.
    // The stray has no ChildOffSetSpawnLocation and so counts as having an offset of zero.
    group->transform->AddChild(stray->transform);
    group->transform->AddChild(crate->transform);
    Start();
    Passes(2);
    // Only the stray falls, yet the whole pair must come back with it, for one hit point in all: 3
    // to 2.
    stray->transform->position.y = -150.0f;
    Behaviours();
    EXPECT_EQ(HitPoints().hitPoints, 2);
    EXPECT_EQ(stray->transform->position, D3DXVECTOR3(-40.0f, 2.0f, 0.0f)) << "not left in the pit";
    ExpectBackAt(D3DXVECTOR3(-40.0f, 2.0f, 0.0f), "the pair with it");
    EXPECT_NEAR(crate->transform->position.x, 200.0f, 0.01f) << "only characters come back";
    // A second update without any movement in between. A character left at -150 would be found
    // again and cost another hit point.
    Behaviours();
    EXPECT_EQ(HitPoints().hitPoints, 2) << "one fall, one hit point";
}

// Runs each hazard type active and inactive in a scene of its own, and compares the hit points
// lost out of 20 with a range. The range separates a single charge on entry from a charge in every
// frame of contact.
TEST_F(CheckpointsTest, AHazardHurtsOnTouchAndAnEnemyEveryFrameOfTouch)
{
    struct Case
    {
        const char* hazard;
        bool active;
        bool spawnInsideIt;   // the spawn is where the hazard stands
        // A lower bound of 3 proves that the loss repeats during contact. The upper bound of 20 is
        // the full supply, so it sets no limit of its own.
        int minLost, maxLost; // hit points lost in the passes below
        bool respawnSound;
    };
    const Case cases[] = {
        {"RespawnCharacters", true, false, 1, 1, true},
        {"RespawnCharacters", false, false, 0, 0, false}, // a defeated turret's
        {"EnemyRespawnCharacters", true, false, 1, 1, false},
        {"EnemyRespawnCharacters", true, true, 3, 20, false}, // still touching after the respawn
        {"EnemyRespawnCharacters", false, true, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        // The first case plays the Respawn sound and the second expects silence, so the sounds are
        // loaded anew for each case.
        sounds.Load();
        Pair(20);
        GameObject* thorns =
            Add("Thorns", At(40.0f, 8.0f) + Box(16.0f, 16.0f) + "<Component type=\"" + c.hazard + "\"/>");
        // Moving the spawn onto the hazard makes every respawn land inside it, so the contact
        // never ends.
        if (c.spawnInsideIt) group->GetComponent<ParentSpawnLocation>()->spawnPosition.x = 40.0f;
        Start();
        for (MonoBehaviour* hazard : thorns->behaviours)
            hazard->active = c.active;
        Passes(2);
        // The box is 16 wide around x = 40, so its near side is at 32. Ridaz's centre stops 3.5
        // short of it and only the edge of his body overlaps.
        ridaz->transform->position.x = 28.5f; // just into its side
        Passes(10);
        const int lost = 20 - HitPoints().hitPoints;
        EXPECT_GE(lost, c.minLost) << c.hazard << " " << c.active << c.spawnInsideIt;
        EXPECT_LE(lost, c.maxLost) << c.hazard << " " << c.active << c.spawnInsideIt;
        EXPECT_EQ(sounds.Played("Respawn"), c.respawnSound) << c.hazard;
        if (lost > 0 && !c.spawnInsideIt)
        {
            // Up to ten passes with the solver have gone by, so the positions are compared within
            // 1 unit instead of exactly. The case with the spawn inside the hazard is left out
            // because its spawn is at 40.
            EXPECT_NEAR(ridaz->transform->position.x, -40.0f, 1.0f) << c.hazard << ": back at the spawn";
            EXPECT_NEAR(rabbit->transform->position.x, -64.0f, 1.0f) << c.hazard;
        }
        // The objects go first, then the collision managers that kept track of them. Free also
        // takes the floor, so it is added again for the next case. The character and group
        // pointers are stale until Pair sets them.
        GameObjectManager::Instance()->Free();
        CollisionManager::Destroy();
        SortSweep::PairManager::Destroy();
        Add("Floor", At(0.0f, -10.0f) + Box(2000.0f, 20.0f));
    }
}

TEST_F(CheckpointsTest, AMoverTurnsBackPastItsEndAndAgainPastItsStartAndShuttlesBetweenThem)
{
    GameObject* mover = Mover("<EndPos x=\"100\" y=\"50\" z=\"0\"/><MovementForce x=\"10\" y=\"0\" z=\"0\"/>"
                              "<GravityONorOFF bool=\"0\"/>");
    Start();
    CheckpointMovement* move = mover->GetComponent<CheckpointMovement>();
    // Waiting for the count to change catches the mover in the very pass in which it turns, so the
    // overshoot measured next is the real one: less than 2 units beyond 100.
    ASSERT_TRUE(PassUntil([&] { return move->reversals == 1; }, 1200));
    EXPECT_GE(mover->transform->position.x, 100.0f) << "turned once past the end";
    EXPECT_LT(mover->transform->position.x, 102.0f);
    EXPECT_EQ(move->movementForce, D3DXVECTOR3(-10.0f, 0.0f, 0.0f));
    // Turning swaps the target and flips the force, so the same check for passing the end serves
    // both directions. The target is now (0, 50), where the mover began.
    EXPECT_EQ(move->endPosition, D3DXVECTOR3(0.0f, 50.0f, 0.0f)) << "now heading for where it started";

    // These start at opposite extremes so that the first sample replaces them. The leftmost point
    // is followed from the first turn on, the rightmost only after the second.
    float least = 1e9f, most = -1e9f;
    ASSERT_TRUE(PassUntil(
        [&]
        {
            least = std::min(least, mover->transform->position.x);
            return move->reversals == 2;
        },
        1200));
    EXPECT_LE(mover->transform->position.x, 0.0f) << "turned again past its start";
    EXPECT_GT(mover->transform->position.x, -2.0f);
    EXPECT_EQ(move->movementForce, D3DXVECTOR3(10.0f, 0.0f, 0.0f));

    // Many trips later it still keeps to its two points, at its height.
    ASSERT_TRUE(PassUntil(
        [&]
        {
            least = std::min(least, mover->transform->position.x);
            most = std::max(most, mover->transform->position.x);
            return move->reversals == 8;
        },
        6000));
    // Six more turns have passed since the second one. Staying within 3 units of either end shows
    // that the overshoot does not build up from trip to trip.
    EXPECT_GT(least, -3.0f);
    EXPECT_LT(most, 103.0f);
    EXPECT_NEAR(mover->transform->position.y, 50.0f, 0.5f) << "gravity cancelled";
}

TEST_F(CheckpointsTest, AMoverWaitsForItsSwitchAndGravityIsCancelledUnlessAsked)
{
    // The two outcomes are checked separately because they are independent: a mover can travel
    // while sinking, or sink without travelling.
    struct Case
    {
        const char* what;
        std::string switchState; // empty: no switch at all
        bool gravityOn;
        float gravityMultiplier;
        bool moves; // along x
        bool sinks; // along y
    };
    // A working mover cancels a single share of gravity. With a multiplier of 35 it takes away 1
    // part and 34 still pull it down, so it sinks while it travels. With the switch off or absent
    // nothing is cancelled, so it sinks in place.
    const Case cases[] = {
        {"switch on, gravity cancelled", "true", false, 1.0f, true, false},
        {"GravityONorOFF 1 leaves gravity", "true", true, 1.0f, true, true},
        {"the default multiplier is cancelled only a 35th", "true", false, 35.0f, true, true},
        {"switch off", "false", false, 1.0f, false, true},
        {"no switch above it", "", false, 1.0f, false, true},
    };
    for (const Case& c : cases)
    {
        GameObject* mover =
            Mover(std::string("<EndPos x=\"100\" y=\"50\" z=\"0\"/><MovementForce x=\"10\" y=\"0\" z=\"0\"/>"
                              "<GravityONorOFF bool=\"") +
                      (c.gravityOn ? "1" : "0") + "\"/>",
                  c.switchState, c.gravityMultiplier);
        Start();
        Passes(30);
        const D3DXVECTOR3 at = mover->transform->position;
        // The mover starts at (0, 50). Past 0.5 along x it counts as moving, and below 49 as
        // sinking.
        EXPECT_EQ(at.x > 0.5f, c.moves) << c.what << ": x " << at.x;
        EXPECT_EQ(at.y < 49.0f, c.sinks) << c.what << ": y " << at.y;
        EXPECT_EQ(mover->GetComponent<CheckpointMovement>()->switchOn, c.switchState == "true") << c.what;
        GameObjectManager::Instance()->Free();
    }
}

TEST_F(CheckpointsTest, AMoverWithoutItsPartsSaysSo)
{
    GameObject* bodiless = Add("Bodiless", At(0.0f, 50.0f) + "<Component type=\"CheckpointMovement\"/>");
    testing::internal::CaptureStdout();
    // Initialised directly instead of through Start, so that the captured text comes from this one
    // object.
    bodiless->InitializeComponents();
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Error: CheckpointMovement's GameObject does not have a Rigidbody Component!"),
              std::string::npos)
        << said;
    // Update has to cope with a failed Initialize: the body it would push is not there.
    bodiless->GetComponent<CheckpointMovement>()->Update(); // and does nothing

    // Made on the stack with no GameObject at all, so even the transform is missing and the other
    // message is expected.
    CheckpointMovement loose;
    testing::internal::CaptureStdout();
    loose.Initialize();
    said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Error: CheckpointMovement's GameObject does not have a Transform Component!"),
              std::string::npos)
        << said;
    loose.Update();
}

TEST_F(CheckpointsTest, TheLanternLightsUpOnceItsCheckpointIsReached)
{
    Pair(3);
    GameObject* point = CheckPointAt(100.0f);
    GameObject* post = Add("Lantern", At(100.0f, 0.0f) + Visible());
    GameObject* glass =
        Add("LanternLit", At(100.0f, 0.0f) + Visible() + "<Component type=\"CheckpointLantern\"/>");
    // The lantern's glass is two levels below the checkpoint, with the post between them, so a
    // look at the direct parent alone would not find the CheckPoints component.
    point->transform->AddChild(post->transform);
    post->transform->AddChild(glass->transform);
    Start();
    Passes(10);
    EXPECT_EQ(glass->renderable->renderAlpha, 0.0f) << "dark until reached";
    EXPECT_FALSE(glass->GetComponent<CheckpointLantern>()->lit);
    ridaz->transform->position.x = 100.0f;
    Passes(3);
    EXPECT_TRUE(glass->GetComponent<CheckpointLantern>()->lit);
    EXPECT_GT(glass->renderable->renderAlpha, 0.0f);
    // Three passes after the touch the alpha is strictly between 0 and 1, which rules out a jump
    // to full.
    EXPECT_LT(glass->renderable->renderAlpha, 1.0f) << "it glows up, not at once";
    Passes(20);
    // Compared exactly, so the glow has to stop at 1 and not run past it.
    EXPECT_EQ(glass->renderable->renderAlpha, 1.0f);
}
