// Skin weights of one mesh: for each bone its name, its offset matrix (mesh space to bone space)
// and the vertices it moves with their weights. Skinning runs on the processor.
#pragma once

#include "platform/mesh/D3DXMesh.h"

#include <string>
#include <vector>

class D3DXSkinInfo
{
  public:
    struct Bone
    {
        std::string name;
        D3DXMATRIX offset;
        std::vector<DWORD> vertices;
        std::vector<float> weights;
    };

    D3DXSkinInfo(DWORD numVertices, std::vector<Bone> bones);

    DWORD GetNumBones() const { return static_cast<DWORD>(bones.size()); }
    DWORD GetNumVertices() const { return numVertices; }
    const char* GetBoneName(DWORD bone) const
    {
        return bone < bones.size() ? bones[bone].name.c_str() : nullptr;
    }
    const D3DXMATRIX* GetBoneOffsetMatrix(DWORD bone) const
    {
        return bone < bones.size() ? &bones[bone].offset : nullptr;
    }
    const Bone& GetBone(DWORD bone) const { return bones[bone]; }

    // dst = src with every weighted vertex moved by the weighted sum of its bones' transforms
    // (one per bone); vertices no bone holds are copied. Normals are renormalised.
    bool UpdateSkinnedMesh(const D3DXMATRIX* boneTransforms, const MeshVertex* src, MeshVertex* dst) const;

  private:
    DWORD numVertices;
    std::vector<Bone> bones;
    std::vector<unsigned char> weighted; // 1 where some bone holds the vertex
};
