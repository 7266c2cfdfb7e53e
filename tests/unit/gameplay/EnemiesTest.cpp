// The enemies: the squirrel's patrol legs, stomp and stun, the patrol's picks and turns, the
// card turret's shots and the chargers' shared phase.
#include "gameplay/EnemyCharging.h"
#include "gameplay/EnemyPatrol.h"
#include "gameplay/EnemySquirrel.h"
#include "gameplay/EnemyTurret.h"
#include "gameplay/EnemyTurretArrow.h"

#include "CharacterScene.h"
#include "audio/SoundSystem.h"
#include "gameplay/AbleToPickUp.h"
#include "gameplay/EnemyRespawnCharacters.h"
#include "gameplay/RespawnCharacters.h"
#include "gameplay/Throw.h"
#include "graphics/Renderable.h"
#include "physics/BoundingSphere.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace character_test;

namespace
{
using State = EnemySquirrel::State;

class EnemiesTest : public CharacterScene
{
  protected:
    void SetUp() override
    {
        CharacterScene::SetUp();
        // The enemies pick their next state at random. A fixed seed makes each run of a test see
        // the same picks.
        std::srand(7);
        ShutdownSound();
        std::ofstream(soundList)
            << "<SoundList>"
               "<Sound filename=\"none.wav\" name=\"Squirrel_Death\" cooldown=\"100\" stream=\"0\"/>"
               "<Sound filename=\"none.wav\" name=\"Card_Idle\" cooldown=\"100\" stream=\"0\"/>"
               "</SoundList>";
        LoadSoundList(soundList.string());
    }
    void TearDown() override
    {
        ShutdownSound();
        std::filesystem::remove(soundList);
        CharacterScene::TearDown();
    }
    static bool Played(const std::string& name)
    {
        const auto found = SoundEffects().find(name);
        // A sound counts as played while its cooldown runs. The list gives each sound a cooldown
        // of 100, far longer than these tests last, so one that played early is still noticed at
        // the end.
        return found != SoundEffects().end() && found->second.cooldownRemaining > 0.0f;
    }

    // An 8 x 8 squirrel on the floor at x, its trigger reaching about 20 round it.
    GameObject* Squirrel(float x, const std::string& properties = "")
    {
        // The squirrel has two colliders: the solid box is what a character lands on, and the
        // larger sphere is a trigger that notices who comes near. The properties go inside the
        // last component, so an empty string leaves it with its defaults.
        return Add("Squirrel", At(x, 4.0f) +
                                   "<Component type=\"RigidBody\"><Mass value=\"1\"/>"
                                   "<FrictionCoeff value=\"0\"/>"
                                   "<CanSleep value=\"0\"/></Component>" +
                                   Box(8.0f, 8.0f) +
                                   "<Component type=\"BoundingSphere\"><IsTrigger value=\"true\"/>"
                                   "<RadiusAdd value=\"20\"/></Component>"
                                   "<Component type=\"AbleToPickUp\"/>"
                                   "<Component type=\"EnemyRespawnCharacters\"/>"
                                   "<Component type=\"EnemySquirrel\">" +
                                   properties + "</Component>");
    }
    static EnemySquirrel* SquirrelOf(GameObject* object) { return object->GetComponent<EnemySquirrel>(); }

