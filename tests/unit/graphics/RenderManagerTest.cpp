#include "graphics/RenderManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/RenderCamera.h"
#include "graphics/RenderLight.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Names in the order they were drawn. It is global because Draw takes no arguments through which a
// test could pass a list.
std::vector<std::string> drawn;

// Records its draws; the bounds are a sphere of radius 1 around the owner.
class RecordingRenderable : public Renderable
{
  public:
    void Draw() override
    {
        // A name is recorded just for an alpha above 0, so an object that the manager sorts and
        // counts can still be missing from drawn.
        if (renderAlpha > 0.0f) drawn.push_back(owner->name);
    }
};

// Has nothing to load or draw; the radius of 1 is all the culling tests need from it.
class SphereMesh : public Mesh
{
  public:
    SphereMesh() : Mesh(MESH_PRIMITIVE) { boundingRadius = 1.0f; }
    bool Load(const std::string&, const std::string&) override { return true; }
    void Draw() override {}
};

// A game object with one renderable, already in the manager's world list. The list does not keep
// it alive, so an Object that dies in mid-test has to be taken out with RemoveRenderable first.
struct Object
{
    std::unique_ptr<GameObject> object;
    RecordingRenderable* renderable;
    Object(const std::string& name, float alpha, D3DXVECTOR3 at = {0.0f, 0.0f, 10.0f})
        : object(std::make_unique<GameObject>(name)), renderable(new RecordingRenderable())
    {
        object->AddComponent(renderable);
        renderable->mesh = std::make_unique<SphereMesh>();
        renderable->renderAlpha = alpha;
        // Set before AddRenderable, which chooses the list by the layer's name.
        renderable->drawLayer = "World";
        object->transform->position = at;
        // Culling works from the built matrices, so they have to be built again after any change
        // to position or scale.
        object->transform->BuildMatrices();
        RenderManager::Instance()->AddRenderable(renderable);
    }
};

// Looks down +z from the origin with a 90 degree view.
struct Camera : RenderCamera
{
    Camera()
    {
        const D3DXVECTOR3 eye(0, 0, 0), at(0, 0, 1), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        // 90 degrees at aspect 1 makes the view reach as far sideways and up as it is deep: at z =
        // 10 it ends at x = 10 and y = 10. The near plane is at 1, the far plane at 100.
        D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 2, 1.0f, 1.0f, 100.0f);
        // The frustum is derived from view and projection, so it is updated after both are set.
        UpdateFrustum();
    }
};

class RenderManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        drawn.clear();
        RenderManager::Instance()->ClearLists();
    }
    void TearDown() override { RenderManager::Instance()->ClearLists(); }
    Camera camera;
};
} // namespace

TEST_F(RenderManagerTest, DrawLitPutsOpaqueFirstKeepsTiesInOrderAndSkipsInvisibleAlphas)
{
    std::vector<std::unique_ptr<Object>> objects;
    // The equal alphas are mixed in among the others so that a sort which does not keep ties in
    // order would show up.
    const std::pair<const char*, float> table[] = {{"half", 0.5f},   {"solidA", 1.0f}, {"gone", 0.0f},
                                                   {"solidB", 1.0f}, {"faint", 0.25f}, {"below", -0.1f},
                                                   {"halfB", 0.5f},  {"solidC", 1.0f}};
    for (const auto& [name, alpha] : table)
        objects.push_back(std::make_unique<Object>(name, alpha));
    // The counter is global and may hold draws from earlier tests.
    graphicsManager.objectsDrawn = 0;
    RenderManager::Instance()->DrawLit(nullptr, &camera, 0);

    const std::vector<std::string> expected = {"solidA", "solidB", "solidC", "half", "halfB", "faint"};
    EXPECT_EQ(drawn, expected);
    // Alpha 0 and below still take their place in the sorted list (last), and count as drawn.
    std::vector<std::string> order;
    for (Renderable* r : RenderManager::Instance()->worldList)
        order.push_back(r->owner->name);
    EXPECT_EQ(order, (std::vector<std::string>{"solidA", "solidB", "solidC", "half", "halfB", "faint", "gone",
                                               "below"}));
    EXPECT_EQ(graphicsManager.objectsDrawn, 8u);

    // Sorting again changes nothing.
    drawn.clear();
    RenderManager::Instance()->DrawLit(nullptr, &camera, 0);
    EXPECT_EQ(drawn, expected);
}

