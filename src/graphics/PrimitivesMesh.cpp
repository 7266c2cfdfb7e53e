/*
 * Draws a sphere borrowed from the mesh manager, either textured or in a flat material colour.
 * Load always reports failure, so the geometry comes from MakeSphere.
 */
#include "graphics/PrimitivesMesh.h"

#include "graphics/MeshManager.h"
#include "graphics/TextureManager.h"
#include "platform/gfx/Device.h"

bool PrimitivesMesh::Load(const std::string& meshFile, const std::string& textureName)
{
    (void)meshFile;
    (void)textureName;
    return false;
}

void PrimitivesMesh::MakeSphere(float r, float g, float b, float a)
{
    d3dxMesh = MeshManager::Instance()->sphere.get();
    subsetCount = 1;
    colour = D3DXCOLOR(r, g, b, a);
    // Only an alpha of exactly 0 picks the texture: (1, 0, 0, 0) is drawn textured, (1, 0, 0,
    // 0.01) in red.
    texture = a == 0.0f ? TextureManager::Instance()->Get("DefaultPrimitiveTex") : nullptr;
}

void PrimitivesMesh::Draw()
{
    if (!device) return;
    if (texture)
        device->SetTexture(0, texture);
    else
    {
        // Unbinds whatever the previous draw left, which would otherwise mix with the plain
        // colour.
        device->SetTexture(0, nullptr);
        gfx::Material material;
        material.Diffuse = material.Ambient = material.Emissive = colour;
        material.Specular = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f};
        material.Power = 1.0f;
        device->SetMaterial(&material);
    }
    if (!d3dxMesh) return;
    d3dxMesh->DrawSubset(0);
    CountVerticesDrawn(d3dxMesh->GetNumVertices());
}