    // A card turret 8 wide and 16 high on the floor at x, seeing about 60 round it; with an arrow
    // child, it shoots that at speed along x.
    GameObject* Turret(float x, float delay, bool withArrow, float speed = 200.0f)
    {
        // The direction is given for a shot to the right. For a character on the left the turret
        // turns the shot round, so the speed stays positive here.
        GameObject* turret =
            Add("Turret", At(x, 8.0f) + Box(8.0f, 16.0f) +
                              "<Component type=\"BoundingSphere\"><IsTrigger value=\"true\"/>"
                              "<RadiusAdd value=\"60\"/></Component>"
                              "<Component type=\"EnemyTurret\"><Direction x=\"" +
                              Num(speed) + "\" y=\"0\" z=\"0\"/><Delay time=\"" + Num(delay) +
                              "\"/></Component>");
        if (withArrow)
        {
            // The arrow has no gravity, so it flies level until it hits something. It must be the
            // turret's child before Start(), as that is how the turret comes by it.
            GameObject* arrow = Add("Arrow", At(x, 40.0f) +
                                                 "<Component type=\"RigidBody\"><Mass value=\"0.1\"/>"
                                                 "<CanSleep value=\"0\"/><GravityMultiplier value=\"0\"/>"
                                                 "</Component><Component type=\"Renderable\"/>" +
                                                 Box(4.0f, 2.0f) + "<Component type=\"EnemyTurretArrow\"/>");
            turret->transform->AddChild(arrow->transform);
        }
        return turret;
    }
    GameObject* Wall(float x) { return Add("Wall", At(x, 50.0f) + Box(4.0f, 100.0f)); }

    const std::filesystem::path soundList = std::filesystem::temp_directory_path() / "qw_enemy_sounds.xml";
};

// The leg is the patrol time divided by the laps: 4 seconds and 2 laps give 2 seconds, and the
// defaults of 1 and 2 give half a second.
struct PatrolCase
{
    const char* properties;
    float speed;
    double leg; // seconds between reversals
    const char* why;
};
} // namespace

TEST_F(EnemiesTest, APatrolWalksItsLapsOutAndBackThenPicksAgain)
{
    const PatrolCase cases[] = {
        {"<Patrol time=\"4\" lap=\"2\"/><WalkSpeed x=\"3\"/>", 3.0f, 2.0, "two laps of two seconds"},
        {"", 1.0f, 0.5, "no properties: one second, two laps, speed 1"},
        {"<Patrol time=\"0\" lap=\"0\"/><WalkSpeed x=\"-2\"/>", 1.0f, 0.5, "zero and less mean the defaults"},
    };
    for (const PatrolCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        GameObject* object = Squirrel(0.0f, c.properties);
        Start();
        EnemySquirrel* squirrel = SquirrelOf(object);
        squirrel->state = State::Patrol;
        // Setting the state alone is not enough: this flag makes the next update do the work of
        // entering it, such as starting the patrol's timer. Forcing both avoids waiting for a
        // random pick.
        squirrel->entering = true;

        // Velocity sign at the middle of each leg, and where the reversals fell.
        std::vector<double> reversals;
        float lastVelocity = 0.0f;
        double t = 0.0;
        const float startX = object->transform->position.x;
        std::vector<float> turnedAt; // x at each reversal
        do
        {
            Pass();
            t += 1.0 / 60.0;
            // A change counts only from a velocity that was not zero, so setting off from rest is
            // not taken for a reversal.
            if (lastVelocity != 0.0f && squirrel->velocityX != lastVelocity)
            {
                reversals.push_back(t);
                turnedAt.push_back(object->transform->position.x);
            }
            lastVelocity = squirrel->velocityX;
            // The velocity is looked at in a short window in mid-leg, well away from the turns.
            // For a leg of 2 seconds that is from 1.0 to 1.2, and the way back is looked at from
            // 3.0 to 3.2.
            if (t > 0.5 * c.leg && t < 0.6 * c.leg)
            {
                EXPECT_FLOAT_EQ(squirrel->velocityX, c.speed) << "out along +x";
            }
            if (t > 1.5 * c.leg && t < 1.6 * c.leg)
            {
                EXPECT_FLOAT_EQ(squirrel->velocityX, -c.speed) << "back along -x";
                EXPECT_FLOAT_EQ(squirrel->facing, 90.0f) << "turned to face -x";
            }
        } while (t < 2.0 * c.leg + 0.1 && squirrel->state == State::Patrol && !squirrel->entering);
        // The loop also ends early when the squirrel leaves the patrol or enters a new one, so
        // both turns must have been seen by then. The size is asserted because the lines below
        // index the vector.
        ASSERT_EQ(reversals.size(), 2u);
        EXPECT_NEAR(reversals[0], c.leg, 0.05);
        EXPECT_NEAR(reversals[1], 2.0 * c.leg, 0.05) << "the last reversal ends the patrol";
        if (c.speed > 1.0f) // a unit a second hardly moves a body
        {
            // A full leg at speed 3 for 2 seconds is 6 units. A quarter of that, 1.5, is asked
            // for, which leaves room for losses in the physics.
            EXPECT_GT(turnedAt[0], startX + 0.25f * c.speed * c.leg) << "walked out along +x";
            EXPECT_LT(turnedAt[1], turnedAt[0] - 0.25f * c.speed * c.leg) << "and back";
        }
        // The frame after the end it has picked afresh: idle, or a new patrol from the start.
        Pass();
        // The timer counts down from the whole patrol time, which is two legs. In the first case a
        // value above 3.95 of 4 seconds means that a new patrol has just begun.
        EXPECT_TRUE(squirrel->state == State::Idle || squirrel->patrolTimer > 2.0 * c.leg - 0.05);
    }
}

