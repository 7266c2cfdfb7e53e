// The device copy of a mesh: one vertex array with its vertex and index buffers (OpenGL).
// Attribute locations: 0 position, 1 normal, 2 texture coordinate.
#pragma once

#include "platform/mesh/D3DXMesh.h"

#include <vector>

class MeshGpuBuffers
{
  public:
    MeshGpuBuffers() = default;
    ~MeshGpuBuffers();
    MeshGpuBuffers(const MeshGpuBuffers&) = delete;
    MeshGpuBuffers& operator=(const MeshGpuBuffers&) = delete;

    // Creates the buffers on first use, then replaces their contents. False without a context.
    bool Upload(const std::vector<MeshVertex>& vertices, const std::vector<DWORD>& indices);
    // Draws `count` indices from `first` as triangles.
    bool Draw(DWORD first, DWORD count);

  private:
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::size_t vertexBytes = 0;
    std::size_t indexBytes = 0;
};
