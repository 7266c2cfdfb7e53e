/*
 * Checks a rigid body on its own, without a running scene: reading and writing its properties, its
 * two integration steps, and the impulse from a single contact. Bodies mostly come from Read,
 * which parses a snippet of level XML, and the tests then set velocity, energy or flags directly
 * before making one call or a few. Motion tests call IntegrateVelocity before IntegratePosition,
 * the second of which clears what was meant for one step. Contact tests go through ResolveOnce,
 * which starts from an empty accumulated impulse, so the expected speeds can be worked out by
 * hand.
 */
#include "physics/RigidBody.h"

#include "PhysicsScene.h"
#include "objects/GameObject.h"
#include "physics/OBB.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace physics_test;

namespace
{
// One frame at 60 per second; the step counts and exponents in the sleep and fall tests depend on
// it.
constexpr float kStep = 1.0f / 60.0f;

// A body read from its level-file properties, without an owner.
RigidBody Read(const std::string& properties)
{
    // The document is local and goes away on return, while the body is handed back by value.
    tinyxml2::XMLDocument document;
    const std::string text = "<Component type=\"RigidBody\">" + properties + "</Component>";
    document.Parse(text.c_str());
    RigidBody body;
    // Set before Deserialize because the report of a missing Mass quotes this name.
    body.ownerName = "Crate";
    body.Deserialize(document.RootElement()->FirstChildElement());
    return body;
}

// Returns the names of the property elements in the order written. The caller supplies the
// document so that it can still look at the attributes afterwards.
std::vector<std::string> WrittenElements(RigidBody& body, tinyxml2::XMLDocument& document)
{
    tinyxml2::XMLElement* parent = document.NewElement("GameObject");
    document.InsertEndChild(parent);
    tinyxml2::XMLElement* element = parent;
    // Serialize moves element on from parent to the Component it adds there, so the loop below
    // walks that component's properties, not the children of GameObject.
    body.Serialize(element);
    std::vector<std::string> names;
    for (const tinyxml2::XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(e->Name());
    return names;
}

// The first pass at a contact, which has pushed nothing yet.
void ResolveOnce(const D3DXVECTOR3& point, const Collision* shapeA, const Collision* shapeB, RigidBody* bodyA,
                 RigidBody* bodyB, const D3DXVECTOR3& normal, float penetration, float dt)
{
    ContactImpulse fresh;
    ResolveContact(point, shapeA, shapeB, bodyA, bodyB, normal, penetration, dt, fresh);
}

// A shape stand-in: ResolveContact only reads the world centre.
struct Centre : OBB
{
    explicit Centre(const D3DXVECTOR3& at) { worldCentre = at; }
};
} // namespace

// Derived terms for mass 4 are an inverse of 1/4 = 0.25 and a gravity force of 4 * -9.8 = -39.2.
// The multiplier of 20 is stored separately and does not enter gravityForce. Some switches are
// read from a flag attribute, while CanSleep uses value.
TEST(RigidBodyProperties, ReadsTheFileAndDerivesMassTerms)
{
    const RigidBody body =
        Read("<Mass value=\"4\"/><Restitution value=\"0.5\"/><FrictionCoeff value=\"0.2\"/>"
             "<KinematicControl flag=\"1\"/><CanSleep value=\"0\"/>"
             "<GravityMultiplier value=\"20\"/><AffectedByGravityFlag flag=\"0\"/>");
    EXPECT_FLOAT_EQ(body.mass, 4.0f);
    EXPECT_FLOAT_EQ(body.inverseMass, 0.25f);
    EXPECT_FLOAT_EQ(body.gravityForce.y, 4.0f * -9.8f);
    EXPECT_FLOAT_EQ(body.restitution, 0.5f);
    EXPECT_FLOAT_EQ(body.friction, 0.2f);
    EXPECT_TRUE(body.kinematic);
    EXPECT_FALSE(body.canSleep);
    EXPECT_FLOAT_EQ(body.gravityMultiplier, 20.0f);
    EXPECT_FALSE(body.affectedByGravity);
}

// The character flag wins even though KinematicControl is read first and asks for the opposite.
TEST(RigidBodyProperties, CharacterControllerIsNeverKinematic)
{
    const RigidBody body =
        Read("<Mass value=\"1\"/><KinematicControl flag=\"1\"/><CharacterController flag=\"1\"/>");
    EXPECT_TRUE(body.characterController);
    EXPECT_FALSE(body.kinematic);
}

TEST(RigidBodyProperties, FreezeInfoCountsTheAttributeNotItsValue)
{
    // PosX="0" still freezes; each element may carry one attribute.
    const RigidBody body = Read("<Mass value=\"1\"/><FreezeInfo PosX=\"0\"/><FreezeInfo RotZ=\"1\"/>");
    // Bits from separate FreezeInfo elements add up; a later element does not replace an earlier
    // one.
    EXPECT_EQ(body.freezeFlags, FREEZE_POS_X | FREEZE_ROT_Z);
}

// With no Mass the inverse is 0 and not a division by zero, so the body takes no speed from an
// impulse. The message goes to standard output, which is captured around Read alone.
TEST(RigidBodyProperties, MissingMassIsReportedWithTheObjectAndGivesZero)
{
    testing::internal::CaptureStdout();
    const RigidBody body = Read("<Restitution value=\"0.5\"/>");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\"Crate\""), std::string::npos) << out;
    EXPECT_NE(out.find("Mass"), std::string::npos) << out;
    EXPECT_EQ(body.mass, 0.0f);
    EXPECT_EQ(body.inverseMass, 0.0f);
    EXPECT_EQ(body.gravityForce.y, 0.0f);
}