TEST_F(RenderManagerTest, DrawLitMarksObjectsOutOfSightCulledAndSkipsInactiveOnes)
{
    Object inside("inside", 1.0f, {0, 0, 10});
    Object behind("behind", 1.0f, {0, 0, -10});
    Object asleep("asleep", 1.0f, {0, 0, 20});
    // It stands in full view at z = 20, so its inactive flag is the one thing that keeps it from
    // being drawn.
    asleep.renderable->active = false;
    RenderManager::Instance()->DrawLit(nullptr, &camera, 0);
    EXPECT_EQ(drawn, std::vector<std::string>{"inside"});
    EXPECT_FALSE(inside.renderable->culled);
    EXPECT_TRUE(behind.renderable->culled);
}

TEST_F(RenderManagerTest, IsVisibleWithAndWithoutALightCullRange)
{
    RenderManager* manager = RenderManager::Instance();
    RenderLight light;
    struct Case
    {
        const char* what;
        D3DXVECTOR3 at;
        float scale;
        float cullRange;
        D3DXVECTOR3 cullCentre;
        bool visible;
    };
    // The side plane is x = z. At (10.5, 0, 10) the centre lies 0.5 / sqrt(2) = 0.35 outside, less
    // than the radius of 1; at (14, 0, 10) it is 2.83, which needs the scale of 4. Against a light
    // the radii add up: range 5 reaches a centre 6 away, touching included. In the last case 2.5
    // is within 1.6 + 1, but the light's own sphere lies 2.12 outside the view with a radius of
    // 1.6.
    const Case cases[] = {
        {"in front, no cull range", {0, 0, 10}, 1, 0, {}, true},
        {"behind the camera", {0, 0, -10}, 1, 0, {}, false},
        {"off to the side, but its sphere pokes into view", {10.5f, 0, 10}, 1, 0, {}, true},
        {"off to the side, grown by its scale into view", {14, 0, 10}, 4, 0, {}, true},
        {"off to the side, too far", {14, 0, 10}, 1, 0, {}, false},
        {"in view and inside the light's sphere", {0, 0, 10}, 1, 5, {0, 0, 14}, true},
        {"in view but out of the light's reach", {0, 0, 10}, 1, 5, {0, 0, 40}, false},
        {"in view, touching the light's sphere", {0, 0, 10}, 1, 5, {0, 0, 16}, true},
        {"in the light's reach, but the light's sphere is out of view",
         {10.5f, 0, 10},
         1,
         1.6f,
         {13, 0, 10},
         false},
    };
    for (const Case& c : cases)
    {
        Object thing("thing", 1.0f, c.at);
        thing.object->transform->scale = D3DXVECTOR3(c.scale, c.scale, c.scale);
        thing.object->transform->BuildMatrices();
        light.cullRange = c.cullRange;
        light.cullCentre = c.cullCentre;
        EXPECT_EQ(manager->IsVisible(&camera, &light, thing.renderable, false), c.visible) << c.what;
        // The object dies at the end of this pass, and the list would keep a dangling pointer to
        // it.
        manager->RemoveRenderable(thing.renderable);
    }
    Object thing("thing", 1.0f, {0, 0, 10});
    EXPECT_TRUE(manager->IsVisible(&camera, nullptr, thing.renderable, false)); // no light: frustum only
    EXPECT_FALSE(manager->IsVisible(nullptr, &light, thing.renderable, false)); // no camera: nothing
}

