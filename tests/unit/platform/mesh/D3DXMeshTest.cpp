/*
 * Checks the mesh class and the D3DX-style helpers around it: box and sphere building, bounds, ray
 * hits, adjacency, the test for a closed solid and the coarse index lists. Shapes come from the
 * create functions or are put together by hand from vertices, indices and subsets, and the results
 * are compared with geometry worked out in the test. Winding matters throughout: a clockwise front
 * face gives a cross product pointing outward, and the sphere, box, solid and coarse-face tests
 * lean on that. The helpers in the unnamed namespaces measure meshes or build variants of them.
 */
#include "platform/mesh/D3DXMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace
{
void ExpectVector(const D3DXVECTOR3& actual, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// ASSERT_TRUE returns from the function it stands in, which is why this returns void and hands its
// results back through references. The stride comes from the vertex format, so the scan steps over
// normals and texture coordinates from one position to the next.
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
        // The centroid serves as the outward direction, which is right only for a shape that
        // surrounds the origin, as the box and the sphere here do. A mesh moved off the origin
        // could fail with correct winding.
        EXPECT_GT(D3DXVec3Dot(&normal, &centroid), 0.0f) << "face " << f;
    }
}
} // namespace

TEST(D3DXMeshTest, BoxSpansHalfItsSizeAroundTheOriginWithOutwardNormals)
{
    std::unique_ptr<D3DXMesh> box;
    ASSERT_TRUE(D3DXCreateBox(2.0f, 4.0f, 6.0f, &box));
    // Each of the 6 sides has 4 corners of its own, since a shared corner could not carry three
    // different normals; two triangles a side make 12 faces.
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
        // The half size of the box along the normal: a normal of (0, 1, 0) gives 2, and every
        // corner of that side must have y = 2.
        const float reach =
            std::fabs(vertex.normal.x) * 1 + std::fabs(vertex.normal.y) * 2 + std::fabs(vertex.normal.z) * 3;
        EXPECT_NEAR(along, reach, 1e-5f);
    }
}

TEST(D3DXMeshTest, SphereVerticesLieOnItsRadius)
{
    std::unique_ptr<D3DXMesh> sphere;
    ASSERT_TRUE(D3DXCreateSphere(1.5f, 10, 10, &sphere));
    // Two poles plus 9 rings of 10 vertices. The faces are 10 at each pole and 8 bands of 10 quads
    // between the rings: 20 + 160 = 180.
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
    // A single slice cannot enclose a volume, so the call must report failure.
    EXPECT_FALSE(D3DXCreateSphere(1.0f, 1, 10, &sphere));
}

