// What an object's mesh tells its collision shapes about their size, in model space, without the
// shapes knowing what draws it.
#pragma once

#include "platform/math/D3DXMath.h"

struct MeshBounds
{
    float boundingRadius = 0.0f;
    D3DXVECTOR3 boundingCentre{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 boxCentre{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 boxHalfExtents{0.0f, 0.0f, 0.0f};
    int meshType = 0; // 1: skinned
};

// Implemented by the component in an object's renderable slot.
class IMeshBounds
{
  public:
    virtual ~IMeshBounds() = default;
    // False when there is no mesh or the mesh has no geometry.
    virtual bool GetMeshBounds(MeshBounds& out) const = 0;
};
