// A mesh loaded once from an ".x" file and shared through the mesh manager's cache.
#pragma once

#include "graphics/Mesh.h"

class StaticMesh : public Mesh
{
  public:
    StaticMesh() : Mesh(MESH_STATIC) {}

    // The texture name is ignored: the file's materials name the textures, and the mesh keeps
    // the last material's.
    bool Load(const std::string& meshFile, const std::string& textureName) override;
    void Draw() override;
    void DrawCaster(float cell) override;

  private:
    bool reportedDrawFailure = false;
};
