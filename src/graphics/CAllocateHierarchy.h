// The frame allocator of skinned meshes: frames that carry their combined transform, and mesh
// containers that carry their textures, the skinned working copy of their mesh and the bone data.
#pragma once

#include "platform/mesh/FrameHierarchy.h"

#include <memory>
#include <vector>

namespace gfx
{
class Texture;
}

struct Frame : public D3DXFRAME
{
    D3DXMATRIX combinedTransform; // local x parent's combined
};

struct MeshContainer : public D3DXMESHCONTAINER
{
    std::vector<gfx::Texture*> textures;               // one per material; not owned (texture manager's)
    std::unique_ptr<D3DXMesh> skinnedMesh;             // what skinning writes into
    std::vector<D3DXMATRIX> boneOffsets;               // one per bone
    std::vector<const D3DXMATRIX*> boneMatrixPointers; // one per bone, into the frames' combinedTransform
    std::vector<DWORD> dominantBones;                  // one per vertex: the bone that moves it most (first coarse draw)
};

class CAllocateHierarchy : public ID3DXAllocateHierarchy
{
  public:
    D3DXFRAME* CreateFrame(const char* name) override;
    D3DXMESHCONTAINER* CreateMeshContainer(const char* name, const D3DXMesh& mesh,
                                           const std::vector<MeshMaterial>& materials,
                                           const std::vector<DWORD>& adjacency,
                                           std::unique_ptr<D3DXSkinInfo> skinInfo) override;
    void DestroyFrame(D3DXFRAME* frame) override;
    void DestroyMeshContainer(D3DXMESHCONTAINER* container) override;
};
