/*
 * Moves a mesh's vertices by weighted bone matrices. The constructor trims the bone lists to valid
 * vertices and marks each vertex that some bone holds; UpdateSkinnedMesh relies on both, indexing
 * without checks and clearing just the marked vertices before it adds up the bones' shares.
 */
#include "platform/mesh/SkinInfo.h"

D3DXSkinInfo::D3DXSkinInfo(DWORD numVertices, std::vector<Bone> bonesIn)
    : numVertices(numVertices), bones(std::move(bonesIn)), weighted(numVertices, 0)
{
    // Indices past the mesh are dropped here so that skinning never writes outside it.
    for (Bone& bone : bones)
    {
        // Kept pairs slide down in place: with 6 vertices, the list 2, 9, 5 becomes 2, 5 with the
        // matching weights.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < bone.vertices.size() && i < bone.weights.size(); ++i)
        {
            if (bone.vertices[i] >= numVertices) continue;
            bone.vertices[kept] = bone.vertices[i];
            bone.weights[kept] = bone.weights[i];
            weighted[bone.vertices[i]] = 1;
            ++kept;
        }
        bone.vertices.resize(kept);
        bone.weights.resize(kept);
    }
}

bool D3DXSkinInfo::UpdateSkinnedMesh(const D3DXMATRIX* boneTransforms, const MeshVertex* src,
                                     MeshVertex* dst) const
{
    // src and dst must be separate arrays, as dst is cleared before src is read for the sums. Bone
    // offsets are not applied here, so the matrices must already include them.
    if (!boneTransforms || !src || !dst) return false;
    for (DWORD i = 0; i < numVertices; ++i)
    {
        dst[i] = src[i];
        if (weighted[i])
        {
            dst[i].position = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
            dst[i].normal = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        }
    }
    for (std::size_t b = 0; b < bones.size(); ++b)
    {
        const Bone& bone = bones[b];
        const D3DXMATRIX& m = boneTransforms[b];
        for (std::size_t i = 0; i < bone.vertices.size(); ++i)
        {
            const DWORD v = bone.vertices[i];
            const float w = bone.weights[i];
            D3DXVECTOR3 p, n;
            D3DXVec3TransformCoord(&p, &src[v].position, &m);
            D3DXVec3TransformNormal(&n, &src[v].normal, &m);
            dst[v].position += p * w;
            dst[v].normal += n * w;
        }
    }
    for (DWORD i = 0; i < numVertices; ++i)
        if (weighted[i]) D3DXVec3Normalize(&dst[i].normal, &dst[i].normal);
    return true;
}