// With default gravity the seventh element is CanSleep. A changed multiplier is written just
// before it, taking index 6. The two freezes are read as PosZ then PosX but written as PosX then
// PosZ, so the order comes from the bits and not from the input.
TEST(RigidBodyProperties, WritesInItsOrderAndTheDefaultGravityOnlyWhenChanged)
{
    tinyxml2::XMLDocument document;
    RigidBody body = Read("<Mass value=\"2\"/><FreezeInfo PosZ=\"1\"/><FreezeInfo PosX=\"1\"/>");
    EXPECT_EQ(WrittenElements(body, document),
              (std::vector<std::string>{"Mass", "Restitution", "FrictionCoeff", "KinematicControl",
                                        "DragCoeffY", "DragCoeffX", "CanSleep", "AffectedByGravityFlag",
                                        "CharacterController", "FreezeInfo", "FreezeInfo"}));

    body.gravityMultiplier = 12.5f;
    tinyxml2::XMLDocument changed;
    const std::vector<std::string> names = WrittenElements(body, changed);
    // Stops the test here if the list is too short, since names[6] would otherwise read past its
    // end.
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(names[6], "GravityMultiplier");
    const tinyxml2::XMLElement* gravity =
        changed.RootElement()->FirstChildElement()->FirstChildElement("GravityMultiplier");
    EXPECT_STREQ(gravity->Attribute("value"), "12.5");
    // One attribute per frozen bit, x first.
    const tinyxml2::XMLElement* freeze =
        changed.RootElement()->FirstChildElement()->FirstChildElement("FreezeInfo");
    EXPECT_NE(freeze->Attribute("PosX"), nullptr);
    EXPECT_NE(freeze->NextSiblingElement("FreezeInfo")->Attribute("PosZ"), nullptr);
}

