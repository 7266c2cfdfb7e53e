/*
 * Holds indexed triangle meshes and the work done on them: drawing, thinning out faces, neighbour
 * and closedness tests, bounds, ray hits, and building boxes and spheres. Drawing goes through
 * Uploaded, which creates and fills the GPU buffers when first needed, while the geometric
 * functions read the vertex and index arrays directly. Coarse face lists and the result of Solid
 * are worked out on demand and kept. Three indices make a face, and a subset is a run of faces.
 */
#include "platform/mesh/D3DXMesh.h"

#include "platform/gfx/Device.h"
#include "platform/mesh/MeshGpuBuffers.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

D3DXMesh::D3DXMesh() = default;

D3DXMesh::D3DXMesh(std::vector<MeshVertex> vertices, std::vector<DWORD> indices, std::vector<Subset> subsets)
    : vertices(std::move(vertices)), indices(std::move(indices)), subsets(std::move(subsets))
{
}

D3DXMesh::~D3DXMesh() = default;

// Only geometry and subsets are copied. The GPU buffers stay with the other mesh, and this one
// makes its own when first drawn.
D3DXMesh::D3DXMesh(const D3DXMesh& other)
    : vertices(other.vertices), indices(other.indices), subsets(other.subsets)
{
}

bool D3DXMesh::Uploaded()
{
    if (!gpu) gpu = std::make_unique<MeshGpuBuffers>();
    if (verticesChanged)
    {
        if (!gpu->Upload(vertices, indices)) return false;
        // Cleared only after a successful upload, so a failed one is tried again at the next draw.
        verticesChanged = false;
    }
    return true;
}

bool D3DXMesh::DrawSubset(DWORD subset)
{
    if (subset >= subsets.size()) return false;
    // An empty subset counts as drawn, without causing an upload.
    if (subsets[subset].faceCount == 0) return true;
    if (!Uploaded()) return false;
    // Subsets count faces and the draw call counts indices: a start of 4 and a count of 2 become
    // index 12 and 6 indices.
    return gpu->Draw(subsets[subset].faceStart * 3, subsets[subset].faceCount * 3, GetNumVertices());
}

const std::vector<DWORD>& D3DXMesh::CoarseIndices(float cell, const std::vector<DWORD>* groups) const
{
    return coarse[CoarseSlot(cell, groups)].indices;
}

