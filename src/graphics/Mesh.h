// Everything visible is drawn through a Mesh: a static mesh from an ".x" file, a skinned and
// animated frame hierarchy, a primitive or a textured quad. The renderable owns one and calls
// these operations; the bounds feed culling and the owner's pivot.
#pragma once

#include "platform/math/D3DXMath.h"
#include "platform/mesh/D3DXMesh.h"

#include <string>

namespace gfx
{
class Device;
class Texture;
} // namespace gfx
class Transform;

enum MeshType : int
{
    MESH_STATIC = 0,
    MESH_SKINNED = 1,
    MESH_PRIMITIVE = 2,
    MESH_QUAD = 3,
};

class Mesh
{
  public:
    explicit Mesh(int meshType);
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    virtual bool Load(const std::string& meshFile, const std::string& textureName) = 0;
    virtual void Draw() = 0;
    // Draws the mesh into a shadow map from faces gathered in cells `cell` wide, in the mesh's own
    // units (D3DXMesh::DrawCoarse); a mesh without a coarser version draws as Draw does.
    virtual void DrawCaster(float cell) { (void)cell, Draw(); }
    virtual void Initialize() {}
    virtual void Update() {}
    virtual void Free() {}

    // Seen from outside, every back face lies behind one of the mesh's front faces
    // (D3DXMesh::Solid), so a pass may leave the back faces undrawn. Never for a mesh without
    // geometry of its own.
    virtual bool Solid() const { return d3dxMesh && d3dxMesh->Solid(); }

    // Bounding sphere and box of the mesh's vertices in model space; the box centre becomes
    // the owner's pivot. Nothing happens without geometry.
    void ComputeBounds(Transform* ownerTransform);

    gfx::Device* device;             // the global device at construction
    D3DXMesh* d3dxMesh = nullptr;    // the geometry; not owned (cached, shared or the container's)
    DWORD subsetCount = 0;           // subsets drawn
    gfx::Texture* texture = nullptr; // what the lit effect samples; not owned
    int meshType;                    // MeshType
    bool visible = true;             // a renderable draws its mesh only while set
    bool inWorld = false;            // a renderable's, drawn in the 3D world (not on the screen's UI)
    float boundingRadius = 0.0f;
    D3DXVECTOR3 boundingCentre{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 boxCentre{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 boxHalfExtents{0.0f, 0.0f, 0.0f};
};

// Adds a draw's vertices to the frame's statistics.
void CountVerticesDrawn(DWORD vertices);