TEST_F(EnemiesTest, ASquirrelWithoutPropertiesUsesOneSecondTwoLapsAndSpeedOne)
{
    // Start() is not called, so these are the values the component has from its creation and its
    // empty properties.
    GameObject* object = Squirrel(0.0f);
    const EnemySquirrel* squirrel = SquirrelOf(object);
    EXPECT_EQ(squirrel->stunTime, 1.0f);
    EXPECT_EQ(squirrel->idleTime, 1.0f);
    EXPECT_EQ(squirrel->patrolTime, 1.0f);
    EXPECT_EQ(squirrel->laps, 2);
    EXPECT_EQ(squirrel->walkSpeed, 1.0f);
    EXPECT_EQ(squirrel->chaseSpeed, 1.0f);
}

TEST_F(EnemiesTest, AStompStunsTheSquirrelBouncesThePlayerAndLetsItBeCarried)
{
    GameObject* object = Squirrel(0.0f, "<Stun time=\"3\"/>");
    GameObject* ridaz = Character("Ridaz", 0, FLOATS | LIFTS, 0.0f, 30.0f);
    GameObject* other = Character("Other", 0, FLOATS | LIFTS, -10.0f); // beside it, a unit clear
    Start();
    EnemySquirrel* squirrel = SquirrelOf(object);

    ASSERT_TRUE(PassUntil([&] { return squirrel->state == State::Stunned; }, 120)) << "landed on from above";
    // The bounce, less one step of gravity.
    EXPECT_NEAR(ridaz->rigidBody->linearVelocity.y, EnemySquirrel::stompBounce, 8.0f);
    // The stomp sets the state at the contact; the sound, the lifting and the harmless touch come
    // with entering it, one pass later.
    Pass();
    EXPECT_TRUE(Played("Squirrel_Death"));
    EXPECT_TRUE(object->GetComponent<AbleToPickUp>()->pickable);
    EXPECT_FALSE(object->GetComponent<EnemyRespawnCharacters>()->active) << "lying down it hurts no one";

    // Bouncing on it again and again keeps it down past its stun time.
    for (int i = 0; i < 4 * 60; ++i)
    {
        Pass();
        ASSERT_EQ(squirrel->state, State::Stunned) << "at frame " << i;
    }

    // The character beside it, facing it, lifts it.
    ridaz->transform->position = D3DXVECTOR3(300.0f, kHeight / 2, 0.0f);
    Pass(); // the stomper's contact ends
    ASSERT_EQ(squirrel->state, State::Stunned);
    // The other character stands at -10, to the left of the squirrel, so it has to face right to
    // have it in reach.
    Get<::Run>(other)->facing = ::Run::FACING_RIGHT;
    Tap('N');
    EXPECT_EQ(Get<::Throw>(other)->carriedObject, object);
}