size_t D3DXMesh::CoarseSlot(float cell, const std::vector<DWORD>* groups) const
{
    // A list is built once per cell size, compared exactly, and its slot number stays valid
    // because this method only appends.
    for (size_t slot = 0; slot < coarse.size(); ++slot)
        if (coarse[slot].cell == cell) return slot;
    Coarse made;
    made.cell = cell;
    // Groups are used only when there is one for each vertex; otherwise all vertices count as one
    // group.
    const bool grouped = groups && groups->size() == vertices.size();
    // Each vertex goes to the first vertex seen in its cell (and group).
    struct CellHash
    {
        size_t operator()(const std::pair<std::uint64_t, DWORD>& k) const
        {
            return std::hash<std::uint64_t>()(k.first ^ (std::uint64_t(k.second) * 0x9E3779B97F4A7C15ull));
        }
    };
    // Maps each vertex to the existing vertex that replaces it. No vertex is moved or added, so
    // the coarse faces can use the same vertex buffer.
    std::vector<DWORD> standIn(vertices.size());
    std::unordered_map<std::pair<std::uint64_t, DWORD>, DWORD, CellHash> firstInCell;
    firstInCell.reserve(vertices.size());
    const float inverse = cell > 0.0f ? 1.0f / cell : 0.0f;
    // Rounding down keeps the cells on either side of zero apart: with cell 2, -0.5 falls in cell
    // -1 and 0.5 in cell 0. The mask leaves 21 bits per axis, so three axes fit one 64-bit key;
    // cells 2^21 apart on an axis share the same bits.
    auto bits = [inverse](float v)
    { return std::uint64_t(std::int64_t(std::floor(v * inverse)) & 0x1FFFFF); };
    for (DWORD i = 0; i < vertices.size(); ++i)
    {
        const D3DXVECTOR3& p = vertices[i].position;
        const std::pair<std::uint64_t, DWORD> key(bits(p.x) | (bits(p.y) << 21) | (bits(p.z) << 42),
                                                  grouped ? (*groups)[i] : 0);
        // emplace leaves an existing entry alone, so the result is always the first vertex of the
        // cell. A cell size of zero or less merges nothing.
        standIn[i] = cell > 0.0f ? firstInCell.emplace(key, i).first->second : i;
    }
    // A face kept twice (the same corners turning the same way) would be drawn twice for nothing.
    constexpr DWORD kIndexBits = 21;
    // Three indices fit one 64-bit key only below this count. Larger meshes skip the duplicate
    // test, since overlapping bits could drop a face that is needed.
    const bool packable = vertices.size() < (size_t(1) << kIndexBits);
    std::unordered_set<std::uint64_t> kept;
    kept.reserve(indices.size() / 3);
    for (size_t f = 0; f + 2 < indices.size(); f += 3)
    {
        DWORD a = standIn[indices[f]], b = standIn[indices[f + 1]], c = standIn[indices[f + 2]];
        // Two corners merged into one vertex leave a face without area.
        if (a == b || b == c || a == c) continue;
        // Start the corners at the smallest index, keeping their turn.
        while (a > b || a > c)
        {
            // Corners (7, 2, 5) become (2, 5, 7). The reversed face (2, 7, 5) stays different, so
            // both sides of a two-sided surface are kept. The corners are distinct by now, so the
            // loop ends after two turns at most.
            const DWORD t = a;
            a = b;
            b = c;
            c = t;
        }
        if (packable &&
            !kept.insert((std::uint64_t(a) << (2 * kIndexBits)) | (std::uint64_t(b) << kIndexBits) | c)
                 .second)
            continue;
        made.indices.insert(made.indices.end(), {a, b, c});
    }
    coarse.push_back(std::move(made));
    return coarse.size() - 1;
}

bool D3DXMesh::DrawCoarse(float cell, const D3DXMesh* shape, const std::vector<DWORD>* groups)
{
    // The faces may be chosen from another mesh's positions but are drawn with this mesh's
    // vertices. Equal vertex and face counts are required for that; otherwise the mesh uses its
    // own shape. The list is cached in whichever mesh supplied it.
    const D3DXMesh& from =
        shape && shape->GetNumVertices() == GetNumVertices() && shape->GetNumFaces() == GetNumFaces() ? *shape
                                                                                                      : *this;
    const size_t slot = from.CoarseSlot(cell, groups);
    const std::vector<DWORD>& faces = from.coarse[slot].indices;
    // When every face has collapsed there is nothing to draw, which counts as success.
    if (faces.empty()) return true;
    if (!Uploaded()) return false;
    return gpu->DrawOther(slot, faces, GetNumVertices());
}

void D3DXMesh::ReleaseDeviceBuffers()
{
    gpu.reset();
    // Without this, Uploaded would create new buffers and skip filling them.
    verticesChanged = true;
}

