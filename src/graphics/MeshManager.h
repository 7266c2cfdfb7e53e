// Shared geometry: the unit sphere and box of the primitives, the static meshes by file path and
// the textured quad's vertex and index buffers.
#pragma once

#include "core/Singleton.h"
#include "platform/mesh/D3DXMesh.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class VertexBuffer;
class IndexBuffer;
} // namespace gfx

class MeshManager : public Singleton<MeshManager>
{
  public:
    struct StaticMeshEntry
    {
        std::unique_ptr<D3DXMesh> mesh;
        std::vector<MeshMaterial> materials;
        DWORD numMaterials = 0;
    };

    // One quad vertex: position, colour, texture coordinate (24 bytes).
    struct QuadVertex
    {
        float x, y, z;
        DWORD colour;
        float u, v;
    };

    MeshManager(); // builds the sphere and the box
    ~MeshManager() override;

    // The quad buffers; "Failed to create Quad2D" when the device cannot make them.
    bool CreateQuad();
    const StaticMeshEntry* FindStaticMesh(const std::string& path) const;
    // Loads and caches the file; nullptr when it cannot be read (nothing is cached then).
    const StaticMeshEntry* LoadStaticMesh(const std::string& path);
    void ReleaseAll();

    std::unique_ptr<D3DXMesh> sphere; // radius 1, 10 slices, 10 stacks
    std::unique_ptr<D3DXMesh> box;    // 1 x 1 x 1
    std::map<std::string, StaticMeshEntry> staticMeshes;
    std::unique_ptr<gfx::VertexBuffer> quadVertices;
    std::unique_ptr<gfx::IndexBuffer> quadIndices;

    // The quad corners in buffer order, drawn as a strip by the indices 0, 1, 3, 2.
    static const QuadVertex QuadCorners[4];
    static const WORD QuadStripIndices[4];
};