TEST_F(EnemiesTest, AStunnedSquirrelChasesNoOneWhoEntersAndAfterwardsIdlesOrPatrols)
{
    GameObject* object = Squirrel(0.0f, "<Stun time=\"1\"/>");
    GameObject* ridaz = Character("Ridaz", 0, FLOATS, 200.0f);
    Start();
    EnemySquirrel* squirrel = SquirrelOf(object);
    squirrel->state = State::Stunned;
    squirrel->entering = true;
    Pass();

    // The trigger reports an arrival once. It comes during the stun here and must be dropped, not
    // kept for later, or the squirrel would give chase on waking.
    ridaz->transform->position.x = 20.0f; // inside the trigger, not touching
    Passes(10);
    EXPECT_EQ(squirrel->state, State::Stunned);
    EXPECT_EQ(squirrel->target, nullptr);
    ridaz->transform->position.x = 200.0f;
    // With the 11 passes before, these make 91, half a second past the stun of 60. Ridaz is out of
    // the trigger long before it ends, so a target found now could only be left over from his
    // visit.
    Passes(80);
    EXPECT_TRUE(squirrel->state == State::Idle || squirrel->state == State::Patrol);
    EXPECT_EQ(squirrel->target, nullptr);

    // A new visit is chased.
    ridaz->transform->position.x = 20.0f;
    Passes(3);
    EXPECT_EQ(squirrel->state, State::Chase);
    EXPECT_EQ(squirrel->target, Get<PlayerInput>(ridaz));
}

TEST_F(EnemiesTest, APatrolNeverPicksTheSameStateFourTimesInARow)
{
    GameObject* object = Add("Patrol", At(0.0f, 4.0f) + "<Component type=\"EnemyPatrol\"/>");
    Start();
    EnemyPatrol* patrol = object->GetComponent<EnemyPatrol>();
    // A frame longer than the interval makes every update reach its next pick. Update() is called
    // directly, so 500 picks need no physics.
    frameTime = EnemyPatrol::pickInterval + 0.1; // one pick a frame
    for (unsigned seed : {1u, 2u, 3u, 42u})
    {
        std::srand(seed);
        EnemyPatrol::State last = patrol->state;
        int run = 1;
        bool bothSeen[2] = {false, false};
        for (int i = 0; i < 500; ++i)
        {
            patrol->Update();
            // The run counts the same state in a row, the current pick included. Three are
            // allowed, and a fourth pick must change the state.
            run = patrol->state == last ? run + 1 : 1;
            last = patrol->state;
            // The comparison serves as the index: 1 when patrolling and 0 otherwise. Without this
            // check a patrol that merely alternated by luck or stuck to a short pattern could not
            // be told from one that uses both states.
            bothSeen[patrol->state == EnemyPatrol::State::Patrol] = true;
            ASSERT_LE(run, 3) << "seed " << seed << ", pick " << i;
        }
        EXPECT_TRUE(bothSeen[0] && bothSeen[1]);
    }
}

TEST_F(EnemiesTest, APatrolWithNoDistanceTurnsBackAndForthOnTheSpot)
{
    GameObject* object = Add("Patrol", At(0.0f, 4.0f) +
                                           "<Component type=\"RigidBody\"><Mass value=\"1\"/>"
                                           "<CanSleep value=\"0\"/></Component>" +
                                           Box(8.0f, 8.0f) + "<Component type=\"EnemyPatrol\"/>");
    Start();
    EnemyPatrol* patrol = object->GetComponent<EnemyPatrol>();
    int leftFaces = 0, rightFaces = 0;
    float lastFacing = patrol->facing;
    // These are 2.83 seconds, short of the first pick, so the state cannot change and each turn
    // seen belongs to one patrol.
    for (int i = 0; i < 170; ++i) // within the first pick
    {
        Pass();
        // Only the pass on which the facing changes is counted, so two left turns mean that it
        // also turned away in between.
        if (patrol->facing != lastFacing && patrol->facing == 90.0f) ++leftFaces;
        if (patrol->facing != lastFacing && patrol->facing == 270.0f) ++rightFaces;
        lastFacing = patrol->facing;
        ASSERT_EQ(patrol->state, EnemyPatrol::State::Patrol);
    }
    EXPECT_GE(leftFaces, 2);
    EXPECT_GE(rightFaces, 2);
    EXPECT_NEAR(object->transform->position.x, 0.0f, 1.0f);
}