std::vector<DWORD> D3DXMesh::GenerateAdjacency() const
{
    const DWORD faces = GetNumFaces();
    // Entry f * 3 + e is the face across the edge from corner e to the next corner; 0xFFFFFFFF
    // means no neighbour. Edges match by vertex index, not position, so faces meeting at
    // duplicated vertices are not neighbours.
    std::vector<DWORD> adjacency(faces * 3, 0xFFFFFFFFu);
    // An edge is keyed by its two vertex indices, smaller first; the first face seen waits there.
    std::unordered_map<std::uint64_t, DWORD> open;
    open.reserve(faces * 3);
    for (DWORD f = 0; f < faces; ++f)
    {
        for (DWORD e = 0; e < 3; ++e)
        {
            const DWORD a = indices[f * 3 + e];
            const DWORD b = indices[f * 3 + (e + 1) % 3];
            // Neighbouring faces usually run along their edge in opposite directions; ordering the
            // indices gives both the same key.
            const std::uint64_t key = (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
            const auto found = open.find(key);
            if (found == open.end())
            {
                open.emplace(key, f * 3 + e);
                continue;
            }
            // The stored slot gives both the waiting face and the entry to fill. If face 0 left
            // slot 1 and face 2 meets it with its edge 0, slot 6 gets 0 and slot 1 gets 2.
            const DWORD other = found->second;
            adjacency[f * 3 + e] = other / 3;
            adjacency[other] = f;
            // The pair is complete, so a third face on this edge waits anew and is not linked to
            // the first two.
            open.erase(found);
        }
    }
    return adjacency;
}

namespace
{
// Every piece of the mesh (faces joined through shared positions) closed, each edge met as
// often in one direction as in the other, and wound round a positive volume: the files wind
// front faces clockwise, and a piece turned inside out would cull its outside.
bool EnclosesVolume(const std::vector<MeshVertex>& vertices, const std::vector<DWORD>& indices)
{
    if (indices.empty() || indices.size() % 3 != 0) return false;
    struct PositionHash
    {
        std::size_t operator()(const D3DXVECTOR3& p) const
        {
            const std::hash<float> h;
            return h(p.x) * 73856093u ^ h(p.y) * 19349663u ^ h(p.z) * 83492791u;
        }
    };
    struct PositionEqual
    {
        bool operator()(const D3DXVECTOR3& a, const D3DXVECTOR3& b) const
        {
            return a.x == b.x && a.y == b.y && a.z == b.z;
        }
    };
    // Vertices at exactly the same position get one number. Without this, a box whose sides have
    // their own vertices would look open along every side.
    std::unordered_map<D3DXVECTOR3, DWORD, PositionHash, PositionEqual> welds;
    std::vector<DWORD> weld(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        weld[i] = welds.emplace(vertices[i].position, static_cast<DWORD>(welds.size())).first->second;
    // Disjoint sets over the welded positions: each entry points towards the representative of its
    // piece, and root shortens the path as it follows it.
    std::vector<DWORD> piece(welds.size());
    for (DWORD i = 0; i < piece.size(); ++i)
        piece[i] = i;
    const auto root = [&piece](DWORD i)
    {
        while (piece[i] != i)
            i = piece[i] = piece[piece[i]];
        return i;
    };
    std::unordered_map<std::uint64_t, int> edges; // directed edge: +1 one way, -1 the other
    edges.reserve(indices.size());
    for (std::size_t f = 0; f < indices.size(); f += 3)
    {
        DWORD corner[3];
        for (int c = 0; c < 3; ++c)
        {
            // An index beyond the vertices makes the answer false before it is used for a lookup.
            if (indices[f + c] >= vertices.size()) return false;
            corner[c] = weld[indices[f + c]];
        }
        for (int c = 0; c < 3; ++c)
        {
            const DWORD a = corner[c], b = corner[(c + 1) % 3];
            if (a == b) continue;
            // An edge run from 3 to 8 adds 1 and from 8 to 3 subtracts 1, so a properly closed
            // edge ends at 0. A hole leaves 1 or -1, and a neighbour wound the wrong way leaves 2
            // or -2.
            edges[(std::uint64_t(std::min(a, b)) << 32) | std::max(a, b)] += a < b ? 1 : -1;
            piece[root(a)] = root(b);
        }
    }
    for (const auto& [edge, balance] : edges)
        if (balance != 0) return false;
    // Summed in a second pass, because the pieces are final only after every edge has been joined.
    // Keeping them apart stops a large piece from hiding a small one turned inside out.
    std::unordered_map<DWORD, double> volumes; // six times each piece's volume
    for (std::size_t f = 0; f < indices.size(); f += 3)
    {
        const D3DXVECTOR3& a = vertices[indices[f]].position;
        const D3DXVECTOR3& b = vertices[indices[f + 1]].position;
        const D3DXVECTOR3& c = vertices[indices[f + 2]].position;
        D3DXVECTOR3 across;
        D3DXVec3Cross(&across, &b, &c);
        // This triple product is six times the signed volume between the face and the origin. Over
        // a closed piece the parts outside cancel, so the sum does not depend on where the origin
        // lies.
        volumes[root(weld[indices[f]])] += static_cast<double>(D3DXVec3Dot(&a, &across));
    }
    for (const auto& [root, volume] : volumes)
        if (volume <= 0.0) return false;
    return true;
}
} // namespace

bool D3DXMesh::Solid() const
{
    // A negative value means not worked out yet; after that the stored 0 or 1 is returned.
    if (solid < 0) solid = EnclosesVolume(vertices, indices) ? 1 : 0;
    return solid == 1;
}

DWORD D3DXGetFVFVertexSize(DWORD fvf)
{
    // Position, normal and one UV pair add up to 12 + 12 + 8 = 32 bytes. Flags not tested here add
    // nothing.
    DWORD size = 0;
    if (fvf & D3DFVF_XYZ) size += 12;
    if (fvf & D3DFVF_NORMAL) size += 12;
    if (fvf & D3DFVF_DIFFUSE) size += 4;
    if (fvf & D3DFVF_TEX1) size += 8;
    return size;
}

namespace
{
const D3DXVECTOR3& PointAt(const D3DXVECTOR3* first, DWORD i, DWORD stride)
{
    // The stride is in bytes from one position to the next, so positions can be read from inside
    // larger vertex structures.
    return *reinterpret_cast<const D3DXVECTOR3*>(reinterpret_cast<const unsigned char*>(first) +
                                                 std::size_t(i) * stride);
}
} // namespace

bool D3DXComputeBoundingBox(const D3DXVECTOR3* first, DWORD count, DWORD stride, D3DXVECTOR3* min,
                            D3DXVECTOR3* max)
{
    // On failure the outputs are left untouched.
    if (!first || !min || !max || count == 0) return false;
    *min = *max = PointAt(first, 0, stride);
    for (DWORD i = 1; i < count; ++i)
    {
        const D3DXVECTOR3& p = PointAt(first, i, stride);
        D3DXVec3Minimize(min, min, &p);
        D3DXVec3Maximize(max, max, &p);
    }
    return true;
}

bool D3DXComputeBoundingSphere(const D3DXVECTOR3* first, DWORD count, DWORD stride, D3DXVECTOR3* centre,
                               float* radius)
{
    if (!first || !centre || !radius || count == 0) return false;
    // The centre is the average of the points, so the sphere holds them all but need not be the
    // smallest. Points at x = 0, 0, 0 and 4 give centre 1 and radius 3, where radius 2 around 2
    // would do.
    D3DXVECTOR3 sum(0.0f, 0.0f, 0.0f);
    for (DWORD i = 0; i < count; ++i)
        sum += PointAt(first, i, stride);
    *centre = sum / static_cast<float>(count);
    float largest = 0.0f;
    for (DWORD i = 0; i < count; ++i)
    {
        const D3DXVECTOR3 offset = PointAt(first, i, stride) - *centre;
        // Comparing squared lengths leaves a single square root for the end.
        largest = std::max(largest, D3DXVec3LengthSq(&offset));
    }
    *radius = std::sqrt(largest);
    return true;
}

namespace
{
// Möller-Trumbore, without back-face culling.
bool RayTriangle(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, const D3DXVECTOR3& p0,
                 const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, float& t, float& u, float& v)
{
    const D3DXVECTOR3 edge1 = p1 - p0;
    const D3DXVECTOR3 edge2 = p2 - p0;
    D3DXVECTOR3 pvec;
    D3DXVec3Cross(&pvec, &dir, &edge2);
    const float det = D3DXVec3Dot(&edge1, &pvec);
    // A determinant near zero means the ray runs along the triangle's plane or the triangle has no
    // area. Either sign is accepted beyond that, so both faces can be hit.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const D3DXVECTOR3 tvec = origin - p0;
    u = D3DXVec3Dot(&tvec, &pvec) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    D3DXVECTOR3 qvec;
    D3DXVec3Cross(&qvec, &tvec, &edge1);
    v = D3DXVec3Dot(&dir, &qvec) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    // Distance is measured in lengths of dir, so it equals real distance only for a unit
    // direction. The hit point is p0 + u * edge1 + v * edge2. Hits behind the origin are rejected.
    t = D3DXVec3Dot(&edge2, &qvec) * inv;
    return t >= 0.0f;
}
} // namespace

bool D3DXIntersect(const D3DXMesh* mesh, const D3DXVECTOR3* rayPos, const D3DXVECTOR3* rayDir, BOOL* hit,
                   DWORD* faceIndex, float* u, float* v, float* dist, std::vector<D3DXINTERSECTINFO>* allHits,
                   DWORD* countOfHits)
{
    // False means a required argument is missing. A miss returns true with *hit set to FALSE and
    // leaves faceIndex, u, v and dist as they were.
    if (!mesh || !rayPos || !rayDir || !hit) return false;
    *hit = FALSE;
    if (allHits) allHits->clear();
    DWORD hits = 0;
    D3DXINTERSECTINFO nearest;
    nearest.Dist = INFINITY;
    const std::vector<MeshVertex>& vertices = mesh->Vertices();
    const std::vector<DWORD>& indices = mesh->Indices();
    for (DWORD f = 0; f < mesh->GetNumFaces(); ++f)
    {
        D3DXINTERSECTINFO info;
        if (!RayTriangle(*rayPos, *rayDir, vertices[indices[f * 3]].position,
                         vertices[indices[f * 3 + 1]].position, vertices[indices[f * 3 + 2]].position,
                         info.Dist, info.U, info.V))
            continue;
        info.FaceIndex = f;
        ++hits;
        // Hits are collected in face order, not by distance.
        if (allHits) allHits->push_back(info);
        // The strict comparison keeps the lower face index when two hits are equally far, as on a
        // shared edge.
        if (info.Dist < nearest.Dist) nearest = info;
    }
    if (countOfHits) *countOfHits = hits;
    if (hits == 0) return true;
    *hit = TRUE;
    if (faceIndex) *faceIndex = nearest.FaceIndex;
    if (u) *u = nearest.U;
    if (v) *v = nearest.V;
    if (dist) *dist = nearest.Dist;
    return true;
}

bool D3DXCreateBox(float width, float height, float depth, std::unique_ptr<D3DXMesh>* mesh)
{
    if (!mesh || width < 0.0f || height < 0.0f || depth < 0.0f) return false;
    const D3DXVECTOR3 half(width * 0.5f, height * 0.5f, depth * 0.5f);
    // Each side: its normal and two axes spanning it, chosen so the corners run clockwise
    // seen from outside (the front face of a left-handed scene).
    struct Side
    {
        D3DXVECTOR3 normal, right, up;
    };
    const Side sides[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<MeshVertex> vertices;
    std::vector<DWORD> indices;
    for (const Side& side : sides)
    {
        // Each side has its own four vertices, because a shared corner could not hold three
        // normals: 24 vertices and 12 faces in all.
        const DWORD base = static_cast<DWORD>(vertices.size());
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        const float uvs[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int c = 0; c < 4; ++c)
        {
            const D3DXVECTOR3 p = side.normal + side.right * corners[c][0] + side.up * corners[c][1];
            MeshVertex vertex;
            // p is a corner of the cube from -1 to 1, so scaling by half sizes gives the box. For
            // a 2 by 4 by 6 box, (-1, -1, -1) becomes (-1, -2, -3).
            vertex.position = D3DXVECTOR3(p.x * half.x, p.y * half.y, p.z * half.z);
            vertex.normal = side.normal;
            vertex.uv = D3DXVECTOR2(uvs[c][0], uvs[c][1]);
            vertices.push_back(vertex);
        }
        // Both triangles share the diagonal from corner 0 to corner 2 and keep the corners' turn.
        for (DWORD i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
    }
    *mesh = std::make_unique<D3DXMesh>(std::move(vertices), std::move(indices),
                                       std::vector<D3DXMesh::Subset>{{0, 12}});
    return true;
}

bool D3DXCreateSphere(float radius, UINT slices, UINT stacks, std::unique_ptr<D3DXMesh>* mesh)
{
    if (!mesh || radius < 0.0f || slices < 2 || stacks < 2) return false;
    // A vertex at each pole and rings of `slices` vertices between them, so that every vertex
    // is distinct and their average is the centre.
    std::vector<MeshVertex> vertices;
    std::vector<DWORD> indices;
    const auto add = [&](float polar, float around)
    {
        MeshVertex vertex;
        // On a unit sphere the position is also the outward normal. The polar angle runs from the
        // +Y pole down to -Y.
        vertex.normal = D3DXVECTOR3(std::sin(polar) * std::cos(around), std::cos(polar),
                                    std::sin(polar) * std::sin(around));
        vertex.position = vertex.normal * radius;
        vertex.uv = D3DXVECTOR2(around / (2.0f * D3DX_PI), polar / D3DX_PI);
        vertices.push_back(vertex);
    };
    // The order top pole, rings, bottom pole is what ringVertex and bottom count on; index 0 is
    // the top.
    add(0.0f, 0.0f);
    for (UINT stack = 1; stack < stacks; ++stack)
        for (UINT slice = 0; slice < slices; ++slice)
            add(D3DX_PI * stack / stacks, 2.0f * D3DX_PI * slice / slices);
    add(D3DX_PI, 0.0f);
    const DWORD bottom = static_cast<DWORD>(vertices.size() - 1);
    // Rings count from 1, and the modulo closes each ring. With 8 slices, ring 2 slice 8 gives 1 +
    // 8 + 0 = 9, the same vertex as slice 0.
    const auto ringVertex = [&](UINT ring, UINT slice) { return 1 + (ring - 1) * slices + slice % slices; };
    for (UINT slice = 0; slice < slices; ++slice)
    {
        indices.insert(indices.end(), {0u, ringVertex(1, slice + 1), ringVertex(1, slice)});
        // Each pair of neighbouring rings gives two triangles per slice. With 2 stacks there is
        // one ring, so this loop does nothing and the two pole fans meet there.
        for (UINT ring = 1; ring + 1 < stacks; ++ring)
        {
            const DWORD a = ringVertex(ring, slice), b = ringVertex(ring, slice + 1);
            const DWORD c = ringVertex(ring + 1, slice), d = ringVertex(ring + 1, slice + 1);
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
        indices.insert(indices.end(),
                       {ringVertex(stacks - 1, slice), ringVertex(stacks - 1, slice + 1), bottom});
    }
    // Counted before the indices are moved into the mesh. For 8 slices and 4 stacks it is 8 + 32 +
    // 8 = 48 faces.
    const DWORD faces = static_cast<DWORD>(indices.size() / 3);
    *mesh = std::make_unique<D3DXMesh>(std::move(vertices), std::move(indices),
                                       std::vector<D3DXMesh::Subset>{{0, faces}});
    return true;
}
