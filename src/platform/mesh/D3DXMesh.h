// Triangle meshes kept on the processor (for bounds, ray tests and skinning) and uploaded to the
// graphics device for drawing. One vertex layout for every mesh: position, normal, one texture
// coordinate set. Faces are grouped into subsets, one per material, drawn with DrawSubset.
// Also the D3DX helpers over meshes: bounds, ray intersection, box and sphere builders.
#pragma once

#include "platform/math/D3DXMath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Flexible-vertex-format bits, for callers that size vertices the D3DX way.
constexpr DWORD D3DFVF_XYZ = 0x002;
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_TEX1 = 0x100;
constexpr DWORD D3DFVF_MESH = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

struct MeshVertex
{
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal;
    D3DXVECTOR2 uv;
};
static_assert(sizeof(MeshVertex) == 32, "the vertex layout is uploaded as it is");

// A material as the ".x" file gives it; the texture file name is empty when it names none.
struct MeshMaterial
{
    D3DXCOLOR diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    D3DXCOLOR ambient{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXCOLOR specular{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXCOLOR emissive{0.0f, 0.0f, 0.0f, 1.0f};
    float power = 0.0f;
    std::string textureFilename;
};

// The device-side copy of a mesh; created on first draw, refreshed after UnlockVertexBuffer.
class MeshGpuBuffers;

class D3DXMesh
{
  public:
    struct Subset
    {
        DWORD faceStart = 0; // first face of the subset
        DWORD faceCount = 0;
    };

    D3DXMesh();
    D3DXMesh(std::vector<MeshVertex> vertices, std::vector<DWORD> indices, std::vector<Subset> subsets);
    ~D3DXMesh();
    D3DXMesh(const D3DXMesh& other); // the copy has its own vertices and no device buffers yet
    D3DXMesh& operator=(const D3DXMesh&) = delete;

    DWORD GetNumVertices() const { return static_cast<DWORD>(vertices.size()); }
    DWORD GetNumFaces() const { return static_cast<DWORD>(indices.size() / 3); }
    DWORD GetNumSubsets() const { return static_cast<DWORD>(subsets.size()); }
    DWORD GetFVF() const { return D3DFVF_MESH; }
    DWORD GetNumBytesPerVertex() const { return sizeof(MeshVertex); }

    const std::vector<MeshVertex>& Vertices() const { return vertices; }
    const std::vector<DWORD>& Indices() const { return indices; }
    const Subset& GetSubset(DWORD i) const { return subsets[i]; }

    // Direct access to the vertices; Unlock marks the device copy stale.
    MeshVertex* LockVertexBuffer() { return vertices.data(); }
    const MeshVertex* LockVertexBuffer() const { return vertices.data(); }
    void UnlockVertexBuffer() { verticesChanged = true; }

    // Draws one subset with whatever the device has bound (program, textures, transforms).
    // False when the subset does not exist or the device cannot take the mesh.
    bool DrawSubset(DWORD subset);

    // Draws every face at once from a coarser version of the mesh, for passes that read only
    // where the surface is (the shadow casters): the vertices are gathered on a grid of cells
    // `cell` wide, each cell's first vertex stands for all of it, and faces that fold to a line or
    // repeat another are left out. The cells are laid over `shape`'s vertices when given (a skinned
    // mesh's rest pose), so the same vertices stay together however the mesh moves; `groups`, one
    // entry a vertex, keeps vertices of different groups (bones) apart. Worked out once per size;
    // a mesh drawn coarse is drawn so from one shape only.
    bool DrawCoarse(float cell, const D3DXMesh* shape = nullptr, const std::vector<DWORD>* groups = nullptr);
    // The coarser faces' vertex indices, as DrawCoarse draws them.
    const std::vector<DWORD>& CoarseIndices(float cell, const std::vector<DWORD>* groups = nullptr) const;

    // Three neighbouring faces per face (0xFFFFFFFF where an edge has no neighbour).
    std::vector<DWORD> GenerateAdjacency() const;

    // The faces close round a volume and face out of it: vertices welded where their positions
    // are equal, every edge is met by exactly two faces, once in each direction, and the faces
    // enclose a positive volume. Seen from outside, every back face of such a mesh lies behind
    // one of its front faces, so the back faces may go undrawn. Worked out once (the faces
    // never change; moved vertices keep their welds).
    bool Solid() const;

    // Releases the device copy (before the device goes away); the next draw uploads again.
    void ReleaseDeviceBuffers();

  private:
    // The device copy made or refreshed; false when the device cannot take the mesh.
    bool Uploaded();
    // Where in `coarse` the faces for that cell size are, worked out on first asking.
    size_t CoarseSlot(float cell, const std::vector<DWORD>* groups) const;

    std::vector<MeshVertex> vertices;
    std::vector<DWORD> indices;
    std::vector<Subset> subsets;
    bool verticesChanged = true;
    mutable signed char solid = -1; // Solid(): -1 until worked out
    struct Coarse
    {
        float cell = 0.0f;
        std::vector<DWORD> indices;
    };
    mutable std::vector<Coarse> coarse; // CoarseIndices(), one entry a cell size asked for
    std::unique_ptr<MeshGpuBuffers> gpu;
};

// Bytes per vertex of a vertex format made of the bits above.
DWORD D3DXGetFVFVertexSize(DWORD fvf);

// Smallest box holding `count` points read every `stride` bytes from `first`.
bool D3DXComputeBoundingBox(const D3DXVECTOR3* first, DWORD count, DWORD stride, D3DXVECTOR3* min,
                            D3DXVECTOR3* max);
// Sphere around the points: centre their average, radius the largest distance to it.
bool D3DXComputeBoundingSphere(const D3DXVECTOR3* first, DWORD count, DWORD stride, D3DXVECTOR3* centre,
                               float* radius);

struct D3DXINTERSECTINFO
{
    DWORD FaceIndex = 0;
    float U = 0.0f, V = 0.0f; // barycentric coordinates of the hit in the face
    float Dist = 0.0f;        // along the ray, in lengths of the ray direction
};

// Ray against every face, both windings. Reports the nearest hit in front of the ray origin;
// allHits (optional) receives every hit in face order.
bool D3DXIntersect(const D3DXMesh* mesh, const D3DXVECTOR3* rayPos, const D3DXVECTOR3* rayDir, BOOL* hit,
                   DWORD* faceIndex, float* u, float* v, float* dist,
                   std::vector<D3DXINTERSECTINFO>* allHits = nullptr, DWORD* countOfHits = nullptr);

// Box centred on the origin, four vertices per side with the side's normal, one subset.
bool D3DXCreateBox(float width, float height, float depth, std::unique_ptr<D3DXMesh>* mesh);
// Sphere centred on the origin around the y axis, one subset.
bool D3DXCreateSphere(float radius, UINT slices, UINT stacks, std::unique_ptr<D3DXMesh>* mesh);
