// The committed models, read the way the game reads them: every file under "Art Assets/Models/"
// must load, name textures that exist and carry sane normals and texture coordinates. The model
// builder must also reproduce the committed files byte for byte.
#include "platform/mesh/FrameHierarchy.h"
#include "platform/os/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const fs::path ModelsDir = fs::path(QW_GAME_DIR) / "Art Assets" / "Models";

std::vector<std::string> ModelFiles(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(ModelsDir))
    {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".x" && name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What every drawable mesh must satisfy, whichever loader made it.
void ExpectSaneMesh(const std::string& file, const D3DXMesh& mesh, const std::vector<MeshMaterial>& materials)
{
    ASSERT_GT(mesh.GetNumFaces(), 0u) << file;
    ASSERT_FALSE(materials.empty()) << file;
    for (const MeshVertex& v : mesh.Vertices())
    {
        const float length = D3DXVec3Length(&v.normal);
        ASSERT_NEAR(length, 1.0f, 0.02f) << file << ": a normal that is not of unit length";
        ASSERT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f)
            << file << ": a texture coordinate outside the picture";
    }
    for (DWORD index : mesh.Indices())
        ASSERT_LT(index, mesh.GetNumVertices()) << file;
    for (const MeshMaterial& material : materials)
    {
        if (material.textureFilename.empty()) continue;
        const std::string path = std::string(QW_GAME_DIR) + "/Art Assets/Models/" + material.textureFilename;
        EXPECT_TRUE(os::FileExists(path))
            << file << " names the missing texture " << material.textureFilename;
    }
}

float MaxY(const D3DXMesh& mesh)
{
    float top = -1e30f;
    for (const MeshVertex& v : mesh.Vertices())
        top = std::max(top, v.position.y);
    return top;
}
} // namespace

TEST(Models, EveryStaticModelLoadsWithItsTexture)
{
    const std::vector<std::string> files = ModelFiles("static_");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files)
    {
        std::unique_ptr<D3DXMesh> mesh;
        std::vector<MeshMaterial> materials;
        ASSERT_TRUE(D3DXLoadMeshFromX((ModelsDir / file).string(), &mesh, &materials)) << file;
        ExpectSaneMesh(file, *mesh, materials);
    }
}

TEST(Models, TheArrowAndTheLevelPiecesKeepTheirShapes)
{
    std::map<std::string, std::unique_ptr<D3DXMesh>> meshes;
    for (const std::string& file : ModelFiles("static_"))
    {
        std::vector<MeshMaterial> materials;
        ASSERT_TRUE(D3DXLoadMeshFromX((ModelsDir / file).string(), &meshes[file], &materials));
        // a piece's collision box is its mesh bounds, so its walking surface must be its top
        if (file.rfind("static_ground_", 0) == 0 || file.rfind("static_platform_", 0) == 0)
        {
            EXPECT_NEAR(MaxY(*meshes[file]), 0.0f, 0.01f) << file;
        }
    }
    // the debug drawer colours the arrow itself and turns it from +y to the other axes
    ASSERT_TRUE(meshes.count("static_arrow.x"));
    D3DXVECTOR3 lo, hi;
    const auto& arrow = meshes["static_arrow.x"]->Vertices();
    ASSERT_TRUE(
        D3DXComputeBoundingBox(&arrow[0].position, DWORD(arrow.size()), sizeof(MeshVertex), &lo, &hi));
    EXPECT_NEAR(lo.y, 0.0f, 1e-3f);
    EXPECT_GT(hi.y, 3.0f * (hi.x - lo.x));
}

TEST(Models, TheBuilderReproducesTheCommittedFiles)
{
    const fs::path out = fs::temp_directory_path() / ("qw_models_rebuild_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = "PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 \"" + std::string(QW_SOURCE_DIR) +
                                "/tools/models/build_models.py\" \"" + out.string() + "\" --quiet";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto read = [](const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::set<std::string> built;
    for (const auto& entry : fs::recursive_directory_iterator(out))
    {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out);
        built.insert(relative.generic_string());
        EXPECT_TRUE(read(entry.path()) == read(fs::path(QW_GAME_DIR) / relative))
            << relative << " differs from the committed file: run tools/build-assets and commit the result";
    }
    for (const std::string& file : ModelFiles(""))
        EXPECT_TRUE(built.count("Art Assets/Models/" + file)) << file << " is committed but no longer built";
    fs::remove_all(out);
}
