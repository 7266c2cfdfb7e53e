#include "platform/mesh/D3DXMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectVector(const D3DXVECTOR3& actual, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

void Bounds(const D3DXMesh& mesh, D3DXVECTOR3& min, D3DXVECTOR3& max)
{
    ASSERT_TRUE(D3DXComputeBoundingBox(&mesh.LockVertexBuffer()->position, mesh.GetNumVertices(),
                                       D3DXGetFVFVertexSize(mesh.GetFVF()), &min, &max));
}

// Front faces run clockwise seen from outside, so cross(p1 - p0, p2 - p0) points away from the centre.
void ExpectFacesWoundOutward(const D3DXMesh& mesh)
{
    const std::vector<MeshVertex>& vs = mesh.Vertices();
    const std::vector<DWORD>& is = mesh.Indices();
    for (DWORD f = 0; f < mesh.GetNumFaces(); ++f)
    {
        const D3DXVECTOR3 p0 = vs[is[f * 3]].position, p1 = vs[is[f * 3 + 1]].position,
                          p2 = vs[is[f * 3 + 2]].position;
        const D3DXVECTOR3 e1 = p1 - p0, e2 = p2 - p0;
        D3DXVECTOR3 normal;
        D3DXVec3Cross(&normal, &e1, &e2);
        const D3DXVECTOR3 centroid = (p0 + p1 + p2) / 3.0f;
        EXPECT_GT(D3DXVec3Dot(&normal, &centroid), 0.0f) << "face " << f;
    }
}
} // namespace

TEST(D3DXMeshTest, BoxSpansHalfItsSizeAroundTheOriginWithOutwardNormals)
{
    std::unique_ptr<D3DXMesh> box;
    ASSERT_TRUE(D3DXCreateBox(2.0f, 4.0f, 6.0f, &box));
    EXPECT_EQ(box->GetNumVertices(), 24u);
    EXPECT_EQ(box->GetNumFaces(), 12u);
    EXPECT_EQ(box->GetNumSubsets(), 1u);
    ExpectFacesWoundOutward(*box);
    D3DXVECTOR3 min, max;
    Bounds(*box, min, max);
    ExpectVector(min, -1, -2, -3);
    ExpectVector(max, 1, 2, 3);
    for (const MeshVertex& vertex : box->Vertices())
    {
        // Each corner lies on the side its normal points out of.
        const float along = D3DXVec3Dot(&vertex.position, &vertex.normal);
        const float reach =
            std::fabs(vertex.normal.x) * 1 + std::fabs(vertex.normal.y) * 2 + std::fabs(vertex.normal.z) * 3;
        EXPECT_NEAR(along, reach, 1e-5f);
    }
}

TEST(D3DXMeshTest, SphereVerticesLieOnItsRadius)
{
    std::unique_ptr<D3DXMesh> sphere;
    ASSERT_TRUE(D3DXCreateSphere(1.5f, 10, 10, &sphere));
    EXPECT_EQ(sphere->GetNumVertices(), 2u + 9u * 10u);
    EXPECT_EQ(sphere->GetNumFaces(), 2u * 10u * 9u);
    ExpectFacesWoundOutward(*sphere);
    for (const MeshVertex& vertex : sphere->Vertices())
        EXPECT_NEAR(D3DXVec3Length(&vertex.position), 1.5f, 1e-5f);
    D3DXVECTOR3 centre;
    float radius = 0;
    ASSERT_TRUE(D3DXComputeBoundingSphere(&sphere->LockVertexBuffer()->position, sphere->GetNumVertices(),
                                          sizeof(MeshVertex), &centre, &radius));
    ExpectVector(centre, 0, 0, 0, 1e-4f);
    EXPECT_NEAR(radius, 1.5f, 1e-4f);
    EXPECT_FALSE(D3DXCreateSphere(1.0f, 1, 10, &sphere));
}