TEST_F(EnemiesTest, ATurretWithoutAnArrowTurnsButNeverFiresAndCanBeDefeated)
{
    GameObject* object = Turret(0.0f, 0.0f, false);
    GameObject* ridaz = Character("Ridaz", 0, FLOATS, 40.0f);
    GameObject* turretObject = object;
    // The helper gives the turret no picture, but its defeat is seen by its alpha, so one is added
    // here, before Start().
    turretObject->AddComponent(ComponentFactory::Instance()->Create("Renderable"));
    Start();
    EnemyTurret* turret = object->GetComponent<EnemyTurret>();
    Passes(30);
    EXPECT_TRUE(Played("Card_Idle"));
    EXPECT_EQ(turret->target, Get<PlayerInput>(ridaz));
    EXPECT_FLOAT_EQ(turret->facing, 270.0f) << "turned to the character on its right";
    // With a target in sight both timers still stay at zero: without an arrow the turret does not
    // even begin a wind-up.
    EXPECT_EQ(turret->fireTimer, 0.0);
    EXPECT_EQ(turret->cooldown, 0.0);

    // Dropped on from above.
    ridaz->transform->position = D3DXVECTOR3(0.0f, 40.0f, 0.0f);
    // Ridaz falls from 40 onto the top of the turret at 16. The bounce is compared with a
    // tolerance of 8, since gravity has already worked on it by the end of the pass.
    ASSERT_TRUE(PassUntil([&] { return turret->state == EnemyTurret::State::Defeated; }, 120));
    EXPECT_NEAR(ridaz->rigidBody->linearVelocity.y, EnemyTurret::stompBounce, 8.0f);
    // Seventy passes are a little over a second, enough for the whole fade. The box is switched
    // off with it, so nobody lands on an invisible turret.
    Passes(70);
    EXPECT_LE(object->renderable->renderAlpha, 0.0f);
    EXPECT_FALSE(object->colliders.Find<OBB>()->active) << "faded out, it is no longer there";
}

TEST_F(EnemiesTest, AThrownThingDefeatsATurretAndItsTouchNoLongerHurts)
{
    GameObject* object = Turret(0.0f, 0.0f, false);
    object->AddComponent(ComponentFactory::Instance()->Create("RespawnCharacters"));
    // In flight, clear of the floor: its first touch is the turret.
    GameObject* crate =
        Add("Crate", At(-30.0f, 10.0f) +
                         "<Component type=\"RigidBody\"><Mass value=\"1\"/>"
                         "<CanSleep value=\"0\"/><AffectedByGravityFlag flag=\"0\"/></Component>" +
                         Box(8.0f, 8.0f) + "<Component type=\"AbleToPickUp\"/>");
    Start();
    EnemyTurret* turret = object->GetComponent<EnemyTurret>();
    Pass();
    ASSERT_TRUE(object->GetComponent<RespawnCharacters>()->active);
    // The flag is set by hand in place of a real throw. It alone tells this crate from the one
    // below, which has the same speed and path.
    crate->GetComponent<AbleToPickUp>()->thrown = true;
    crate->rigidBody->linearVelocity = D3DXVECTOR3(120.0f, 0.0f, 0.0f);
    ASSERT_TRUE(PassUntil([&] { return turret->state == EnemyTurret::State::Defeated; }, 60));
    EXPECT_FALSE(object->GetComponent<RespawnCharacters>()->active);

    // The same crate, not thrown, does nothing to it.
    TearDown();
    SetUp();
    object = Turret(0.0f, 0.0f, false);
    crate = Add("Crate", At(-30.0f, 10.0f) +
                             "<Component type=\"RigidBody\"><Mass value=\"1\"/>"
                             "<CanSleep value=\"0\"/><AffectedByGravityFlag flag=\"0\"/></Component>" +
                             Box(8.0f, 8.0f) + "<Component type=\"AbleToPickUp\"/>");
    Start();
    crate->rigidBody->linearVelocity = D3DXVECTOR3(120.0f, 0.0f, 0.0f);
    // The crate's front is 22 units from the turret and covers them in 11 passes at 120 a second.
    // Forty passes make sure that it has arrived, so the turret's state is not just that of a
    // missed hit.
    Passes(40);
    EXPECT_EQ(object->GetComponent<EnemyTurret>()->state, EnemyTurret::State::Active);
}

