/*
 * Borrows a shared mesh from the mesh manager's cache and draws its subsets. An object without a
 * loaded mesh is valid: both draw methods skip it.
 */
#include "graphics/StaticMesh.h"

#include "graphics/MeshManager.h"
#include "graphics/TextureManager.h"
#include "platform/os/Win32.h"

bool StaticMesh::Load(const std::string& meshFile, const std::string& textureName)
{
    (void)textureName;
    // No file is no error; d3dxMesh simply stays as it was.
    if (meshFile.empty()) return true;
    MeshManager* meshes = MeshManager::Instance();
    const MeshManager::StaticMeshEntry* entry = meshes->FindStaticMesh(meshFile);
    if (!entry) entry = meshes->LoadStaticMesh(meshFile);
    if (!entry)
    {
        MessageBoxA(nullptr, "Failed to Load Static Mesh", "GraphicsManager Error", MB_OK);
        // The failure is reported to the user but not to the caller, so loading carries on.
        return true;
    }
    // The cache entry keeps ownership, so this pointer must not outlive it.
    d3dxMesh = entry->mesh.get();
    subsetCount = entry->numMaterials;
    for (const MeshMaterial& material : entry->materials)
    {
        // A material without a texture gets the default one.
        if (material.textureFilename.empty())
            texture = TextureManager::Instance()->Get("DefaultPrimitiveTex");
        else
            texture =
                TextureManager::Instance()->GetOrLoad("Art Assets\\Models\\" + material.textureFilename, true);
    }
    return true;
}

void StaticMesh::Draw()
{
    if (!d3dxMesh) return;
    for (DWORD subset = 0; subset < subsetCount; ++subset)
    {
        // Once per mesh: a message box every frame would stop the game.
        if (!d3dxMesh->DrawSubset(subset) && !reportedDrawFailure)
        {
            reportedDrawFailure = true;
            MessageBoxA(nullptr, "Static Mesh Draw failed", "Graphics StatcMesh Error", MB_OK);
        }
    }
    CountVerticesDrawn(d3dxMesh->GetNumVertices());
}

void StaticMesh::DrawCaster(float cell)
{
    if (!d3dxMesh) return;
    // The cell size is passed on; no rest pose is needed because the vertices never move.
    d3dxMesh->DrawCoarse(cell);
    CountVerticesDrawn(d3dxMesh->GetNumVertices());
}
