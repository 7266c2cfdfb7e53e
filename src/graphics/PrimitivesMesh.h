// A shared primitive (the mesh manager's unit sphere) drawn in one colour or with a texture.
// Renderables named "D3DXSphere" or "D3DXCube" get one with no geometry, which draws nothing.
#pragma once

#include "graphics/Mesh.h"

class PrimitivesMesh : public Mesh
{
  public:
    PrimitivesMesh() : Mesh(MESH_PRIMITIVE) {}

    bool Load(const std::string& meshFile, const std::string& textureName) override;
    void Draw() override;
    // The sphere in that colour; fully transparent asks for the default primitive texture.
    void MakeSphere(float r, float g, float b, float a);

    D3DXCOLOR colour{1.0f, 1.0f, 1.0f, 1.0f};
};
