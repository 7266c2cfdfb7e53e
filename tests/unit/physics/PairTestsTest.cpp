/*
 * Calls the pair tests directly on two shapes, with no manager or solver between, and checks hit
 * or miss, normal, depth and contact points against values worked out by hand. Shapes are placed
 * by the helpers, then Refresh must run before a test, because the geometry is taken from the last
 * update. The normal points from the second argument to the first, so swapping the arguments turns
 * it round. Collide looks only at x and y for two boxes, while OverlapsOBB and the ray tests also
 * use depth.
 */
#include "physics/PairTests.h"

#include "PhysicsScene.h"
#include "objects/GameObject.h"
#include "physics/AABB.h"
#include "physics/BoundingSphere.h"
#include "physics/OBB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace physics_test;

namespace
{
// Shapes of objects without meshes: unit boxes, spheres of radius 0.866 unless resized.
class PairTests : public PhysicsScene
{
  protected:
    OBB* BoxAt(float x, float y, float z = 0.0f)
    {
        return Add("Box", At(x, y, z) + Box())->colliders.Find<OBB>();
    }
    // Writes the radius over the one derived from the unit cube. It has to happen before Refresh
    // for the update to see it.
    BoundingSphere* BallAt(float x, float y, float radius)
    {
        BoundingSphere* ball = Add("Ball", At(x, y) + Ball())->colliders.Find<BoundingSphere>();
        ball->radius = radius;
        return ball;
    }
    // Transforms, then shapes, take this frame's positions.
    void Refresh() { GameObjectManager::Instance()->Update(); }
};

// Compares each axis on its own, and the label tells which of several vectors failed.
void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
} // namespace

// A's top is at 0.5 and B's bottom at 0.3, an overlap of 0.2. In x the overlap is 1, so y, the
// smaller, gives the normal and the depth.
TEST_F(PairTests, BoxesOverlappingInYGiveFourPointsOfTheFirstBoxOnATie)
{
    OBB* a = BoxAt(0.0f, 0.0f);
    OBB* b = BoxAt(0.0f, 0.8f);
    Refresh();
    ContactResult result;
    ASSERT_TRUE(Collide(result, a, b));
    EXPECT_NEAR(result.penetration, 0.2f, 1e-5f);
    ExpectNear(result.normal, {0.0f, -1.0f, 0.0f}, "normal from B (above) to A");
    // Both boxes offer their four face corners: A's top corners are kept.
    const std::vector<D3DXVECTOR3> expected = {
        {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}};
    ASSERT_EQ(result.count, 4);
    for (int i = 0; i < 4; ++i)
        ExpectNear(result.points[i], expected[i], "A's corner");
}

TEST_F(PairTests, TheBoxOfferingFewerCornersGivesThePoints)
{
    // A wide floor and a unit box turned 45 degrees whose lower edge dips 0.1 into it.
    OBB* floor = Add("Floor", AtScaled(0.0f, 0.0f, 10.0f, 1.0f, 1.0f) + Box())->colliders.Find<OBB>();
    // The half diagonal of a unit square is sqrt(0.5) = 0.707. The centre therefore sits at 1.107
    // and the lowest edge at 0.4, which is 0.1 under the floor's top at 0.5.
    OBB* diamond = BoxAt(0.0f, 0.5f + std::sqrt(0.5f) - 0.1f);
    diamond->transform->SetRotationZ(45.0f);
    Refresh();
    ContactResult result;
    ASSERT_TRUE(Collide(result, floor, diamond));
    EXPECT_NEAR(result.penetration, 0.1f, 1e-4f);
    ExpectNear(result.normal, {0.0f, -1.0f, 0.0f}, "normal");
    // The floor's face offers four corners and the diamond's lower edge two, so the diamond's are
    // used although it is the second argument.
    ASSERT_EQ(result.count, 2);
    ExpectNear(result.points[0], {0.0f, 0.4f, 0.5f}, "lower corner, front");
    ExpectNear(result.points[1], {0.0f, 0.4f, -0.5f}, "lower corner, back");
}

// The boxes are 5 apart in z, which is not tested. The overlap is 0.7 in x and 1 in y, so the push
// goes along x.
TEST_F(PairTests, BoxesApartOnlyInDepthStillCollide)
{
    OBB* a = BoxAt(0.0f, 0.0f, 0.0f);
    OBB* b = BoxAt(0.3f, 0.0f, 5.0f);
    Refresh();
    ContactResult result;
    EXPECT_TRUE(Collide(result, a, b));
    ExpectNear(result.normal, {-1.0f, 0.0f, 0.0f}, "pushes A left, away from B");
}

TEST_F(PairTests, SeparatedBoxesDoNotCollide)
{
    OBB* a = BoxAt(0.0f, 0.0f);
    // Leaves a gap of 0.05 between the faces. A miss must report no contact points.
    OBB* b = BoxAt(0.0f, 1.05f);
    Refresh();
    ContactResult result;
    EXPECT_FALSE(Collide(result, a, b));
    EXPECT_EQ(result.count, 0);
}