TEST_F(EnemiesTest, ATurretFiresOnceEveryDelayAndWindUpAndOnlyWithItsArrowBack)
{
    // A wall the arrow hits at once: shots follow each other as fast as the turret allows.
    GameObject* object = Turret(0.0f, 2.0f, true);
    // The wall spans 28 to 32, between the turret and Ridaz at 50, who stays within the sight of
    // 60. The turret therefore keeps its target while each arrow is soon stopped.
    Wall(30.0f);
    Character("Ridaz", 0, FLOATS, 50.0f);
    Start();
    EnemyTurret* turret = object->GetComponent<EnemyTurret>();
    std::vector<double> shots;
    bool flying = false;
    for (int i = 0; i < 10 * 60; ++i)
    {
        Pass();
        // A shot is the pass on which the arrow begins to fly. Counting each pass in flight would
        // turn one shot into many.
        if (turret->arrow->flying && !flying) shots.push_back(i / 60.0);
        flying = turret->arrow->flying;
    }
    // The shots are due at about 0.75, 3.5, 6.25 and 9 seconds: a delay of 2 and a wind-up of 0.75
    // make 2.75 between them. At least three are needed to compare two intervals.
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[0], EnemyTurret::windUp, 0.05) << "the first wind-up starts at once";
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 2.75, 0.05);

    // An arrow sent into the open keeps flying: no second shot.
    TearDown();
    SetUp();
    object = Turret(0.0f, 0.0f, true);
    Character("Ridaz", 0, FLOATS, -50.0f);
    Start();
    turret = object->GetComponent<EnemyTurret>();
    int count = 0;
    flying = false;
    // With no delay, the turret could shoot several times in these 5 seconds. One shot shows that
    // it waits for the arrow and not just for its timers.
    for (int i = 0; i < 5 * 60; ++i)
    {
        Pass();
        if (turret->arrow->flying && !flying) ++count;
        flying = turret->arrow->flying;
    }
    EXPECT_EQ(count, 1);
    EXPECT_LT(turret->arrow->transform->position.x, -100.0f) << "shot at the character on its left";
}

TEST_F(EnemiesTest, ChargersShareOneDirectionFlag)
{
    // The flag is static and outlives the objects, so it is set before the test and put back after
    // it, whatever order the tests run in.
    EnemyCharging::facingLeftPhase = false;
    GameObject* first = Add(
        "First", At(10.0f, 4.0f) + "<Component type=\"EnemyCharging\"><AISwitch value=\"1\"/></Component>");
    GameObject* second = Add(
        "Second", At(100.0f, 4.0f) + "<Component type=\"EnemyCharging\"><AISwitch value=\"1\"/></Component>");
    Start();
    Pass();
    // The chargers are moved by hand. Both go right first and face 270, so the later 90 is a real
    // turn.
    first->transform->position.x += 5.0f;
    second->transform->position.x += 5.0f;
    Pass();
    EXPECT_FLOAT_EQ(first->transform->angleY, 270.0f);
    EXPECT_FLOAT_EQ(second->transform->angleY, 270.0f);

    // The first charger is now at 45, 35 units from its start, which completes its leg and flips
    // the flag for both.
    first->transform->position.x += 30.0f; // the first finishes its leg
    Pass();
    EXPECT_TRUE(EnemyCharging::facingLeftPhase);
    // The second goes from 105 to 99, just behind its start at 100, and has not finished a leg of
    // its own. It can turn left only because the first one flipped the shared flag.
    second->transform->position.x -= 6.0f; // the second, 1 unit back of its start, now faces left
    Pass();
    EXPECT_FLOAT_EQ(second->transform->angleY, 90.0f);
    EnemyCharging::facingLeftPhase = false;
}
