/*
 * Copies a mesh's vertices and indices into device buffers and draws triangle lists from them.
 * Upload has to succeed before Draw or DrawOther, because both take their vertices from the buffer
 * it fills. Indices go to the device once and are kept, while the vertices are written again on
 * each Upload.
 */
#include "platform/mesh/MeshGpuBuffers.h"

#include "platform/gfx/Device.h"

#include <cstring>

namespace
{
template <typename Buffer> bool Fill(Buffer& buffer, const void* data, std::size_t bytes)
{
    void* target = nullptr;
    if (!buffer.Lock(0, 0, &target)) return false;
    std::memcpy(target, data, bytes);
    return buffer.Unlock();
}
} // namespace

bool MeshGpuBuffers::Upload(const std::vector<MeshVertex>& vertices, const std::vector<DWORD>& indices)
{
    gfx::Device* device = gfx::GetDevice();
    if (!device || vertices.empty() || indices.empty()) return false;
    const UINT vertexBytes = static_cast<UINT>(vertices.size() * sizeof(MeshVertex));
    // A buffer of the right size is reused: 100 vertices need 3200 bytes at 32 each, and only
    // another total makes a new one.
    if (!vertexBuffer || vertexBuffer->GetLength() != vertexBytes)
        vertexBuffer = device->CreateVertexBuffer(vertexBytes, gfx::VertexFormat::PositionNormalTex1);
    if (!indexBuffer)
    {
        indexBuffer = device->CreateIndexBuffer(static_cast<UINT>(indices.size() * sizeof(DWORD)),
                                                gfx::IndexFormat::Index32);
        // An index buffer that could not be filled is dropped, so the next Upload tries again
        // instead of drawing from it.
        if (indexBuffer && !Fill(*indexBuffer, indices.data(), indices.size() * sizeof(DWORD)))
            indexBuffer.reset();
    }
    return vertexBuffer && indexBuffer && Fill(*vertexBuffer, vertices.data(), vertexBytes);
}

namespace
{
// `first` and `count` are in indices, not faces: four faces from face 10 on are first 30, count
// 12.
bool DrawThrough(gfx::VertexBuffer* vertexBuffer, gfx::IndexBuffer* indexBuffer, DWORD first, DWORD count,
                 DWORD vertexCount)
{
    gfx::Device* device = gfx::GetDevice();
    if (!device || !vertexBuffer || !indexBuffer) return false;
    return device->SetFVF(gfx::VertexFormat::PositionNormalTex1) &&
           device->SetStreamSource(0, vertexBuffer, 0, sizeof(MeshVertex)) &&
           device->SetIndices(indexBuffer) &&
           device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, vertexCount, first,
                                        count / 3);
}
} // namespace

bool MeshGpuBuffers::Draw(DWORD first, DWORD count, DWORD vertexCount)
{
    return DrawThrough(vertexBuffer.get(), indexBuffer.get(), first, count, vertexCount);
}

bool MeshGpuBuffers::DrawOther(size_t slot, const std::vector<DWORD>& indices, DWORD vertexCount)
{
    gfx::Device* device = gfx::GetDevice();
    if (!device || indices.empty()) return false;
    if (otherIndexBuffers.size() <= slot) otherIndexBuffers.resize(slot + 1);
    std::unique_ptr<gfx::IndexBuffer>& buffer = otherIndexBuffers[slot];
    // The list is copied only while the slot is empty, yet its size sets the count on every draw,
    // so a slot must keep getting the same list.
    if (!buffer)
    {
        buffer = device->CreateIndexBuffer(static_cast<UINT>(indices.size() * sizeof(DWORD)),
                                           gfx::IndexFormat::Index32);
        if (buffer && !Fill(*buffer, indices.data(), indices.size() * sizeof(DWORD))) buffer.reset();
    }
    return DrawThrough(vertexBuffer.get(), buffer.get(), 0, static_cast<DWORD>(indices.size()), vertexCount);
}
