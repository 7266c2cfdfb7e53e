// The level's moving and special surfaces: platforms that move, circle, vanish and drop, the
// push a platform hands its riders, ice, and the tiles that hurt.
#include "gameplay/DroppingPlatform.h"
#include "gameplay/Health.h"
#include "gameplay/MovingPlatform.h"
#include "gameplay/RotatingPlatform.h"
#include "gameplay/Switch.h"
#include "gameplay/TileDamage.h"
#include "gameplay/VanishingPlatform.h"

#include "DoorScene.h"
#include "graphics/Renderable.h"
#include "objects/GameObjectManager.h"
#include "unit/objects/WrittenElement.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace character_test;
using door_test::DoorScene;
using physics_test::Behaviour;

namespace
{
std::string Vec(const char* element, float x, float y, float z)
{
    // Starting from a std::string makes each + join text; two bare literals could not be added.
    // The element name goes in as given.
    return std::string("<") + element + " x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" z=\"" + Num(z) + "\"/>";
}

// The moving platform's properties.
std::string Moving(float fx, float fy, float fz, int byDistance = 0, float dx = 0.0f, float dy = 0.0f,
                   float dz = 0.0f)
{
    // With the defaults, MoveByDistance is 0 and Distance is zero, which leaves the platform
    // unbounded: Moving(30, 0, 0) travels right without turning by itself.
    return "<Component type=\"MovingPlatform\">" + Vec("MovementForce", fx, fy, fz) +
           "<MoveByDistance value=\"" + std::to_string(byDistance) + "\"/>" + Vec("Distance", dx, dy, dz) +
           "</Component>";
}

// Builds the platforms and switches that the tests below share. A platform is 4 high, so its top
// lies 2 above the y it is given: a slab at 40 carries a character whose feet are at 42.
// Components are described as XML text and added to the scene, and then Start and the passes run
// them.
class PlatformTest : public DoorScene
{
  protected:
    // A platform 20 wide and 4 high centred on (x, y): a kinematic body that gravity leaves
    // alone, as the level's platforms have, with the given behaviours.
    GameObject* Platform(const std::string& name, float x, float y, const std::string& behaviours,
                         float width = 20.0f)
    {
        return Add(name, At(x, y) + "<Component type=\"Renderable\"/>" +
                             "<Component type=\"RigidBody\"><Mass value=\"1\"/><KinematicControl flag=\"1\"/>"
                             "<AffectedByGravityFlag flag=\"0\"/><CanSleep value=\"0\"/></Component>" +
                             Box(width, 4.0f) + behaviours);
    }
    // A switch object, off, with child under it.
    GameObject* SwitchOver(GameObject* child)
    {
        // The lever hangs at y 200, clear of the platforms and characters below, and shares its
        // child's x.
        GameObject* lever =
            Add("Lever", At(child->transform->position.x, 200.0f) + "<Component type=\"Switch\"/>");
        // The platform finds its switch through this parent link, so the tests make it before they
        // call Start.
        lever->transform->AddChild(child->transform);
        return lever;
    }
    // Tests set the activated flag through this pointer, so that no character has to work the
    // switch.
    static Switch* SwitchOf(GameObject* lever) { return lever->GetComponent<Switch>(); }
    static D3DXVECTOR3 Position(GameObject* object) { return object->transform->position; }
};
} // namespace