TEST(D3DXMeshTest, BoundingSphereIsCentredOnTheAverageOfThePoints)
{
    // The repeated points pull the average to 4 / 4 = 1, and the farthest point, x = 4, is then 3
    // away. The tightest sphere would have its centre at 2 and radius 2, so these numbers tell the
    // two methods apart.
    const D3DXVECTOR3 points[4] = {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    D3DXVECTOR3 centre;
    float radius = 0;
    ASSERT_TRUE(D3DXComputeBoundingSphere(points, 4, sizeof(D3DXVECTOR3), &centre, &radius));
    ExpectVector(centre, 1, 0, 0);
    EXPECT_FLOAT_EQ(radius, 3.0f);
    // Without points there is neither an average nor an extreme, so both functions return false.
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
    // The near wall is at z = -1, so from z = -5 the distance is 4, or 2 when the direction is two
    // units long. From inside, the wall behind the origin must not count. The uneven offsets of
    // the hitting rays keep them off the diagonals of the sides, where both triangles could report
    // a hit.
    const Case cases[] = {
        {"from the front, through both sides", {0.2f, 0.3f, -5}, {0, 0, 1}, true, 4.0f, 2},
        {"distance is in lengths of the direction", {0.2f, 0.3f, -5}, {0, 0, 2}, true, 2.0f, 2},
        {"from inside, the far wall only", {0.1f, 0, 0.3f}, {0, 1, 0}, true, 1.0f, 1},
        {"pointing away", {0, 0, -5}, {0, 0, -1}, false, 0, 0},
        {"passing beside", {3, 0, -5}, {0, 0, 1}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The outputs start with values no case expects, so a result the function forgets to write
        // shows up; on a miss hit must be set to FALSE and count to 0.
        BOOL hit = TRUE;
        DWORD face = 99, count = 99;
        float u = -1, v = -1, dist = -1;
        std::vector<D3DXINTERSECTINFO> all;
        // The return value says that the test could be carried out, not that something was hit, so
        // it must be true for the missing rays as well.
        ASSERT_TRUE(
            D3DXIntersect(box.get(), &c.origin, &c.direction, &hit, &face, &u, &v, &dist, &all, &count))
            << c.why;
        EXPECT_EQ(hit != FALSE, c.hit) << c.why;
        EXPECT_EQ(count, c.hits) << c.why;
        EXPECT_EQ(all.size(), c.hits) << c.why;
        // After a miss there is no face to look up, and the starting value 99 would index far past
        // the box's 36 indices.
        if (!c.hit) continue;
        EXPECT_NEAR(dist, c.dist, 1e-5f) << c.why;
        // The reported face really holds the hit point.
        const std::vector<MeshVertex>& vs = box->Vertices();
        const std::vector<DWORD>& is = box->Indices();
        const D3DXVECTOR3 p0 = vs[is[face * 3]].position, p1 = vs[is[face * 3 + 1]].position,
                          p2 = vs[is[face * 3 + 2]].position;
        // u is the weight of the second corner and v that of the third, the first taking the rest.
        // Swapped weights or a wrong face would put this point somewhere else than the one on the
        // ray.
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
    // Three entries per face, one for each edge in corner order: 0-1, 1-2, 2-0. The shared edge is
    // the third of face 0 and the first of face 1, so entry 2 names face 1 and entry 3 names face
    // 0. All four vertices are equal, so the links have to come from the indices and not from
    // positions.
    EXPECT_EQ(adjacency, (std::vector<DWORD>{none, none, 1, 0, none, none}));
}

TEST(D3DXMeshTest, VertexSizeFollowsTheFormatBits)
{
    EXPECT_EQ(D3DXGetFVFVertexSize(D3DFVF_MESH), sizeof(MeshVertex));
    // Position 12 bytes, colour 4 and one pair of texture coordinates 8 make 24.
    EXPECT_EQ(D3DXGetFVFVertexSize(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1), 24u);
}

namespace
{
// Copies of the box in a row in one mesh, `apart` from centre to centre; `flipLast` turns the
// last copy's faces round, `leaveOut` drops that face of each copy.
std::unique_ptr<D3DXMesh> BoxesLike(const D3DXMesh& box, int copies, bool flipLast, DWORD leaveOut = ~0u,
                                    float apart = 3.0f)
{
    std::vector<MeshVertex> vertices;
    std::vector<DWORD> indices;
    for (int copy = 0; copy < copies; ++copy)
    {
        // Indices of the box count from its own vertex 0, so each copy's have to be shifted by the
        // vertices already stored.
        const DWORD first = static_cast<DWORD>(vertices.size());
        for (MeshVertex vertex : box.Vertices())
        {
            vertex.position.x += apart * static_cast<float>(copy);
            vertices.push_back(vertex);
        }
        for (DWORD f = 0; f < box.GetNumFaces(); ++f)
        {
            // The default ~0u matches no face number, so nothing is left out unless the caller
            // asks for it.
            if (f == leaveOut) continue;
            const DWORD* face = &box.Indices()[f * 3];
            const bool flip = flipLast && copy == copies - 1;
            // Swapping the last two corners reverses the winding and keeps the same triangle; the
            // vertex normals are left as they were.
            for (DWORD c : {face[0], flip ? face[2] : face[1], flip ? face[1] : face[2]})
                indices.push_back(first + c);
        }
    }
    // Counted before indices is moved into the mesh, after which its size could no longer be
    // relied on.
    const DWORD faces = static_cast<DWORD>(indices.size() / 3);
    return std::make_unique<D3DXMesh>(std::move(vertices), std::move(indices),
                                      std::vector<D3DXMesh::Subset>{{0, faces}});
}
} // namespace

// A pass may cull the back faces of a solid mesh only: anything open, flat or inside out would
// lose what shows.
TEST(D3DXMeshTest, SolidOnlyWhenEveryPieceIsClosedAndFacesOut)
{
    std::unique_ptr<D3DXMesh> box, sphere;
    ASSERT_TRUE(D3DXCreateBox(2.0f, 2.0f, 2.0f, &box));
    ASSERT_TRUE(D3DXCreateSphere(1.0f, 12, 8, &sphere));
    EXPECT_TRUE(box->Solid()) << "its corners are split per side and weld by position";
    EXPECT_TRUE(sphere->Solid());
    // Set 2.0 apart, the boxes meet in the plane x = 1. Welded by position, the edges there are
    // met by faces of both boxes, and that must not pass for an open or broken mesh.
    EXPECT_TRUE(BoxesLike(*box, 2, false, ~0u, 2.0f)->Solid()) << "two boxes touching";
    EXPECT_FALSE(BoxesLike(*box, 1, false, 0)->Solid()) << "a face missing: the inside shows";
    EXPECT_FALSE(BoxesLike(*box, 1, true)->Solid()) << "inside out";
    // The volumes add up to 8 + 8 - 8 = 8, still positive, so a sum over the whole mesh would miss
    // the flipped box; each connected piece has to be judged alone.
    EXPECT_FALSE(BoxesLike(*box, 3, true)->Solid()) << "one piece of three inside out";

    // A sheet drawn from both sides: every edge met once each way, but it holds no volume.
    std::vector<MeshVertex> sheet(4);
    sheet[1].position = {1, 0, 0};
    sheet[2].position = {0, 1, 0};
    sheet[3].position = {1, 1, 0};
    const D3DXMesh bothSides(sheet, {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1}, {{0, 4}});
    EXPECT_FALSE(bothSides.Solid());
    const D3DXMesh oneSide(sheet, {0, 1, 2, 2, 1, 3}, {{0, 2}});
    EXPECT_FALSE(oneSide.Solid());
    // A mesh without faces has no open edge either, yet it must not count as solid.
    EXPECT_FALSE(D3DXMesh().Solid());
}

namespace
{
// A flat square of n x n quads, `size` wide, in the xz plane.
D3DXMesh Grid(int n, float size)
{
    std::vector<MeshVertex> vertices;
    std::vector<DWORD> indices;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            vertices.push_back({{size * x / n, 0.0f, size * z / n}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f}});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            // A row holds n + 1 vertices, so c lies one row further in z than a, and d one further
            // than b. In the order a, c, b the first edge runs along z and the second along x, and
            // their cross product points up.
            const DWORD a = DWORD(z * (n + 1) + x), b = a + 1, c = a + DWORD(n + 1), d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    const DWORD faces = static_cast<DWORD>(indices.size() / 3);
    return D3DXMesh(std::move(vertices), std::move(indices), {{0, faces}});
}

// Takes three indices into the mesh's vertices and returns the y part of the face normal. The
// normal is not scaled to length one, so only the sign is of use: positive means the face looks
// up.
float TurnY(const D3DXMesh& mesh, const DWORD* face)
{
    const D3DXVECTOR3 e1 = mesh.Vertices()[face[1]].position - mesh.Vertices()[face[0]].position;
    const D3DXVECTOR3 e2 = mesh.Vertices()[face[2]].position - mesh.Vertices()[face[0]].position;
    D3DXVECTOR3 normal;
    D3DXVec3Cross(&normal, &e1, &e2);
    return normal.y;
}
} // namespace

TEST(D3DXMeshTest, CoarseFacesGatherVerticesInCellsAndKeepTheirTurn)
{
    const D3DXMesh grid = Grid(16, 4.0f); // quads a quarter wide
    struct Case
    {
        float cell;
        // The full grid has 16 * 16 * 2 = 512 faces. With cells of 0.5 its 17 vertices a side fall
        // into about 9 cells, which leaves about 8 * 8 * 2 = 128 faces; the range allows for where
        // the cells begin.
        size_t fewestFaces, mostFaces;
    } cases[] = {
        {0.1f, 512, 512}, // every vertex alone in its cell: every face stays
        {0.5f, 100, 200}, // two by two vertices a cell
        {8.0f, 0, 0},     // one cell for all: every face folds to a point
    };
    for (const Case& c : cases)
    {
        const std::vector<DWORD>& faces = grid.CoarseIndices(c.cell);
        ASSERT_EQ(faces.size() % 3, 0u);
        EXPECT_GE(faces.size() / 3, c.fewestFaces) << "cell " << c.cell;
        EXPECT_LE(faces.size() / 3, c.mostFaces) << "cell " << c.cell;
        std::set<std::vector<DWORD>> seen;
        for (size_t f = 0; f < faces.size(); f += 3)
        {
            // The coarse list indexes the mesh's own vertices, so it can be measured against grid
            // and needs no vertex buffer of its own.
            EXPECT_GT(TurnY(grid, &faces[f]), 0.0f) << "a face turned over at cell " << c.cell;
            std::vector<DWORD> corners(faces.begin() + f, faces.begin() + f + 3);
            // Sorted, the same three corners compare equal whatever corner they start from and
            // whichever way they turn, so a repeated triangle is caught in any form.
            std::sort(corners.begin(), corners.end());
            EXPECT_TRUE(seen.insert(corners).second) << "a face drawn twice at cell " << c.cell;
        }
    }
    // Compares addresses, not contents: the second call must hand back the very list the first one
    // built.
    EXPECT_EQ(&grid.CoarseIndices(0.5f), &grid.CoarseIndices(0.5f)) << "worked out once per size";
    EXPECT_GT(TurnY(grid, &grid.Indices()[0]), 0.0f) << "the grid faces up";
}

TEST(D3DXMeshTest, CoarseFacesKeepVerticesOfDifferentGroupsApart)
{
    // Two triangles sharing a corner position but not a vertex: a hand resting on a hip.
    std::vector<MeshVertex> vertices = {{{0.0f, 0.0f, 0.0f}, {}, {}},  {{0.0f, 0.0f, 5.0f}, {}, {}},
                                        {{5.0f, 0.0f, 0.0f}, {}, {}},  {{0.01f, 0.0f, 0.0f}, {}, {}},
                                        {{0.0f, 0.0f, -5.0f}, {}, {}}, {{-5.0f, 0.0f, 0.0f}, {}, {}},
                                        {{0.02f, 0.0f, 0.01f}, {}, {}}};
    // The last face joins the two pieces through a third, hair-thin one.
    const D3DXMesh mesh(std::move(vertices), {0, 1, 2, 3, 4, 5, 0, 3, 6}, {{0, 3}});
    // Copied before the first CoarseIndices call, so grouped does not start with a list already
    // worked out for the same cell size.
    const D3DXMesh grouped(mesh);
    EXPECT_EQ(mesh.CoarseIndices(1.0f).size(), 6u) << "one cell: the thin face folds";
    // One group per vertex. The thin face uses vertices 0, 3 and 6, which lie within 0.03 of each
    // other but in three groups, so its corners stay apart and all 3 faces remain, 9 indices
    // instead of 6.
    const std::vector<DWORD> groups = {0, 0, 0, 1, 1, 1, 2};
    EXPECT_EQ(grouped.CoarseIndices(1.0f, &groups).size(), 9u) << "three groups: nothing merges";
}
