// Frame hierarchies of ".x" files: frames with local matrices, mesh containers with their
// materials, adjacency and skin weights, built through a caller-supplied allocator so that the
// caller can extend both records. Also the loaders of ".x" files (through assimp).
#pragma once

#include "platform/mesh/AnimationController.h"
#include "platform/mesh/D3DXMesh.h"
#include "platform/mesh/SkinInfo.h"

#include <memory>
#include <string>
#include <vector>

struct D3DXMESHCONTAINER
{
    std::string Name;
    std::unique_ptr<D3DXMesh> pMesh;
    std::vector<MeshMaterial> materials; // one per subset
    std::vector<DWORD> adjacency;        // three entries per face
    std::unique_ptr<D3DXSkinInfo> pSkinInfo;
    D3DXMESHCONTAINER* pNextMeshContainer = nullptr;

    virtual ~D3DXMESHCONTAINER() = default;
};

struct D3DXFRAME
{
    std::string Name;
    D3DXMATRIX TransformationMatrix;
    D3DXMESHCONTAINER* pMeshContainer = nullptr;
    D3DXFRAME* pFrameSibling = nullptr;
    D3DXFRAME* pFrameFirstChild = nullptr;

    virtual ~D3DXFRAME() = default;
};

// Creates and destroys the records of a hierarchy; the loader links them.
class ID3DXAllocateHierarchy
{
  public:
    virtual ~ID3DXAllocateHierarchy() = default;
    virtual D3DXFRAME* CreateFrame(const char* name) = 0;
    // The allocator keeps what it needs of the mesh and materials; the skin information is handed over.
    virtual D3DXMESHCONTAINER* CreateMeshContainer(const char* name, const D3DXMesh& mesh,
                                                   const std::vector<MeshMaterial>& materials,
                                                   const std::vector<DWORD>& adjacency,
                                                   std::unique_ptr<D3DXSkinInfo> skinInfo) = 0;
    virtual void DestroyFrame(D3DXFRAME* frame) = 0;
    virtual void DestroyMeshContainer(D3DXMESHCONTAINER* container) = 0;
};

// Depth-first search from root (itself, its children, then its siblings).
D3DXFRAME* D3DXFrameFind(D3DXFRAME* root, const char* name);
// Destroys root, its siblings and children and their containers through the allocator.
void D3DXFrameDestroy(D3DXFRAME* root, ID3DXAllocateHierarchy* allocator);

// Every mesh of the file in one mesh (frame transforms applied), one subset per material.
// False, with one line naming the file on standard output, when it cannot be read.
bool D3DXLoadMeshFromX(const std::string& path, std::unique_ptr<D3DXMesh>* mesh,
                       std::vector<MeshMaterial>* materials);

// A ".x" file that failed to load is not read again during the run; this forgets them (for the
// fuzz target, which reads every input under one name).
void D3DXForgetFailedLoads();

// The file's frame tree and, when the file has animation sets, a controller bound to its frames.
bool D3DXLoadMeshHierarchyFromX(const std::string& path, ID3DXAllocateHierarchy* allocator, D3DXFRAME** root,
                                std::unique_ptr<D3DXAnimationController>* controller);