TEST_F(PlatformTest, AMovingPlatformSwingsWithinItsDistanceOnlyWhenMoveByDistanceIsOne)
{
    struct Case
    {
        int moveByDistance;
        bool bounded;
    };
    // The value 2 is here to show that only exactly 1 bounds the platform; any other non-zero
    // value behaves like 0.
    const Case cases[] = {{1, true}, {2, false}, {0, false}};
    for (const Case& c : cases)
    {
        // Distance is 3 on all three axes, yet the force in z, 5 a second, carries the raft far
        // past 3 in that direction. The force in y is zero, so the height must not change at all.
        GameObject* raft =
            Platform("Raft", 0.0f, 100.0f, Moving(2.0f, 0.0f, 5.0f, c.moveByDistance, 3.0f, 3.0f, 3.0f));
        Start();
        MovingPlatform* moving = raft->GetComponent<MovingPlatform>();
        float lowest = 0.0f, highest = 0.0f;
        int turns = 0;
        float lastForce = moving->movementForce.x;
        for (int frame = 0; frame < 900; ++frame) // 15 s: two and a half swings
        {
            Pass();
            lowest = std::min(lowest, Position(raft).x);
            highest = std::max(highest, Position(raft).x);
            // A turn shows as a change in the force's x from one frame to the next, so lastForce
            // has to be updated after this comparison.
            if (moving->movementForce.x != lastForce) ++turns;
            lastForce = moving->movementForce.x;
            ASSERT_EQ(moving->movementForce.z, 5.0f) << "z is never bounded nor turned";
            ASSERT_EQ(Position(raft).y, 100.0f) << c.moveByDistance;
        }
        if (c.bounded)
        {
            // It turns on the first frame past each bound, one step of 2/60 beyond it.
            EXPECT_GT(highest, 3.0f);
            // The last 0.001 allows for rounding in the summed steps; the step itself is 2 units a
            // second over 60 frames.
            EXPECT_LT(highest, 3.0f + 2.0f / 60.0f + 0.001f);
            EXPECT_LT(lowest, -3.0f);
            EXPECT_GT(lowest, -3.0f - 2.0f / 60.0f - 0.001f);
            // At 2 units a second the raft reaches 3 after 1.5 s and then crosses 6 units every 3
            // s. It turns at about 1.5, 4.5, 7.5, 10.5 and 13.5 s; the sixth turn would come at
            // 16.5 s, after the loop ends.
            EXPECT_EQ(turns, 5);
        }
        else
        {
            EXPECT_EQ(turns, 0) << c.moveByDistance;
            // Unbounded, 900 frames are 15 s, and 15 times 2 is 30.
            EXPECT_NEAR(highest, 30.0f, 0.2f) << "on and on: " << c.moveByDistance;
        }
        // Each case adds a new Raft, so the old one must be gone before the next round.
        GameObjectManager::Instance()->Free();
    }
}