// Gravity is off and the speed is zero, so no motion feeds the energy and it purely decays. Step
// 105 leaves about 493, the first value under the threshold.
TEST(RigidBodyMotion, RestingBodySleepsOnceItsEnergyDecaysBelow500)
{
    // 2450 * 0.4^(n/60) drops below 500 at step 105 (n = 104 still leaves 500.5).
    RigidBody body = Read("<Mass value=\"1\"/><AffectedByGravityFlag flag=\"0\"/>");
    for (int step = 1; step <= 104; ++step)
        body.IntegrateVelocity(kStep);
    EXPECT_TRUE(body.awake);
    EXPECT_NEAR(body.energy, 500.5f, 0.1f);
    body.IntegrateVelocity(kStep);
    EXPECT_FALSE(body.awake);

    // Asleep it stays, gravity or not, with zero velocity.
    body.affectedByGravity = true;
    // Two seconds of steps with gravity switched back on: changing the flag does not wake the
    // body, and no speed builds up unseen while it sleeps.
    for (int step = 0; step < 120; ++step)
        body.IntegrateVelocity(kStep);
    EXPECT_FALSE(body.awake);
    EXPECT_EQ(body.linearVelocity, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
}

// Ten seconds of falling, long enough to reach the limit. The clamp is applied at the start of a
// step, before gravity and damping, so the speed seen after a step is slightly over 260. Mass 2
// gains the same 343 per second squared as mass 1, because mass cancels out.
TEST(RigidBodyMotion, LongFallIsClampedAt260)
{
    RigidBody body = Read("<Mass value=\"2\"/><CanSleep value=\"0\"/>");
    float fastest = 0.0f;
    for (int step = 0; step < 600; ++step)
    {
        body.IntegrateVelocity(kStep);
        body.IntegratePosition(kStep);
        fastest = std::max(fastest, -body.linearVelocity.y);
    }
    // Each step starts from the clamped -260, then gains one step of 343 units/s² and is damped.
    const float afterStep = (-260.0f - 343.0f * kStep) * std::pow(0.98f, kStep);
    EXPECT_NEAR(afterStep, -265.6272f, 0.001f);
    EXPECT_NEAR(body.linearVelocity.y, afterStep, 0.001f);
    // The settled speed is also the peak: (260 + 5.717) * 0.99966 = 265.627, and no earlier step
    // went faster.
    EXPECT_NEAR(fastest, -afterStep, 0.001f);
    // A step of no time shows the clamp itself.
    body.IntegrateVelocity(0.0f);
    EXPECT_EQ(body.linearVelocity.y, -260.0f);
}

// In x the force is 0.447 * 2 * (5 + 25) = 26.83 against the motion, in y 0.894 * 3 * (-10 + 100)
// = 241.5 upwards. So x ends at (10 - 2.683) * 0.98^0.1 = 7.302. Drag also lifts the energy from
// 600 to exactly wakeEnergy, with no decay in that step.
TEST(RigidBodyMotion, DragActsForOneStepAndWakesTheBody)
{
    RigidBody body = Read("<Mass value=\"1\"/><DragCoeffX value=\"2\"/><DragCoeffY value=\"3\"/>");
    body.linearVelocity = D3DXVECTOR3(10.0f, -20.0f, 0.0f);
    body.energy = 600.0f;
    // Drag: d = (0.447, -0.894), h = (5, -10): force (-26.83, -343 + 241.50).
    body.IntegrateVelocity(0.1f);
    EXPECT_EQ(body.energy, RigidBody::wakeEnergy);
    EXPECT_NEAR(body.linearVelocity.x, 7.30195f, 0.0001f);
    EXPECT_NEAR(body.linearVelocity.y, -30.08962f, 0.0001f);
    // The coefficients must be zero once the position step is done, so drag that should last has
    // to be set again for each step.
    body.IntegratePosition(0.1f);
    EXPECT_EQ(body.dragCoeffX, 0.0f);
    EXPECT_EQ(body.dragCoeffY, 0.0f);

    // The next step has gravity only and lets the energy decay.
    body.IntegrateVelocity(0.1f);
    // Damping alone acts on x now: 7.30195 * 0.98^0.1 = 7.28721.
    EXPECT_NEAR(body.linearVelocity.x, 7.28721f, 0.0001f);
    EXPECT_NEAR(body.linearVelocity.y, -64.25966f, 0.0001f);
    EXPECT_LT(body.energy, RigidBody::wakeEnergy);
}

// The energy is a running average of the squared speed. With 0.4^0.1 = 0.9124 and a squared speed
// of 10² + 20² = 500 taken before gravity acts, it becomes 600 * 0.9124 + 500 * 0.0876 = 591.24.
TEST(RigidBodyMotion, NoDragLeavesTheEnergyAlone)
{
    RigidBody body = Read("<Mass value=\"1\"/>");
    body.linearVelocity = D3DXVECTOR3(10.0f, -20.0f, 0.0f);
    body.energy = 600.0f;
    body.IntegrateVelocity(0.1f);
    EXPECT_NEAR(body.energy, 591.2444f, 0.001f);
}

// Half a second at (2, 3, 4) would move the body by (1, 1.5, 2). FreezeInfo removes y and the
// planar rule removes z, leaving (1, 0, 0). Spin about x and y is cleared from the body itself,
// not just ignored for the step, and so is the force.
TEST(RigidBodyMotion, PositionStepIsPlanarHonoursFreezingAndTurnsAboutZ)
{
    GameObject owner("Spinner");
    RigidBody body = Read("<Mass value=\"1\"/><FreezeInfo PosY=\"1\"/>");
    // Read gives the body no owner, so it borrows the transform of this object, which has to
    // outlive the step.
    body.transform = owner.transform;
    body.linearVelocity = D3DXVECTOR3(2.0f, 3.0f, 4.0f);
    body.angularVelocity = D3DXVECTOR3(1.0f, 1.0f, 2.0f);
    body.force = D3DXVECTOR3(1.0f, 1.0f, 1.0f);
    body.IntegratePosition(0.5f);
    EXPECT_EQ(owner.transform->position, D3DXVECTOR3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(body.angularVelocity, D3DXVECTOR3(0.0f, 0.0f, 2.0f));
    // q += dt * (q/2 then (0, 0, 2, 0)) = identity + 0.5 * (0, 0, 1, 0).
    const D3DXQUATERNION& q = owner.transform->orientation;
    // The values are those before any scaling to unit length: z = 0.5 beside w = 1.
    EXPECT_FLOAT_EQ(q.z, 0.5f);
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    EXPECT_EQ(body.force, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
}

// The bias is 0.35 * 0.09 / 0.1 = 0.315, so the impulse is (3 + 0.315) / 0.5 = 6.63. Times the
// inverse mass of 0.5 that adds 3.315 to -3. Without sliding there is nothing for friction to act
// on, so x stays exactly 0.
TEST(ResolveContactTest, NormalImpulseRemovesApproachAndAddsTheBias)
{
    // Static B, lever arm 0: Kn = 1/2; bias = 0.35 * (0.1 - 0.01) / 0.1, 0.01 being the overlap
    // a resting contact keeps.
    RigidBody a = Read("<Mass value=\"2\"/>");
    a.linearVelocity = D3DXVECTOR3(0.0f, -3.0f, 0.0f);
    const Centre shapeA({0.0f, 0.0f, 0.0f}), shapeB({0.0f, -1.0f, 0.0f});
    ResolveOnce({0.0f, 0.0f, 0.0f}, &shapeA, &shapeB, &a, nullptr, {0.0f, 1.0f, 0.0f}, 0.1f, 0.1f);
    EXPECT_NEAR(a.linearVelocity.y, 0.315f, 0.00001f);
    EXPECT_EQ(a.linearVelocity.x, 0.0f);
}

// Kn is 1 + 1 = 2. Merely stopping the approach would take an impulse of 2 and leave both at -2;
// here it is 4, so A goes from -4 to 0 and B from 0 to -4, parting as fast as they met. Zero
// penetration keeps the bias out of the sum.
TEST(ResolveContactTest, MeanRestitutionTwoReturnsTheFullApproachSpeed)
{
    RigidBody a = Read("<Mass value=\"1\"/><Restitution value=\"2\"/>");
    RigidBody b = Read("<Mass value=\"1\"/><Restitution value=\"2\"/>");
    a.linearVelocity = D3DXVECTOR3(0.0f, -4.0f, 0.0f);
    const Centre shape({0.0f, 0.0f, 0.0f});
    ResolveOnce({0.0f, 0.0f, 0.0f}, &shape, &shape, &a, &b, {0.0f, 1.0f, 0.0f}, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(a.linearVelocity.y, 0.0f);
    EXPECT_FLOAT_EQ(b.linearVelocity.y, -4.0f);
}

// A mean of 0.75 against 0.7 means the body's own default friction is 0.8. Stopping the slide
// would need the full -2; after the cut x is 2 - 0.75 = 1.25, so the body goes on sliding.
TEST(ResolveContactTest, FrictionIsBoundedByTheMeanCoefficient)
{
    // Against no body (friction 0.7): mu = 0.75, jn = 1, so jt = -2 is cut to -0.75.
    RigidBody a = Read("<Mass value=\"1\"/>");
    a.linearVelocity = D3DXVECTOR3(2.0f, -1.0f, 0.0f);
    const Centre shapeA({0.0f, 0.0f, 0.0f}), shapeB({0.0f, -1.0f, 0.0f});
    ResolveOnce({0.0f, 0.0f, 0.0f}, &shapeA, &shapeB, &a, nullptr, {0.0f, 1.0f, 0.0f}, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(a.linearVelocity.x, 1.25f);
    EXPECT_FLOAT_EQ(a.linearVelocity.y, 0.0f);
}

// Three cases that must leave the velocity exactly as it was, although the contact is deep and the
// body both approaches and slides. In the last, mass 0 against no body gives a total inverse mass
// of zero, which an impulse could not be divided by.
TEST(ResolveContactTest, NothingIsResolved)
{
    struct Case
    {
        const char* why;
        bool asleep;
        float dt;
        float massA;
    };
    const Case cases[] = {
        {"no time passed", false, 0.0f, 1.0f},
        {"body A sleeps", true, 0.1f, 1.0f},
        {"nothing can move", false, 0.1f, 0.0f},
    };
    for (const Case& c : cases)
    {
        RigidBody a = Read("<Mass value=\"" + Num(c.massA) + "\"/>");
        a.awake = !c.asleep;
        a.linearVelocity = D3DXVECTOR3(1.0f, -3.0f, 0.0f);
        const D3DXVECTOR3 before = a.linearVelocity;
        const Centre shape({0.0f, 0.0f, 0.0f});
        ResolveOnce({0.0f, 0.0f, 0.0f}, &shape, &shape, &a, nullptr, {0.0f, 1.0f, 0.0f}, 0.5f, c.dt);
        EXPECT_EQ(a.linearVelocity, before) << c.why;
    }
}

// The two sides are not treated alike. A floating A cancels the vertical part for both bodies,
// while a floating B loses just its own share and A is still pushed.
TEST(ResolveContactTest, BodyIgnoringGravityGetsNoVerticalImpulseOnEitherSide)
{
    const Centre shapeA({0.0f, 1.0f, 0.0f}), shapeB({0.0f, 0.0f, 0.0f});
    const D3DXVECTOR3 point(0.0f, 0.5f, 0.0f), up(0.0f, 1.0f, 0.0f);

    // As A: neither A nor B gets the vertical part.
    RigidBody floating = Read("<Mass value=\"1\"/><AffectedByGravityFlag flag=\"0\"/>");
    RigidBody below = Read("<Mass value=\"1\"/>");
    floating.linearVelocity = D3DXVECTOR3(3.0f, -5.0f, 0.0f);
    ResolveOnce(point, &shapeA, &shapeB, &floating, &below, up, 0.2f, 0.1f);
    EXPECT_EQ(floating.linearVelocity.y, -5.0f);
    EXPECT_EQ(below.linearVelocity.y, 0.0f);
    EXPECT_NE(floating.linearVelocity.x, 3.0f); // friction still acts

    // As B: it keeps its vertical speed while A is pushed up.
    RigidBody falling = Read("<Mass value=\"1\"/>");
    RigidBody floor = Read("<Mass value=\"1\"/><AffectedByGravityFlag flag=\"0\"/>");
    falling.linearVelocity = D3DXVECTOR3(0.0f, -5.0f, 0.0f);
    ResolveOnce(point, &shapeA, &shapeB, &falling, &floor, up, 0.2f, 0.1f);
    EXPECT_GT(falling.linearVelocity.y, -5.0f);
    EXPECT_EQ(floor.linearVelocity.y, 0.0f);
}

TEST(ResolveContactTest, CharacterControllerNeverSpins)
{
    // An off-centre contact with sliding spins an ordinary body but not a character.
    for (const bool character : {false, true})
    {
        RigidBody a = Read(std::string("<Mass value=\"1\"/><CharacterController flag=\"") +
                           (character ? "1" : "0") + "\"/>");
        // Set by hand because no shape has supplied an inertia here. It is the same for both runs,
        // so the character flag is the sole difference between spinning and not.
        a.inverseInertia._11 = a.inverseInertia._22 = a.inverseInertia._33 = 6.0f;
        a.linearVelocity = D3DXVECTOR3(2.0f, -3.0f, 0.0f);
        const Centre shapeA({0.0f, 0.0f, 0.0f}), shapeB({0.0f, -1.0f, 0.0f});
        // The point lies 0.4 to the side of A's centre and 0.5 below it, so both the normal push
        // and the friction have a lever arm.
        ResolveOnce({0.4f, -0.5f, 0.0f}, &shapeA, &shapeB, &a, nullptr, {0.0f, 1.0f, 0.0f}, 0.05f, 0.1f);
        if (character)
            EXPECT_EQ(a.angularVelocity, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
        else
            EXPECT_NE(a.angularVelocity.z, 0.0f);
    }
}

// Uses a real object with a body and a box, because the scale comes from the box's half extents.
// The full impulse would be 5 for mass 1; the scale is 0.14 * 1.5 = 0.21, so x goes from -5 to
// -3.95 and the character is still moving into the wall. The fall speed of -1 is untouched, which
// is what keeps it from sticking.
TEST(ResolveContactTest, CharacterWalkingIntoAWallIsPushedBackGentlyAndDoesNotStick)
{
    // Unit box: P is scaled by 0.14 * (0.5 + 0.5 + 0.5); no friction against the wall.
    GameObject player("Player");
    RigidBody* body = new RigidBody();
    player.AddComponent(body);
    OBB* box = new OBB();
    player.AddComponent(box);
    box->halfExtents = D3DXVECTOR3(0.5f, 0.5f, 0.5f);
    // Nothing is deserialized here, so the inverse mass has to be set along with the mass.
    body->mass = 1.0f;
    body->inverseMass = 1.0f;
    body->characterController = true;
    body->linearVelocity = D3DXVECTOR3(-5.0f, -1.0f, 0.0f);
    const Centre wall({-1.0f, 0.0f, 0.0f});
    box->worldCentre = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    ResolveOnce({0.0f, 0.0f, 0.0f}, box, &wall, body, nullptr, {1.0f, 0.0f, 0.0f}, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(body->linearVelocity.x, -5.0f + 5.0f * 0.21f);
    EXPECT_FLOAT_EQ(body->linearVelocity.y, -1.0f);
}
