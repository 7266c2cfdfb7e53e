// ".x" models, as a static mesh and as a frame hierarchy with its animation controller. assimp
// reads files by name, so each input is written to one scratch file first.
#include "FuzzQuiet.h"
#include "platform/mesh/FrameHierarchy.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
// Hands the loader plain heap objects for the frames and mesh containers it asks for. Creation
// uses new and destruction uses delete, so a hierarchy built through this allocator has to be
// given back through it as well.
class PlainAllocator : public ID3DXAllocateHierarchy
{
  public:
    D3DXFRAME* CreateFrame(const char* name) override
    {
        auto* frame = new D3DXFRAME;
        frame->Name = name;
        return frame;
    }
    D3DXMESHCONTAINER* CreateMeshContainer(const char* name, const D3DXMesh& mesh,
                                           const std::vector<MeshMaterial>& materials,
                                           const std::vector<DWORD>& adjacency,
                                           std::unique_ptr<D3DXSkinInfo> skinInfo) override
    {
        auto* container = new D3DXMESHCONTAINER;
        container->Name = name;
        // The mesh arrives as a const reference, so the container gets its own copy; the skin data
        // is moved in, since its unique_ptr is passed by value.
        container->pMesh = std::make_unique<D3DXMesh>(mesh);
        container->materials = materials;
        container->adjacency = adjacency;
        container->pSkinInfo = std::move(skinInfo);
        return container;
    }
    void DestroyFrame(D3DXFRAME* frame) override { delete frame; }
    void DestroyMeshContainer(D3DXMESHCONTAINER* container) override { delete container; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    // The process id keeps fuzzers running side by side from overwriting each other's scratch
    // file. Being static, the name is built once and reused for each input of the process.
    static const std::string path = "/tmp/qw_fuzz_model_" + std::to_string(::getpid()) + ".x";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    D3DXForgetFailedLoads(); // every input has the one name

    std::unique_ptr<D3DXMesh> mesh;
    std::vector<MeshMaterial> materials;
    D3DXLoadMeshFromX(path, &mesh, &materials);

    PlainAllocator allocator;
    D3DXFRAME* root = nullptr;
    std::unique_ptr<D3DXAnimationController> controller;
    if (D3DXLoadMeshHierarchyFromX(path, &allocator, &root, &controller))
    {
        // The controller is tested apart from the load's result; with or without one, the loaded
        // frames have to be destroyed below.
        if (controller)
        {
            for (UINT i = 0; i < controller->GetMaxNumAnimationSets(); ++i)
            {
                controller->SetTrackAnimationSet(0, i);
                controller->AdvanceTime(0.25);
            }
        }
        D3DXFrameDestroy(root, &allocator);
    }
    return 0;
}
