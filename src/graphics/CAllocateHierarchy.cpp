/*
 * Allocates and frees the nodes of a skinned model's frame tree. Both create functions build the
 * extended types but return base pointers, and the destroy functions cast back before deleting.
 */
#include "graphics/CAllocateHierarchy.h"

#include "graphics/TextureManager.h"

D3DXFRAME* CAllocateHierarchy::CreateFrame(const char* name)
{
    auto* frame = new Frame;
    frame->Name = name ? name : "";
    // Identity leaves vertices where they are until real transforms are filled in.
    D3DXMatrixIdentity(&frame->TransformationMatrix);
    D3DXMatrixIdentity(&frame->combinedTransform);
    return frame;
}

D3DXMESHCONTAINER* CAllocateHierarchy::CreateMeshContainer(const char* name, const D3DXMesh& mesh,
                                                           const std::vector<MeshMaterial>& materials,
                                                           const std::vector<DWORD>& adjacency,
                                                           std::unique_ptr<D3DXSkinInfo> skinInfo)
{
    auto* container = new MeshContainer;
    container->Name = name ? name : "";
    container->pMesh = std::make_unique<D3DXMesh>(mesh);
    container->adjacency = adjacency;
    container->materials = materials;
    for (const MeshMaterial& material : materials)
    {
        // A material without a texture file still adds a null entry, which keeps textures and
        // materials on the same indices.
        gfx::Texture* texture = nullptr;
        if (!material.textureFilename.empty())
            texture =
                TextureManager::Instance()->GetOrLoad("Art Assets\\Models\\" + material.textureFilename, true);
        container->textures.push_back(texture);
    }
    if (skinInfo)
    {
        // The offsets have to be read before the move below, which leaves skinInfo empty. An
        // unskinned mesh gets no offsets and a null pSkinInfo.
        for (DWORD bone = 0; bone < skinInfo->GetNumBones(); ++bone)
            container->boneOffsets.push_back(*skinInfo->GetBoneOffsetMatrix(bone));
        container->pSkinInfo = std::move(skinInfo);
    }
    return container;
}

void CAllocateHierarchy::DestroyFrame(D3DXFRAME* frame)
{
    // The cast is unchecked, so only frames made by CreateFrame may be passed in.
    delete static_cast<Frame*>(frame);
}

void CAllocateHierarchy::DestroyMeshContainer(D3DXMESHCONTAINER* container)
{
    delete static_cast<MeshContainer*>(container);
}
