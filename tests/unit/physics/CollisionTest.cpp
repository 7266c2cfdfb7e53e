/*
 * Checks what collision shapes hold and derive: size from a mesh or a unit cube, the inertia they
 * give their body, side queries over stored contacts, XML reading and writing, cloning and
 * removal. Many tests skip the simulation and either call Configure with hand-made mesh bounds or
 * write contacts straight into a shape. Refresh then updates the objects without a physics frame,
 * which is enough to rebuild the shapes' boxes and resting lists. Tests that look at registration
 * in the managers call Start first.
 */
#include "physics/Collision.h"

#include "PhysicsScene.h"
#include "graphics/PrimitivesMesh.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"
#include "physics/AABB.h"
#include "physics/BoundingSphere.h"
#include "physics/MergedAABB.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

using namespace physics_test;

namespace
{
// Refresh runs the object update alone, so contacts written by hand are not replaced by a narrow
// phase.
class Shapes : public PhysicsScene
{
  protected:
    void Refresh() { GameObjectManager::Instance()->Update(); }
};

// Sphere and box centres are separate, so a test can place the two shapes of one object far apart.
// Callers keep the result in a local and pass its address to Configure.
MeshBounds Bounds(float radius, const D3DXVECTOR3& boundingCentre, const D3DXVECTOR3& boxCentre,
                  const D3DXVECTOR3& half)
{
    MeshBounds bounds;
    bounds.boundingRadius = radius;
    bounds.boundingCentre = boundingCentre;
    bounds.boxCentre = boxCentre;
    bounds.boxHalfExtents = half;
    return bounds;
}
} // namespace

TEST_F(Shapes, SideQueriesCompareTheStoredNormalStrictly)
{
    // The positions only make the scene readable: the answers come from the contact list written
    // below, not from where the objects stand.
    Collision* self = Add("Self", At(0, 0) + Box())->colliders.Find<OBB>();
    Collision* ground = Add("Ground", At(0, -1) + Box())->colliders.Find<OBB>();
    Collision* ceiling = Add("Ceiling", At(0, 1) + Box())->colliders.Find<OBB>();
    Collision* leftWall = Add("LeftWall", At(-1, 0) + Box())->colliders.Find<OBB>();
    Collision* rightWall = Add("RightWall", At(1, 0) + Box())->colliders.Find<OBB>();
    Collision* slope = Add("Slope", At(-1, -1) + Box())->colliders.Find<OBB>();
    Collision* sensor = Add("Sensor", At(0, -1) + Box(true))->colliders.Find<OBB>();

    // Normals point from the other shape towards this one; the trigger and the exact diagonal
    // come first and must be passed over.
    self->contacts = {{sensor, {0.0f, 1.0f, 0.0f}},   {slope, {0.7071f, 0.7071f, 0.0f}},
                      {ground, {0.0f, 1.0f, 0.0f}},   {ceiling, {0.0f, -1.0f, 0.0f}},
                      {leftWall, {1.0f, 0.0f, 0.0f}}, {rightWall, {-1.0f, 0.0f, 0.0f}}};
    // The slope's normal has x and y both 0.7071, so it would qualify as below and as left if
    // equality were enough. It stands ahead of the ground and the left wall in the list, so a
    // looser comparison would return it here.
    EXPECT_EQ(self->FindContactBelow(), ground);
    EXPECT_EQ(self->FindContactAbove(), ceiling);
    EXPECT_EQ(self->FindContactLeft(), leftWall);
    EXPECT_EQ(self->FindContactRight(), rightWall);
    // With the ground excluded, the sensor and the slope are the only contacts left with an upward
    // normal. Null shows that both are refused.
    EXPECT_EQ(self->FindContactBelowExcept(ground), nullptr);
    EXPECT_EQ(self->FindContactLeftExcept(leftWall), nullptr);
    // Excluding a shape that is not on the asked side changes nothing.
    EXPECT_EQ(self->FindContactRightExcept(leftWall), rightWall);
    // Only a trigger asks who stands left or right of it.
    EXPECT_EQ(self->FindContactLeftOf(), nullptr);
    EXPECT_EQ(self->FindContactRightOf(), nullptr);

    // Seen from the sensor the same rule holds: a normal of +x points away from a shape on the
    // left, -x from one on the right.
    sensor->contacts = {{self, {0.0f, -1.0f, 0.0f}},
                        {leftWall, {1.0f, 0.0f, 0.0f}},
                        {rightWall, {-1.0f, 0.0f, 0.0f}},
                        {ceiling, {0.0f, -1.0f, 0.0f}}};
    EXPECT_EQ(sensor->FindContactLeftOf(), leftWall);
    EXPECT_EQ(sensor->FindContactRightOf(), rightWall);

    // Resting objects: the non-trigger contacts lying above, rebuilt by every update.
    Refresh();
    // Of the six contacts only the ceiling has a normal pointing down at this shape, meaning that
    // it lies above.
    ASSERT_EQ(self->restingObjects.size(), 1u);
    EXPECT_EQ(self->restingObjects[0].other, ceiling);
}