TEST(D3DXMeshTest, BoundingSphereIsCentredOnTheAverageOfThePoints)
{
    const D3DXVECTOR3 points[4] = {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    D3DXVECTOR3 centre;
    float radius = 0;
    ASSERT_TRUE(D3DXComputeBoundingSphere(points, 4, sizeof(D3DXVECTOR3), &centre, &radius));
    ExpectVector(centre, 1, 0, 0);
    EXPECT_FLOAT_EQ(radius, 3.0f);
    EXPECT_FALSE(D3DXComputeBoundingSphere(points, 0, sizeof(D3DXVECTOR3), &centre, &radius));
    D3DXVECTOR3 min, max;
    EXPECT_FALSE(D3DXComputeBoundingBox(points, 0, sizeof(D3DXVECTOR3), &min, &max));
}

TEST(D3DXMeshTest, IntersectFindsTheNearestFaceAlongTheRay)
{
    std::unique_ptr<D3DXMesh> box;
    ASSERT_TRUE(D3DXCreateBox(2.0f, 2.0f, 2.0f, &box));
    struct Case
    {
        const char* why;
        D3DXVECTOR3 origin, direction;
        bool hit;
        float dist;
        DWORD hits;
    };
    const Case cases[] = {
        {"from the front, through both sides", {0.2f, 0.3f, -5}, {0, 0, 1}, true, 4.0f, 2},
        {"distance is in lengths of the direction", {0.2f, 0.3f, -5}, {0, 0, 2}, true, 2.0f, 2},
        {"from inside, the far wall only", {0.1f, 0, 0.3f}, {0, 1, 0}, true, 1.0f, 1},
        {"pointing away", {0, 0, -5}, {0, 0, -1}, false, 0, 0},
        {"passing beside", {3, 0, -5}, {0, 0, 1}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        BOOL hit = TRUE;
        DWORD face = 99, count = 99;
        float u = -1, v = -1, dist = -1;
        std::vector<D3DXINTERSECTINFO> all;
        ASSERT_TRUE(
            D3DXIntersect(box.get(), &c.origin, &c.direction, &hit, &face, &u, &v, &dist, &all, &count))
            << c.why;
        EXPECT_EQ(hit != FALSE, c.hit) << c.why;
        EXPECT_EQ(count, c.hits) << c.why;
        EXPECT_EQ(all.size(), c.hits) << c.why;
        if (!c.hit) continue;
        EXPECT_NEAR(dist, c.dist, 1e-5f) << c.why;
        // The reported face really holds the hit point.
        const std::vector<MeshVertex>& vs = box->Vertices();
        const std::vector<DWORD>& is = box->Indices();
        const D3DXVECTOR3 p0 = vs[is[face * 3]].position, p1 = vs[is[face * 3 + 1]].position,
                          p2 = vs[is[face * 3 + 2]].position;
        const D3DXVECTOR3 fromFace = p0 + (p1 - p0) * u + (p2 - p0) * v;
        const D3DXVECTOR3 fromRay = c.origin + c.direction * dist;
        ExpectVector(fromFace, fromRay.x, fromRay.y, fromRay.z, 1e-4f);
    }
}

TEST(D3DXMeshTest, AdjacencyLinksFacesSharingAnEdge)
{
    // Two triangles sharing the edge 0-2; every other edge is open.
    D3DXMesh mesh({MeshVertex{}, MeshVertex{}, MeshVertex{}, MeshVertex{}}, {0, 1, 2, 0, 2, 3}, {{0, 2}});
    const std::vector<DWORD> adjacency = mesh.GenerateAdjacency();
    const DWORD none = 0xFFFFFFFFu;
    EXPECT_EQ(adjacency, (std::vector<DWORD>{none, none, 1, 0, none, none}));
}

TEST(D3DXMeshTest, VertexSizeFollowsTheFormatBits)
{
    EXPECT_EQ(D3DXGetFVFVertexSize(D3DFVF_MESH), sizeof(MeshVertex));
    EXPECT_EQ(D3DXGetFVFVertexSize(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1), 24u);
}
