/*
 * Builds and owns geometry that many objects share, and hands out plain pointers to it. The sphere
 * and box exist from construction, the quad buffers only after CreateQuad, and static meshes from
 * the first LoadStaticMesh of their path. ReleaseAll frees all of it, so pointers taken earlier
 * must not be used after it.
 */
#include "graphics/MeshManager.h"

#include "platform/gfx/Device.h"
#include "platform/mesh/FrameHierarchy.h"
#include "platform/os/Win32.h"

#include <cstring>

const MeshManager::QuadVertex MeshManager::QuadCorners[4] = {
    {-0.5f, -0.5f, 0.0f, 0xFFFFFFFFu, 0.0f, 1.0f},
    {0.5f, -0.5f, 0.0f, 0xFFFFFFFFu, 1.0f, 1.0f},
    {0.5f, 0.5f, 0.0f, 0xFFFFFFFFu, 1.0f, 0.0f},
    {-0.5f, 0.5f, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f},
};
// As a strip these give the triangles 0-1-3 and 1-3-2, which share the diagonal between corners 1
// and 3.
const WORD MeshManager::QuadStripIndices[4] = {0, 1, 3, 2};

MeshManager::MeshManager()
{
    D3DXCreateSphere(1.0f, 10, 10, &sphere);
    D3DXCreateBox(1.0f, 1.0f, 1.0f, &box);
}

MeshManager::~MeshManager() = default;

bool MeshManager::CreateQuad()
{
    gfx::Device* device = gfx::GetDevice();
    void* data = nullptr;
    if (device)
        quadVertices =
            device->CreateVertexBuffer(sizeof(QuadCorners), gfx::VertexFormat::PositionDiffuseTex1);
    // `made` carries the outcome along: once a step fails, the later ones are skipped and the
    // single message at the end reports it.
    bool made = quadVertices && quadVertices->Lock(0, 0, &data);
    if (made)
    {
        std::memcpy(data, QuadCorners, sizeof(QuadCorners));
        made = quadVertices->Unlock();
    }
    if (made) quadIndices = device->CreateIndexBuffer(sizeof(QuadStripIndices), gfx::IndexFormat::Index16);
    made = made && quadIndices && quadIndices->Lock(0, 0, &data);
    if (made)
    {
        std::memcpy(data, QuadStripIndices, sizeof(QuadStripIndices));
        made = quadIndices->Unlock();
    }
    if (!made) MessageBoxA(nullptr, "Failed to create Quad2D", "MeshManager Error", MB_OK);
    return made;
}

const MeshManager::StaticMeshEntry* MeshManager::FindStaticMesh(const std::string& path) const
{
    const auto found = staticMeshes.find(path);
    return found == staticMeshes.end() ? nullptr : &found->second;
}

const MeshManager::StaticMeshEntry* MeshManager::LoadStaticMesh(const std::string& path)
{
    StaticMeshEntry entry;
    if (!D3DXLoadMeshFromX(path, &entry.mesh, &entry.materials)) return nullptr;
    entry.numMaterials = static_cast<DWORD>(entry.materials.size());
    // Loading a path again replaces its entry and frees the old mesh. Adding other paths leaves
    // the returned pointer valid, because map nodes do not move.
    return &staticMeshes.insert_or_assign(path, std::move(entry)).first->second;
}

void MeshManager::ReleaseAll()
{
    if (gfx::Device* device = gfx::GetDevice())
    {
        // Unbind the buffers from the device before they are released below.
        device->SetStreamSource(0, nullptr, 0, 0);
        device->SetIndices(nullptr);
    }
    staticMeshes.clear();
    quadVertices.reset();
    quadIndices.reset();
    box.reset();
    sphere.reset();
}
