/*
 * Holds the state common to the mesh kinds and derives culling bounds and the owner's pivot from
 * the vertices.
 */
#include "graphics/Mesh.h"

#include "graphics/GraphicsManager.h"
#include "objects/Transform.h"
#include "platform/gfx/Device.h"

Mesh::Mesh(int meshType) : device(gfx::GetDevice()), meshType(meshType) {}

Mesh::~Mesh() = default;

void Mesh::ComputeBounds(Transform* ownerTransform)
{
    if (!d3dxMesh || d3dxMesh->GetNumVertices() == 0) return;
    const D3DXVECTOR3* first = &d3dxMesh->LockVertexBuffer()->position;
    const DWORD count = d3dxMesh->GetNumVertices();
    const DWORD stride = D3DXGetFVFVertexSize(d3dxMesh->GetFVF());
    D3DXComputeBoundingSphere(first, count, stride, &boundingCentre, &boundingRadius);
    D3DXVECTOR3 min, max;
    D3DXComputeBoundingBox(first, count, stride, &min, &max);
    // Corners (0, 0, 0) and (4, 2, 2) give half extents (2, 1, 1), and adding these to the lower
    // corner gives the centre (2, 1, 1).
    boxHalfExtents = (max - min) * 0.5f;
    boxCentre = min + boxHalfExtents;
    if (ownerTransform) ownerTransform->pivot = boxCentre;
}

void CountVerticesDrawn(DWORD vertices)
{
    graphicsManager.verticesDrawn += vertices;
}