TEST_F(PairTests, SphereOnABoxInBothOrders)
{
    OBB* box = BoxAt(0.0f, 0.0f);
    BoundingSphere* ball = BallAt(0.0f, 0.9f, 0.5f);
    Refresh();
    ContactResult onBox;
    ASSERT_TRUE(Collide(onBox, ball, box));
    ExpectNear(onBox.normal, {0.0f, 1.0f, 0.0f}, "from the box up to the sphere");
    // The sphere's centre is 0.4 from the nearest box point and its radius is 0.5, which leaves a
    // depth of 0.1.
    EXPECT_NEAR(onBox.penetration, 0.1f, 1e-5f);
    ASSERT_EQ(onBox.count, 1);
    ExpectNear(onBox.points[0], {0.0f, 0.5f, 0.0f}, "nearest box point");

    ContactResult under;
    ASSERT_TRUE(Collide(under, box, ball));
    ExpectNear(under.normal, {0.0f, -1.0f, 0.0f}, "from the sphere down to the box");
}

TEST_F(PairTests, SphereCentreInsideABoxHasNoNormalAndFullPenetration)
{
    OBB* box = BoxAt(0.0f, 0.0f);
    BoundingSphere* ball = BallAt(0.1f, 0.2f, 0.3f);
    Refresh();
    ContactResult result;
    ASSERT_TRUE(Collide(result, ball, box));
    // The nearest box point is the centre itself, at distance 0. That gives no direction for a
    // normal, and the depth is the whole radius.
    EXPECT_EQ(result.normal, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(result.penetration, 0.3f);
}

TEST_F(PairTests, SpheresTouchingExactlyDoNotCollide)
{
    BoundingSphere* a = BallAt(1.0f, 0.0f, 0.5f);
    BoundingSphere* b = BallAt(0.0f, 0.0f, 0.5f);
    Refresh();
    ContactResult result;
    // The distance of 1 equals the sum of the radii, and the comparison is strict. At 0.8 the
    // depth becomes 0.2.
    EXPECT_FALSE(Collide(result, a, b));

    a->transform->position.x = 0.8f;
    Refresh();
    ASSERT_TRUE(Collide(result, a, b));
    ExpectNear(result.normal, {1.0f, 0.0f, 0.0f}, "from B to A");
    EXPECT_NEAR(result.penetration, 0.2f, 1e-5f);
    // 0.8 + 0.2 = 1 along x.
    ExpectNear(result.points[0], {1.0f, 0.0f, 0.0f}, "A's centre moved along the normal by the depth");
}

TEST_F(PairTests, AnAABBNeverTouches)
{
    // Both shapes sit at the origin, so the miss comes from the shape's type, whichever argument
    // it is.
    AABB* aabb = Add("Area", At(0.0f, 0.0f) + "<Component type=\"AABB\"/>")->colliders.Find<AABB>();
    OBB* box = BoxAt(0.0f, 0.0f);
    Refresh();
    ContactResult result;
    EXPECT_FALSE(Collide(result, aabb, box));
    EXPECT_FALSE(Collide(result, box, aabb));
}

TEST_F(PairTests, OverlapsOBBAllowsTwentyPercent)
{
    struct Case
    {
        float apart;
        bool overlaps;
    };
    // Unit boxes shrink to 0.8: centres closer than 0.8 overlap.
    for (const Case c : {Case{0.9f, false}, Case{0.81f, false}, Case{0.7f, true}, Case{0.0f, true}})
    {
        OBB* a = BoxAt(0.0f, 0.0f);
        OBB* b = BoxAt(c.apart, 0.0f, 0.3f);
        Refresh();
        EXPECT_EQ(OverlapsOBB(*a, *b), c.overlaps) << c.apart;
        EXPECT_EQ(OverlapsOBB(*b, *a), c.overlaps) << c.apart;
    }
}

TEST_F(PairTests, OverlapsOBBTestsDepthToo)
{
    OBB* a = BoxAt(0.0f, 0.0f, 0.0f);
    // At full size the boxes would overlap by 0.1 in depth; shrunk to 0.8 they are clear of each
    // other.
    OBB* b = BoxAt(0.0f, 0.0f, 0.9f);
    Refresh();
    EXPECT_FALSE(OverlapsOBB(*a, *b));
}

TEST_F(PairTests, RaysAgainstBoxesAndSpheres)
{
    OBB* box = BoxAt(0.0f, 0.0f);
    BoundingSphere* ball = BallAt(5.0f, 0.0f, 1.0f);
    Refresh();
    float distance = 0.0f;
    // The direction has length 2, yet the distance comes back in world units: from -10 to the near
    // face at -0.5 is 9.5, not 4.75.
    EXPECT_TRUE(RayHitOBB(*box, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 2.0f}, distance));
    EXPECT_FLOAT_EQ(distance, 9.5f);
    EXPECT_FALSE(RayHitOBB(*box, {2.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}, distance));
    EXPECT_FALSE(RayHitOBB(*box, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, -1.0f}, distance))
        << "box behind the ray";

    EXPECT_TRUE(RayHitSphere(*ball, {5.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}, distance));
    // From -10 to the near side of a sphere of radius 1 at depth 0 is 9. The next ray passes 1.5
    // from the centre and misses.
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_FALSE(RayHitSphere(*ball, {5.0f, 1.5f, -10.0f}, {0.0f, 0.0f, 1.0f}, distance));
    EXPECT_FALSE(RayHitSphere(*ball, {5.0f, 0.0f, -10.0f}, {0.0f, 0.0f, -1.0f}, distance)) << "sphere behind";
}
