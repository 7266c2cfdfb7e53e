/*
 * Loads static meshes from fixture files and checks their textures, shared geometry, bounds and
 * behaviour when nothing could be read. The tests compare what a mesh holds with what
 * TextureManager and MeshManager have cached, since meshes made from one file point at the same
 * cached geometry. Those caches are shared by the whole process, so the fixture empties them
 * before and after each test. The texture test needs a graphics device and is skipped without one.
 */
#include "MeshTestFolder.h"
#include "unit/platform/gfx/GfxTestContext.h"

#include "graphics/MeshManager.h"
#include "graphics/PrimitivesMesh.h"
#include "graphics/StaticMesh.h"
#include "graphics/TextureManager.h"
#include "objects/Transform.h"
#include "platform/gfx/Texture.h"

#include <gtest/gtest.h>

namespace
{
class StaticMeshTest : public testing::Test
{
  protected:
    // Fresh caches on both sides, whatever ran before (a level's test may leave its meshes).
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        TextureManager::Destroy();
        MeshManager::Destroy();
    }
    MeshTestFolder folder{"qw_static_mesh_test"};
};
} // namespace

TEST_F(StaticMeshTest, TwoTexturedMaterialsLeaveTheMeshWithTheLastTexture)
{
    std::unique_ptr<gfx::Device> device = gfxtest::MakeDevice(32, 32);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    const unsigned char red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    folder.WritePicture("Art Assets/Models/first.png", 4, 4, red);
    // The two pictures differ in size, so the width of 8 below shows which one the mesh kept.
    folder.WritePicture("Art Assets/Models/second.png", 8, 8, blue);

    StaticMesh mesh;
    EXPECT_TRUE(mesh.Load("Art Assets\\Models\\static_two_materials.x", ""));
    EXPECT_EQ(mesh.subsetCount, 2u);
    ASSERT_NE(mesh.texture, nullptr);
    EXPECT_EQ(mesh.texture, TextureManager::Instance()->Get("Art Assets\\Models\\second.png"));
    EXPECT_EQ(mesh.texture->Width(), 8u);
    // Both were loaded and are shared under their paths.
    EXPECT_NE(TextureManager::Instance()->Get("Art Assets\\Models\\first.png"), nullptr);
}

TEST_F(StaticMeshTest, MeshesOfOneFileShareTheCachedGeometry)
{
    StaticMesh a, b;
    a.Load("Art Assets\\Models\\static_box.x", "");
    b.Load("Art Assets\\Models\\static_box.x", "");
    ASSERT_NE(a.d3dxMesh, nullptr);
    // The same pointer, not just equal geometry: the second load uses the entry the first one
    // made.
    EXPECT_EQ(a.d3dxMesh, b.d3dxMesh);
    EXPECT_EQ(MeshManager::Instance()->staticMeshes.size(), 1u);
    EXPECT_EQ(a.subsetCount, 1u);
}

TEST_F(StaticMeshTest, UnreadableFileLeavesAnEmptyMeshThatDrawsNothing)
{
    StaticMesh mesh;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Load returns true even when the file could not be read, so a caller has to look at d3dxMesh
    // to know whether there is geometry.
    EXPECT_TRUE(mesh.Load("Art Assets\\Models\\static_nothing.x", ""));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GraphicsManager Error] Failed to Load Static Mesh\n");
    EXPECT_EQ(mesh.d3dxMesh, nullptr);
    EXPECT_EQ(mesh.texture, nullptr);
    mesh.Draw();
    Transform transform;
    mesh.ComputeBounds(&transform);
    EXPECT_EQ(mesh.boundingRadius, 0.0f);
    // A failed load leaves no entry behind in the cache.
    EXPECT_EQ(MeshManager::Instance()->staticMeshes.size(), 0u);
}

TEST_F(StaticMeshTest, BoundsOfAKnownBoxAndThePivotTheyGive)
{
    // static_box.x: a box from (-1, 0, -3) to (3, 2, 1) once its frame has placed it.
    StaticMesh mesh;
    mesh.Load("Art Assets\\Models\\static_box.x", "");
    Transform transform;
    mesh.ComputeBounds(&transform);
    // Worked from the corners: the centre is ((-1 + 3) / 2, (0 + 2) / 2, (-3 + 1) / 2) = (1, 1,
    // -1), and half of the sides 4, 2 and 4 gives (2, 1, 2).
    const struct
    {
        const char* what;
        D3DXVECTOR3 actual, expected;
    } rows[] = {
        {"box centre", mesh.boxCentre, {1, 1, -1}},
        {"half extents", mesh.boxHalfExtents, {2, 1, 2}},
        {"sphere centre (average of the corners)", mesh.boundingCentre, {1, 1, -1}},
        {"pivot", transform.pivot, {1, 1, -1}},
    };
    for (const auto& row : rows)
    {
        EXPECT_NEAR(row.actual.x, row.expected.x, 1e-5f) << row.what;
        EXPECT_NEAR(row.actual.y, row.expected.y, 1e-5f) << row.what;
        EXPECT_NEAR(row.actual.z, row.expected.z, 1e-5f) << row.what;
    }
    EXPECT_NEAR(mesh.boundingRadius, 3.0f, 1e-5f); // sqrt(2^2 + 1^2 + 2^2)
}

TEST_F(StaticMeshTest, PrimitiveSphereUsesTheSharedUnitSphere)
{
    PrimitivesMesh primitive;
    // Load makes no geometry and returns false; MakeSphere is what gives the primitive its mesh.
    EXPECT_FALSE(primitive.Load("D3DXSphere", ""));
    EXPECT_EQ(primitive.d3dxMesh, nullptr);
    primitive.Draw(); // no geometry, nothing drawn
    primitive.MakeSphere(1, 0, 0, 1);
    EXPECT_EQ(primitive.d3dxMesh, MeshManager::Instance()->sphere.get());
    EXPECT_EQ(primitive.subsetCount, 1u);
    EXPECT_FLOAT_EQ(primitive.colour.r, 1.0f);
    // A null transform is accepted: the bounds are still computed, with no pivot to write.
    primitive.ComputeBounds(nullptr);
    EXPECT_NEAR(primitive.boundingRadius, 1.0f, 1e-5f);
}
