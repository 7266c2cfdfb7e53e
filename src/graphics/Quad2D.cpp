/*
 * Draws a four-vertex quad from buffers shared through the mesh manager, and shows one sheet frame
 * by scaling and shifting its texture coordinates. Load must run first to borrow the buffers, and
 * the sheet's textureWidth and textureHeight must be set before SetFrame, which needs them to turn
 * pixels into fractions. Draw then sends the stored matrix along with the colour and texture.
 */
#include "graphics/Quad2D.h"

#include "graphics/MeshManager.h"
#include "graphics/TextureManager.h"
#include "platform/gfx/Device.h"

namespace
{
// Nudges the sample inside the frame so it never picks up the neighbour's edge.
constexpr float FrameNudge = 0.000001f;
} // namespace

Quad2D::Quad2D() : Mesh(MESH_QUAD)
{
    D3DXMatrixIdentity(&textureMatrix);
}

bool Quad2D::Load(const std::string& meshFile, const std::string& textureName)
{
    (void)meshFile;
    MeshManager* meshes = MeshManager::Instance();
    quadVertices = meshes->quadVertices.get();
    quadIndices = meshes->quadIndices.get();
    // An empty name keeps the texture the quad already has.
    if (!textureName.empty()) texture = TextureManager::Instance()->GetOrLoad(textureName, inWorld);
    return true;
}

void Quad2D::SetFrame(int row, int column, int width, int height)
{
    // Kept, so callers can step through the sheet from the frame shown.
    frameRow = row;
    frameColumn = column;
    frameWidth = width;
    frameHeight = height;
    // A 32-pixel frame on a 128-pixel sheet gives 0.25, so column 2 starts at u = 0.5. A sheet
    // size of zero gives a scale of 0, which puts the whole quad on a single point of the texture.
    const float sx = textureWidth > 0 ? static_cast<float>(width) / textureWidth : 0.0f;
    const float sy = textureHeight > 0 ? static_cast<float>(height) / textureHeight : 0.0f;
    // Two-coordinate texture transforms take their translation from the third row.
    D3DXMatrixIdentity(&textureMatrix);
    textureMatrix._11 = sx;
    textureMatrix._22 = sy;
    textureMatrix._31 = column * sx + FrameNudge;
    textureMatrix._32 = row * sy + FrameNudge;
}

void Quad2D::SetFrameSize(int width, int height)
{
    SetFrame(0, 0, width, height);
}

void Quad2D::Draw()
{
    if (!visible || !device || !quadVertices || !quadIndices) return;
    device->SetFVF(gfx::VertexFormat::PositionDiffuseTex1);
    device->SetStreamSource(0, quadVertices, 0, sizeof(MeshManager::QuadVertex));
    device->SetIndices(quadIndices);
    device->SetTexture(0, texture);
    gfx::Material material;
    material.Diffuse = material.Ambient = material.Emissive = colour;
    device->SetMaterial(&material);
    device->SetTransform(gfx::TransformState::Texture0, &textureMatrix);
    // Four vertices in a strip make the two triangles of the square.
    device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 0, 4, 0, 2);
    CountVerticesDrawn(4);
}