TEST_F(Shapes, ShapesTakeTheirSizeFromTheOwnersMeshOrAUnitCube)
{
    // A renderable whose mesh reports a box 4 x 2 x 1 centred at y = 1, read before the shapes.
    GameObject* crate = GameObjectManager::Instance()->CreateGameObject("Crate");
    Renderable* renderable = new Renderable();
    renderable->mesh = std::make_unique<PrimitivesMesh>();
    renderable->mesh->boxCentre = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    renderable->mesh->boxHalfExtents = D3DXVECTOR3(2.0f, 1.0f, 0.5f);
    renderable->mesh->boundingCentre = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    renderable->mesh->boundingRadius = 2.3f;
    crate->AddComponent(renderable);
    for (const char* type : {"OBB", "BoundingSphere"})
    {
        // The shape joins its object before Deserialize, since its size comes from the owner's
        // mesh. A null element stands for a shape without settings.
        Component* shape = ComponentFactory::Instance()->Create(type);
        crate->AddComponent(shape);
        shape->Deserialize(nullptr);
    }
    const OBB* box = crate->colliders.Find<OBB>();
    EXPECT_EQ(box->halfExtents, D3DXVECTOR3(2.0f, 1.0f, 0.5f));
    EXPECT_EQ(box->localOffset, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(crate->colliders.Find<BoundingSphere>()->radius, 2.3f);

    // A primitive has no geometry: like no mesh at all, a unit cube.
    GameObject* marker =
        Add("Marker", At(0, 0) + "<Component type=\"Renderable\"><Mesh name=\"D3DXCube\"/></Component>" +
                          Box() + Ball());
    EXPECT_EQ(marker->colliders.Find<OBB>()->halfExtents, D3DXVECTOR3(0.5f, 0.5f, 0.5f));
    // Half the diagonal of a unit cube: sqrt(3 * 0.5 * 0.5) = 0.866.
    EXPECT_NEAR(marker->colliders.Find<BoundingSphere>()->radius, 0.866f, 0.001f);
}

// The attributes do not map to the axes of the same name: y scales the z extent and z the y
// extent. Attributes left out count as 1, so each box grows from 0.5 to 1 along one axis only.
TEST_F(Shapes, OBBScaleSecondValueSizesDepthAndThirdHeight)
{
    OBB* deep = Add("Deep", At(0, 0) + "<Component type=\"OBB\"><OBBScale y=\"2\"/></Component>")
                    ->colliders.Find<OBB>();
    OBB* tall = Add("Tall", At(0, 0) + "<Component type=\"OBB\"><OBBScale z=\"2\"/></Component>")
                    ->colliders.Find<OBB>();
    EXPECT_EQ(deep->halfExtents, D3DXVECTOR3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(tall->halfExtents, D3DXVECTOR3(0.5f, 1.0f, 0.5f));
}

TEST_F(Shapes, ABoxGivesItsBodyTheBoxInertia)
{
    // 2 x 4 box of mass 12: Izz = 12 * (4 + 16) / 12 = 20.
    GameObject* crate = Add("Crate", AtScaled(0, 0, 2, 4, 1) + Body(12) + Box());
    // The matrix holds the inverse, 0.05 here. Its last diagonal element stays 1, as in any affine
    // 4 x 4 matrix.
    EXPECT_FLOAT_EQ(crate->rigidBody->inverseInertia._33, 1.0f / 20.0f);
    EXPECT_FLOAT_EQ(crate->rigidBody->inverseInertia._44, 1.0f);
}

// The order matters: 1 * 2 * 3 + 0.5 = 6.5, while growing before scaling would give 9. The 2 comes
// from the owner's stretched axis.
TEST_F(Shapes, SphereRadiusIsScaledThenGrown)
{
    BoundingSphere* ball = Add("Ball", AtScaled(0, 0, 1, 2, 1) + Body(5) +
                                           "<Component type=\"BoundingSphere\"><RadiusScale value=\"3\"/>"
                                           "<RadiusAdd value=\"0.5\"/></Component>")
                               ->colliders.Find<BoundingSphere>();
    const MeshBounds bounds = Bounds(1.0f, {0.0f, 0.25f, 0.0f}, {}, {});
    ball->Configure(&bounds, {}, {1.0f, 2.0f, 1.0f});
    EXPECT_FLOAT_EQ(ball->radius, 1.0f * 2.0f * 3.0f + 0.5f);
    // The pivot takes the bounding centre as it is, not multiplied by the owner's scale of 2.
    EXPECT_EQ(ball->transform->pivot, D3DXVECTOR3(0.0f, 0.25f, 0.0f));
    // Solid ball, I = 2/5 m r^2, damped like a ball.
    EXPECT_FLOAT_EQ(ball->rigidBody->inverseInertia._33, 1.0f / (0.4f * 5.0f * 6.5f * 6.5f));
    EXPECT_FLOAT_EQ(ball->rigidBody->angularDamping, 0.3f);
}

// A missing RadiusScale must act as 1; taken as 0 it would shrink the sphere to nothing.
TEST_F(Shapes, NoRadiusScaleLeavesTheRadiusUnscaled)
{
    BoundingSphere* ball = Add("Ball", At(0, 0) + Ball())->colliders.Find<BoundingSphere>();
    const MeshBounds bounds = Bounds(1.5f, {}, {}, {});
    ball->Configure(&bounds, {}, {1.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(ball->radius, 1.5f);
}

TEST_F(Shapes, MergedBoxSpansEveryShapeOfItsObject)
{
    // One object, its box centred at x = 100 and its sphere at x = -100 (radius 1 each).
    GameObject* both = Add("Both", At(0, 0) + Box() + Ball());
    // Radius and half extents are all 1, so the box covers x from 99 to 101 and the sphere from
    // -101 to -99. Their union runs from -101 to 101 in x and from -1 to 1 in y.
    const MeshBounds bounds = Bounds(1.0f, {-100.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    both->colliders.Find<OBB>()->Configure(&bounds, {}, {1.0f, 1.0f, 1.0f});
    both->colliders.Find<BoundingSphere>()->Configure(&bounds, {}, {1.0f, 1.0f, 1.0f});
    Start();
    Refresh(); // the shapes' boxes
    Refresh(); // the merged box reads them
    const MergedAABB* merged = both->GetComponent<MergedAABB>();
    ASSERT_NE(merged, nullptr);
    EXPECT_FLOAT_EQ(merged->min.x, -101.0f);
    EXPECT_FLOAT_EQ(merged->max.x, 101.0f);
    EXPECT_FLOAT_EQ(merged->min.y, -1.0f);
    EXPECT_FLOAT_EQ(merged->max.y, 1.0f);
}

// The second shape shares the box made for the first. Two boxes would put the same object into the
// sweep twice.
TEST_F(Shapes, OnlyTheFirstShapeMakesAMergedBox)
{
    GameObject* both = Add("Both", At(0, 0) + Box() + Ball());
    Start();
    EXPECT_EQ(SortSweep::PairManager::Instance()->mergedBoxes.size(), 1u);
    EXPECT_EQ(SortSweep::PairManager::Instance()->mergedBoxes[0]->owner, both);
}

TEST_F(Shapes, TriggersTakeTheTriggerColour)
{
    // The two shapes differ only in the trigger flag, so that flag accounts for the difference in
    // colour.
    Collision* sensor = Add("Sensor", At(0, 0) + Box(true))->colliders.Find<OBB>();
    Collision* solid = Add("Solid", At(0, 0) + Box())->colliders.Find<OBB>();
    Start();
    EXPECT_TRUE(sensor->isTrigger);
    EXPECT_EQ(sensor->debugColour, D3DXCOLOR(0.0f, 1.0f, 0.5f, 1.0f));
    EXPECT_EQ(solid->debugColour, D3DXCOLOR(1.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(Shapes, AFreedShapeLeavesEveryContactList)
{
    GameObject* ground = Add("Ground", At(0, -1) + Box());
    GameObject* crate = Add("Crate", At(0, 0) + Body(1) + Box());
    Start();
    Frames(3);
    Collision* groundBox = ground->colliders.Find<OBB>();
    ASSERT_EQ(groundBox->contacts.size(), 1u);
    // The resting list is rebuilt from the contacts by the object update, so it follows them one
    // frame later.
    Frame();
    ASSERT_EQ(groundBox->restingObjects.size(), 1u);

    // Contacts, resting lists and manifolds refer to shapes by pointer. Freeing the crate has to
    // clear those entries at once, without waiting for another frame, or the ground would keep a
    // dangling pointer.
    crate->FreeComponents();
    EXPECT_TRUE(groundBox->contacts.empty());
    EXPECT_TRUE(groundBox->restingObjects.empty());
    EXPECT_EQ(collisions.colliders.size(), 1u);
    // A manifold may stay in the list as long as it holds no contacts; an empty list passes too.
    for (const ContactManifold& manifold : collisions.manifolds)
        EXPECT_EQ(manifold.count, 0);
}

TEST_F(Shapes, ReadAndWrittenPropertiesMatch)
{
    GameObject* object =
        Add("Thing", At(0, 0) + "<Component type=\"OBB\"><IsTrigger value=\"true\"/>"
                                "<InGameCollidable flag=\"0\"/><OBBScale x=\"2\" y=\"1\" z=\"3\"/>"
                                "</Component>"
                                "<Component type=\"AABB\"><IsTrigger value=\"false\"/>"
                                "<MinAdjust x=\"-1\" y=\"0\" z=\"0\"/></Component>");
    const OBB* box = object->colliders.Find<OBB>();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(box->collidable);
    EXPECT_EQ(box->obbScale, D3DXVECTOR3(2.0f, 1.0f, 3.0f));
    const AABB* area = object->colliders.Find<AABB>();
    // MinAdjust is added to the corner of the unit cube: -0.5 + -1 = -1.5 in x, the other axes
    // unchanged.
    EXPECT_EQ(area->localMin, D3DXVECTOR3(-1.5f, -0.5f, -0.5f));

    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* parent = document.NewElement("GameObject");
    document.InsertEndChild(parent);
    for (Collision* shape : object->colliders)
    {
        // Serialize takes the pointer by reference and may change it, so each shape gets a fresh
        // copy that starts at the parent.
        tinyxml2::XMLElement* element = parent;
        shape->Serialize(element);
    }
    // Without a file the printer writes to memory, and compact mode leaves out whitespace, so the
    // text can be compared directly.
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    // The AABB is written first although the OBB was read first: the order is that of the object's
    // collider container, not of the input.
    EXPECT_STREQ(printer.CStr(),
                 "<GameObject><Component type=\"AABB\"><IsTrigger value=\"false\"/>"
                 "<MinAdjust x=\"-1\" y=\"0\" z=\"0\"/></Component>"
                 "<Component type=\"OBB\"><IsTrigger value=\"true\"/>"
                 "<InGameCollidable flag=\"0\"/><OBBScale x=\"2\" y=\"1\" z=\"3\"/></Component>"
                 "</GameObject>");
}

TEST_F(Shapes, ACloneIsRegisteredWithoutTheOriginalsContacts)
{
    GameObject* crate = Add("Crate", At(0, 0) + Body(2) + Box());
    GameObject* other = Add("Other", At(0, 0) + Box());
    Start();
    Collision* original = crate->colliders.Find<OBB>();
    // Gives the original a contact and an ignored collider, so that the checks below can tell a
    // reset from a plain copy.
    original->contacts.push_back({other->colliders.Find<OBB>(), {0.0f, 1.0f, 0.0f}});
    original->ignoreCollider = other->colliders.Find<OBB>();

    GameObject* copy = crate->Clone();
    const OBB* cloned = copy->colliders.Find<OBB>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->contacts.empty());
    EXPECT_EQ(cloned->ignoreCollider, nullptr);
    EXPECT_EQ(cloned->rigidBody, copy->rigidBody.Get());
    // The pointer has to lead to the copy's own transform. Pointing at the original's, the clone
    // would turn with the wrong object.
    EXPECT_EQ(cloned->up, &copy->transform->up);
    // Crate, other and the clone: cloning registers the new shape and its merged box without
    // another Start.
    EXPECT_EQ(collisions.colliders.size(), 3u);
    EXPECT_EQ(SortSweep::PairManager::Instance()->mergedBoxes.size(), 3u);
}
