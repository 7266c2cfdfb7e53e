// The device copy of a mesh: a vertex buffer and a 32-bit index buffer on the graphics device.
#pragma once

#include "platform/gfx/Buffers.h"
#include "platform/mesh/D3DXMesh.h"

#include <memory>
#include <vector>

class MeshGpuBuffers
{
  public:
    // Creates the buffers on first use, then replaces the vertices. False without a device.
    bool Upload(const std::vector<MeshVertex>& vertices, const std::vector<DWORD>& indices);
    // Draws `count` indices from `first` as a triangle list with whatever the device has bound.
    bool Draw(DWORD first, DWORD count, DWORD vertexCount);
    // Draws the vertices through another set of indices, kept on the device in slot `slot` (filled
    // from `indices` the first time the slot is drawn).
    bool DrawOther(size_t slot, const std::vector<DWORD>& indices, DWORD vertexCount);

  private:
    std::unique_ptr<gfx::VertexBuffer> vertexBuffer;
    std::unique_ptr<gfx::IndexBuffer> indexBuffer;
    std::vector<std::unique_ptr<gfx::IndexBuffer>> otherIndexBuffers;
};