// A wide, flat slab's sphere reaches far above and below it; the lit pass asks its box. A skinned
// mesh's box is its rest pose's, which its animations leave: it keeps the sphere.
TEST_F(RenderManagerTest, AStaticMeshOutOfViewByItsBoxIsCulledThoughItsSpherePokesIn)
{
    class SlabMesh : public Mesh
    {
      public:
        explicit SlabMesh(int type) : Mesh(type)
        {
            boxHalfExtents = D3DXVECTOR3(10.0f, 0.5f, 1.0f);
            // The sphere around the box has a radius of about 10.06, twenty times the slab's half
            // height of 0.5.
            boundingRadius = D3DXVec3Length(&boxHalfExtents);
        }
        bool Load(const std::string&, const std::string&) override { return true; }
        void Draw() override {}
    };
    struct Case
    {
        const char* what;
        int type;
        float y;
        bool visible;
    };
    // The lower plane is y = -z. At y = -12.5 the centre is 1.77 outside, well within the sphere,
    // but the box's highest far edge, y = -12 at z = 11, is still below the view. At -10.5 that
    // edge rises to -10 and is seen. At -30 the centre is 14.1 outside, beyond the sphere as well.
    const Case cases[] = {
        {"static, just below the view", MESH_STATIC, -12.5f, false},
        {"skinned, just below the view", MESH_SKINNED, -12.5f, true},
        {"static, its top edge in view", MESH_STATIC, -10.5f, true},
        {"static, well below the view", MESH_STATIC, -30.0f, false},
    };
    for (const Case& c : cases)
    {
        Object slab("slab", 1.0f, {0.0f, c.y, 10.0f});
        // Takes the place of the sphere mesh that Object made.
        slab.renderable->mesh = std::make_unique<SlabMesh>(c.type);
        EXPECT_EQ(RenderManager::Instance()->IsVisible(&camera, nullptr, slab.renderable, false), c.visible)
            << c.what;
        RenderManager::Instance()->RemoveRenderable(slab.renderable);
    }
}

// A sun's shadow map takes the casters whose shadows can fall in view: one just outside the view
// on the light's side still darkens what is in it; one down-light of the view, behind the camera
// or outside the light's own frustum does not.
TEST_F(RenderManagerTest, ASunsCastersAreThoseWhoseShadowsPassThroughTheView)
{
    RenderManager* manager = RenderManager::Instance();
    RenderLight sun;
    sun.castShadow = 1; // a directional light
    sun.direction = D3DXVECTOR3(1, 0, 0);
    const D3DXVECTOR3 eye(-60, 0, 20), at(0, 0, 20), up(0, 1, 0);
    D3DXMatrixLookAtLH(&sun.lightView, &eye, &at, &up);
    // Seen from x = -60 along +x, this box covers y from -50 to 50, z from -30 to 70 and x up to
    // 90.
    D3DXMatrixOrthoLH(&sun.lightProjection, 100.0f, 100.0f, 0.01f, 150.0f);
    ASSERT_EQ(sun.Kind(), 0);
    struct Case
    {
        const char* what;
        D3DXVECTOR3 at;
        bool seen, casts;
    };
    // At z = 20 the view spans x from -20 to 20. A shadow cast from x = -40 runs along +x into it,
    // one from x = 40 runs away from it, and one at z = -10 stays behind the camera. The last
    // caster, at y = 60, is above the light's upper edge of 50 by more than its radius.
    const Case cases[] = {
        {"in view", {0, 0, 20}, true, true},
        {"outside the view on the light's side", {-40, 0, 20}, false, true},
        {"outside the view down-light", {40, 0, 20}, false, false},
        {"behind the camera on the light's side", {-40, 0, -10}, false, false},
        {"on the light's side, above its frustum", {-40, 60, 20}, false, false},
    };
    for (const Case& c : cases)
    {
        Object thing("thing", 1.0f, c.at);
        // The last argument chooses the question: false asks whether the object itself is in view,
        // true whether it belongs in the light's shadow map.
        EXPECT_EQ(manager->IsVisible(&camera, &sun, thing.renderable, false), c.seen) << c.what;
        EXPECT_EQ(manager->IsVisible(&camera, &sun, thing.renderable, true), c.casts) << c.what;
        manager->RemoveRenderable(thing.renderable);
    }
}
