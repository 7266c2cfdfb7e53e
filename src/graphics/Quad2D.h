// A textured unit square in the xy plane whose texture transform can pick one frame of a
// sprite sheet.
#pragma once

#include "graphics/Mesh.h"

namespace gfx
{
class VertexBuffer;
class IndexBuffer;
} // namespace gfx

class Quad2D : public Mesh
{
  public:
    Quad2D();

    // The mesh name is ignored; the texture is get-or-loaded under its name.
    bool Load(const std::string& meshFile, const std::string& textureName) override;
    void Draw() override;

    // Frame (row, column) of frameWidth x frameHeight pixels on a textureWidth x textureHeight sheet.
    void SetFrame(int row, int column, int frameWidth, int frameHeight);
    void SetFrameSize(int frameWidth, int frameHeight);

    D3DXMATRIX textureMatrix;
    D3DXCOLOR colour{1.0f, 1.0f, 1.0f, 1.0f};
    int frameRow = 0, frameColumn = 0;
    int frameWidth = 0, frameHeight = 0;     // pixels
    int textureWidth = 0, textureHeight = 0; // pixels of the sheet
    std::string textureFile;
    gfx::VertexBuffer* quadVertices = nullptr; // the mesh manager's
    gfx::IndexBuffer* quadIndices = nullptr;
};