TEST_F(PlatformTest, AMovingPlatformUnderASwitchWaitsAndStartsTheFrameTheSwitchComesOn)
{
    GameObject* raft = Platform("Raft", 0.0f, 100.0f, Moving(30.0f, 0.0f, 0.0f));
    GameObject* lever = SwitchOver(raft);
    Start();
    Passes(60);
    // The comparison is exact because a waiting platform must not creep, not even by a rounding
    // error.
    EXPECT_EQ(Position(raft).x, 0.0f);
    EXPECT_EQ(raft->rigidBody->linearVelocity, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(raft->GetComponent<MovingPlatform>()->switchState);

    SwitchOf(lever)->activated = true;
    Pass();
    EXPECT_TRUE(raft->GetComponent<MovingPlatform>()->switchState);
    EXPECT_NEAR(Position(raft).x, 0.5f, 0.01f) << "a frame at 30 units a second";
    // With the pass above this makes 60, one full second at 30 units a second.
    Passes(59);
    EXPECT_NEAR(Position(raft).x, 30.0f, 0.2f);
}

TEST_F(PlatformTest, AMovingPlatformBouncesOffACrateButPushesACharacterAlong)
{
    struct Case
    {
        bool character;
        bool reverses;
    };
    for (const Case c : {Case{false, true}, Case{true, false}})
    {
        // The platform skims the floor towards something standing 30 to its right.
        GameObject* raft = Platform("Raft", 0.0f, 6.0f, Moving(40.0f, 0.0f, 0.0f), 20.0f);
        // Both obstacles stand at x 30. The raft's right edge starts at 10, and its box spans
        // heights 4 to 8, so it clears the floor but meets what stands on it.
        if (c.character)
            Character("Rabbit", 1, 0, 30.0f, 0.0f, false);
        else
            Crate(30.0f, 0.0f);
        Start();
        // Unhindered, 40 passes at 40 units a second would take the raft to about 26.7. The 15
        // tested below separates a raft that went on from one that turned back.
        Passes(40);
        MovingPlatform* moving = raft->GetComponent<MovingPlatform>();
        EXPECT_EQ(moving->movementForce.x < 0.0f, c.reverses) << (c.character ? "character" : "crate");
        EXPECT_EQ(Position(raft).x < 15.0f, c.reverses) << Position(raft).x;
        GameObjectManager::Instance()->Free();
    }
}

TEST_F(PlatformTest, ACharacterRidesAMovingPlatformAndRunsOffIt)
{
    // The raft is 40 wide and may go 60 from its start. In the first second it covers 30, so it
    // has not yet turned when the ride is checked.
    GameObject* raft = Platform("Raft", 0.0f, 40.0f,
                                Moving(30.0f, 0.0f, 0.0f, 1, 60.0f) + Behaviour("PlatformPhysics"), 40.0f);
    GameObject* rabbit = Character("Rabbit", 1, 0, 0.0f, 42.0f);
    Start();
    Passes(60);
    EXPECT_NEAR(Feet(rabbit), 42.0f, 0.5f) << "it stands on the raft";
    EXPECT_NEAR(Position(rabbit).x, Position(raft).x, 3.0f) << "and travels with it";
    EXPECT_GT(Position(rabbit).x, 25.0f);

    // Running against the raft's way takes it off the raft's left end onto the floor.
    Down('A');
    Passes(60);
    Release('A');
    Passes(60);
    EXPECT_NEAR(Feet(rabbit), 0.0f, 0.5f);
    // Half the raft's width is 20, so this places the rabbit beyond the left end and not merely
    // left of the middle.
    EXPECT_LT(Position(rabbit).x, Position(raft).x - 20.0f);
}

TEST_F(PlatformTest, ARotatingPlatformCirclesItsCentreAndOneOnItsCentreStandsStill)
{
    struct Case
    {
        float centreY; // below the platform at (0, 60)
        float diameter;
    };
    // The first platform starts 30 above its centre, giving a diameter of 60. The second starts on
    // its centre, where the radius is zero.
    for (const Case c : {Case{30.0f, 60.0f}, Case{60.0f, 0.0f}})
    {
        GameObject* disc = Platform("Disc", 0.0f, 60.0f,
                                    "<Component type=\"RotatingPlatform\"><Velocity speed=\"40\"/>" +
                                        Vec("Center", 0.0f, c.centreY, 0.0f) + "</Component>");
        Start();
        RotatingPlatform* rotating = disc->GetComponent<RotatingPlatform>();
        EXPECT_EQ(rotating->diameter, c.diameter);
        // These start at opposite extremes so that the first frame replaces both.
        float furthest = 0.0f, nearest = 1e9f;
        for (int frame = 0; frame < 360; ++frame)
        {
            Pass();
            const D3DXVECTOR3 p = Position(disc);
            // A zero radius could turn a division into NaN or infinity, and stopping here names
            // the first frame where that happens.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << frame;
            // The centre's x is 0 in both cases, so only y needs shifting to get the distance from
            // the centre.
            const float r = std::hypot(p.x, p.y - c.centreY);
            furthest = std::max(furthest, r);
            nearest = std::min(nearest, r);
        }
        if (c.diameter > 0.0f)
        {
            EXPECT_GT(nearest, 29.0f) << "on its circle";
            EXPECT_LT(furthest, 31.0f);
            // In 360 frames the disc travels 240 units, which at radius 30 is 8 radians: one whole
            // turn and some 98 degrees more. That leaves it just below the centre's height, near y
            // 25.6.
            EXPECT_LT(Position(disc).y, 30.0f)
                << "six seconds at 40 take it past the bottom (a turn is 4.7 s)";
        }
        else
        {
            // Compared exactly, since a platform with no circle to follow must not drift in six
            // seconds.
            EXPECT_EQ(Position(disc), D3DXVECTOR3(0.0f, 60.0f, 0.0f));
        }
        GameObjectManager::Instance()->Free();
    }
}

TEST_F(PlatformTest, ARotatingPlatformCarriesACharacterUpFromTheFootOfItsCircle)
{
    // From the bottom of its circle, a quarter turn clockwise brings the disc up to the left.
    GameObject* disc = Platform("Disc", 0.0f, 20.0f,
                                "<Component type=\"RotatingPlatform\"><Velocity speed=\"30\"/>" +
                                    Vec("Center", 0.0f, 60.0f, 0.0f) + "</Component>",
                                40.0f);
    GameObject* rabbit = Character("Rabbit", 1, 0, 0.0f, 22.0f);
    Start();
    // 70 passes at 30 units a second are 35 units along a circle of radius 40, about 50 degrees.
    // That lifts the disc from 20 to roughly 34 and takes it some 31 to the left.
    Passes(70);
    EXPECT_GT(Position(disc).y, 32.0f) << "risen";
    EXPECT_NEAR(Feet(rabbit), Position(disc).y + 2.0f, 1.0f) << "the rabbit rose with it";
    // The disc reaches 20 to each side, so a rabbit within 12 of its middle is still well on top.
    EXPECT_NEAR(Position(rabbit).x, Position(disc).x, 12.0f);
}

TEST_F(PlatformTest, AVanishingPlatformWithBothTimesZeroFadesInOnceAndStays)
{
    // Alpha 0 makes the slab begin invisible and not solid; the two zero times are the case under
    // test.
    GameObject* slab = Platform("Slab", 0.0f, 100.0f,
                                "<Component type=\"VanishingPlatform\"><VanishingSpeed speed=\"1\"/>"
                                "<Alpha value=\"0\"/><VanishedTimeInSeconds value=\"0\"/>"
                                "<AppearTimeInSeconds value=\"0\"/></Component>");
    Start();
    VanishingPlatform* vanishing = slab->GetComponent<VanishingPlatform>();
    OBB* box = slab->colliders.Find<OBB>();
    EXPECT_EQ(slab->renderable->renderAlpha, 0.0f) << "it starts away";
    EXPECT_FALSE(box->active);
    Passes(30);
    // Half a second of fading gives at most 0.5, and the band down to 0.46 leaves room for a frame
    // or two that add nothing.
    EXPECT_NEAR(slab->renderable->renderAlpha, 0.48f, 0.02f) << "fading in at one alpha a second";
    EXPECT_FALSE(box->active) << "not solid until it is all there";
    Passes(32);
    // Kept so that the value can be compared exactly after ten more seconds, when even a slight
    // fade would show.
    const float there = slab->renderable->renderAlpha;
    EXPECT_GT(there, VanishingPlatform::thereAlpha);
    EXPECT_TRUE(box->active);
    Passes(600);
    EXPECT_EQ(slab->renderable->renderAlpha, there);
    EXPECT_TRUE(box->active);
    // Neither wait is pending, so the cycle has ended and no later fade is due.
    EXPECT_FALSE(vanishing->waitingToAppear);
    EXPECT_FALSE(vanishing->waitingToVanish);
}

TEST_F(PlatformTest, ACharacterStandsOnAVanishingPlatformWhileItIsThereAndFallsWhenItFades)
{
    // Away for 0.5 s, a quick fade in, there for 1 s, a quick fade out; under a switch that is on.
    GameObject* slab = Platform("Slab", 0.0f, 40.0f,
                                "<Component type=\"VanishingPlatform\"><VanishingSpeed speed=\"4\"/>"
                                "<Alpha value=\"0\"/><VanishedTimeInSeconds value=\"0.5\"/>"
                                "<AppearTimeInSeconds value=\"1\"/></Component>",
                                40.0f);
    GameObject* lever = SwitchOver(slab);
    GameObject* rabbit = Character("Rabbit", 1, 0, 0.0f, 60.0f);
    Start();
    // While the switch is off the slab keeps its starting alpha of 0 and its box stays inactive,
    // so the rabbit drops from 60 past the slab at 40.
    Passes(60);
    EXPECT_EQ(slab->renderable->renderAlpha, 0.0f) << "the switch is off: nothing happens";
    EXPECT_NEAR(Feet(rabbit), 0.0f, 0.5f) << "the rabbit fell through to the floor";

    SwitchOf(lever)->activated = true;
    // 50 passes are 0.83 s, a little more than the 0.75 s needed, so the slab has only just begun
    // its second of being there.
    Passes(50); // 0.5 s away and 0.25 s fading in
    EXPECT_TRUE(slab->colliders.Find<OBB>()->active);
    // The rabbit is lifted back above the slab only now that the box is active; any earlier and it
    // would fall through again.
    rabbit->transform->position.y = 60.0f;
    Passes(30);
    EXPECT_NEAR(Feet(rabbit), 42.0f, 0.5f) << "standing on it";
    // This brings the count since the switch came on to 110 passes, or 1.83 s, just after the stay
    // that ends at about 1.75 s.
    Passes(30); // past its second there
    EXPECT_LT(slab->renderable->renderAlpha, 1.0f) << "fading out";
    EXPECT_FALSE(slab->colliders.Find<OBB>()->active);
    // At 140 passes, 2.33 s, the quick fade out is over but the next half second away is not.
    Passes(30);
    EXPECT_LT(Feet(rabbit), 30.0f) << "falling";
    EXPECT_TRUE(slab->GetComponent<VanishingPlatform>()->waitingToAppear) << "and round again";
}

TEST_F(PlatformTest, ADroppingPlatformFallsWhenItsSwitchIsOnCrackingOnceAndStaysWhereItLands)
{
    GameObject* slab =
        Platform("Slab", 0.0f, 60.0f,
                 "<Component type=\"DroppingPlatform\"><DroppingSpeed Speed=\"50\"/></Component>", 40.0f);
    GameObject* lever = SwitchOver(slab);
    Start();
    DroppingPlatform* dropping = slab->GetComponent<DroppingPlatform>();
    Passes(30);
    EXPECT_EQ(Position(slab).y, 60.0f) << "held";
    EXPECT_FALSE(sounds.Played("TileDrop"));

    SwitchOf(lever)->activated = true;
    Pass();
    EXPECT_TRUE(dropping->dropSoundPlayed);
    EXPECT_TRUE(sounds.Played("TileDrop")) << "on the first frame of the fall";
    // One frame at 50 units a second lowers the slab by 0.83, so the fall begins at full speed in
    // the very frame the switch comes on.
    EXPECT_NEAR(Position(slab).y, 60.0f - 50.0f / 60.0f, 0.01f);

    sounds.Load(); // forgets what was played
    // The slab's centre has 58 to fall before it rests 2 above the floor. At 50 a second that
    // takes about 70 passes, well inside the limit of 120.
    const bool landed = PassUntil([&] { return dropping->landed; }, 120);
    ASSERT_TRUE(landed);
    EXPECT_FALSE(sounds.Played("TileDrop")) << "once only";
    EXPECT_NEAR(Position(slab).y, 2.0f, 1.0f) << "on the floor";
    Passes(60);
    EXPECT_EQ(slab->rigidBody->linearVelocity.y, 0.0f) << "lifted off the floor, then held";
    EXPECT_NEAR(Position(slab).y, 2.0f, 1.0f);

    // Without a switch it never moves.
    GameObject* loose =
        Platform("Loose", 100.0f, 60.0f,
                 "<Component type=\"DroppingPlatform\"><DroppingSpeed Speed=\"50\"/></Component>");
    // This slab joins after Start has run, so it has to be initialised by hand.
    loose->InitializeComponents();
    Passes(30);
    EXPECT_EQ(Position(loose).y, 60.0f);
}

TEST_F(PlatformTest, IceCarriesACharacterOnAfterItStopsRunningAndOrdinaryFloorBrakes)
{
    // Let go at full speed: how far the rabbit slides before it stands still.
    auto slide = [this](float friction)
    {
        // The floor's top is at height 0 and it reaches from -200 to 200, which leaves the rabbit
        // a long way to slide from its start at -150.
        Add("Ice", At(0.0f, -1.0f) +
                       "<Component type=\"RigidBody\"><Mass value=\"0\"/><FrictionCoeff value=\"" +
                       Num(friction) + "\"/></Component>" + Box(400.0f, 2.0f) + Behaviour("SlipperyFloor"));
        GameObject* rabbit = Character("Rabbit", 1, 0, -150.0f, 1.0f);
        Start();
        Passes(10);
        Down('D');
        Passes(30);
        Release('D');
        // Measured from the moment of release, so the length of the run-up does not count.
        const float from = Position(rabbit).x;
        // A rabbit still moving after 600 passes is measured where it then is.
        PassUntil([&] { return std::fabs(rabbit->rigidBody->linearVelocity.x) < 0.01f; }, 600);
        const float length = Position(rabbit).x - from;
        GameObjectManager::Instance()->Free();
        return length;
    };
    // The level's ice has a friction of -0.3: the contact's mean with a character's 0.8 is 0.25.
    const float grass = slide(0.8f), frost = slide(0.0f), ice = slide(-0.3f);
    EXPECT_LT(grass, 12.0f) << "the ordinary floor's friction, braked harder still";
    // By the same mean, frost comes to 0.4, half of grass's 0.8. Sliding distance varies inversely
    // with friction, so about twice as far is expected, with a small margin.
    EXPECT_GT(frost, 1.8f * grass);
    // Friction alone, 0.8 against 0.25, would make this 3.2 times; the harder braking on grass
    // widens the gap further.
    EXPECT_GT(ice, 5.0f * grass) << "frost " << frost;
}

TEST_F(PlatformTest, ADamageTileTakesItsDamageInEveryFrameOfContactAfterTheFirst)
{
    Add("Brambles", At(0.0f, -1.0f) + Box(40.0f, 2.0f) +
                        "<Component type=\"TileDamage\"><Damage DamageValue=\"1\"/></Component>");
    // Its trigger sphere touches the tile as well, and must not count twice.
    GameObject* rabbit = Character("Rabbit", 1, LIFTS, 0.0f, 8.0f);
    // The hit points belong to the group above the rabbit, so the damage has to travel from the
    // touched character up to its parent.
    GameObject* group =
        Add("Players", At(0.0f, 0.0f) + "<Component type=\"Health\"><HP value=\"500\"/></Component>");
    group->transform->AddChild(rabbit->transform);
    Start();
    Health* health = group->GetComponent<Health>();
    // Stops in the very frame the first contact below appears, which fixes the frame from which
    // damage is counted.
    ASSERT_TRUE(PassUntil([&] { return rabbit->colliders.Find<OBB>()->FindContactBelow() != nullptr; }, 120));
    EXPECT_EQ(health->hitPoints, 500) << "nothing on the first frame of contact";
    Pass();
    EXPECT_EQ(health->hitPoints, 499);
    Passes(59);
    // One point went in the single pass above and 59 go here: 500 - 1 - 59 = 440. A second hit
    // from the sphere would double the loss.
    EXPECT_EQ(health->hitPoints, 440) << "one in each frame: 59 in the first second";
}

TEST_F(PlatformTest, PropertiesAreWrittenInTheirOrderAndTheDamageComesFromTheFirstElement)
{
    struct Case
    {
        const char* type;
        const char* read;
        const char* written;
    };
    // The rows cover properties read in one order and written in another, an element with an
    // unexpected name, properties left out, which are written as zeros, and an attribute in the
    // wrong case, which is ignored.
    const Case cases[] = {
        {"RotatingPlatform", "<Velocity speed=\"12.5\"/><Center x=\"1\" y=\"2\" z=\"3\"/>",
         "<Component type=\"RotatingPlatform\"><Center x=\"1\" y=\"2\" z=\"3\"/><Velocity "
         "speed=\"12.5\"/></Component>"},
        {"TileDamage", "<Hurt DamageValue=\"3\"/>",
         "<Component type=\"TileDamage\"><Damage DamageValue=\"3\"/></Component>"},
        {"MovingPlatform", "<Distance x=\"4\" y=\"0\" z=\"0\"/>",
         "<Component type=\"MovingPlatform\"><MovementForce x=\"0\" y=\"0\" z=\"0\"/><MoveByDistance "
         "value=\"0\"/>"
         "<Distance x=\"4\" y=\"0\" z=\"0\"/></Component>"},
        {"DroppingPlatform", "<DroppingSpeed speed=\"40\"/>", // the attribute is "Speed"
         "<Component type=\"DroppingPlatform\"><DroppingSpeed Speed=\"0\"/></Component>"},
    };
    for (const Case& c : cases)
    {
        tinyxml2::XMLDocument document;
        const std::string text = std::string("<Component>") + c.read + "</Component>";
        ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
        // The factory hands over a raw pointer, and the unique_ptr deletes it at the end of each
        // round.
        std::unique_ptr<Component> component(ComponentFactory::Instance()->Create(c.type));
        ASSERT_NE(component, nullptr) << c.type;
        // Deserialize receives the first property element, not the Component element around it,
        // which is there to give the text a single root.
        component->Deserialize(document.RootElement()->FirstChildElement());
        // The whole text is compared, so the order of elements and the way numbers are printed
        // count too.
        EXPECT_EQ(Written(*component), c.written) << c.type;
    }
}
