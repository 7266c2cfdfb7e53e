// The committed models, read the way the game reads them: every file under "Art Assets/Models/"
// must load, name textures that exist, carry sane normals and texture coordinates, and the
// skinned ones must bind only to frames they have and carry the animation sets the code plays.
// The model builder must also reproduce the committed files byte for byte.
#include "core/Globals.h"
#include "graphics/MeshManager.h"
#include "graphics/SkinnedMesh.h"
#include "graphics/TextureManager.h"
#include "platform/mesh/FrameHierarchy.h"
#include "platform/os/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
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
        if (file.rfind("static_ground_", 0) == 0 || file.rfind("static_platform_", 0) == 0 ||
            file.rfind("static_floor_", 0) == 0 || file.rfind("static_tile_", 0) == 0)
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

namespace
{
// Sets the code plays by name, per skinned model.
const std::vector<std::string> PlayerSets = {
    "Player_Idle",     "Player_Walk",     "Player_Run",      "Player_Jump",     "Player_Landing",
    "Player_Float",    "Player_Push",     "Player_LiftIdle", "Player_LiftWalk", "Player_LiftJump",
    "Player_LiftLand", "Player_SpringUp", "PlayerVictory"};

const std::map<std::string, std::vector<std::string>> RequiredSets = {
    {"skin_ridaz.x", PlayerSets},
    {"skin_rabbit.x", PlayerSets},
    {"skin_exit_door.x", {"Exit_Idle", "Exit_Play", "Exit_Opened"}},
    {"skin_switch_mushroom.x", {"switch_Idle", "switch_Activate"}},
};

// Loads a skinned model from the game folder the way a renderable does.
class GameFolderMesh
{
  public:
    explicit GameFolderMesh(const std::string& file) : previous(fs::current_path())
    {
        fs::current_path(QW_GAME_DIR);
        testing::internal::CaptureStderr(); // no device: the texture cannot be made, only found
        loaded = mesh.Load("Art Assets\\Models\\" + file, "");
        testing::internal::GetCapturedStderr();
    }
    ~GameFolderMesh()
    {
        mesh.Free();
        TextureManager::Destroy();
        MeshManager::Destroy();
        fs::current_path(previous);
    }

    // The pose of a set `seconds` into it, looping, at once (no cross-fade).
    void Pose(const std::string& set, double seconds)
    {
        mesh.playMode = PLAY_LOOP;
        mesh.SetAnimationDirect(mesh.AnimationIndex(set), 1.0f);
        mesh.controller->SetTrackPosition(0, 0.0);
        frameTime = seconds;
        mesh.Update();
    }
    // Where a frame's origin is in model space in the current pose.
    D3DXVECTOR3 At(const char* frame) const
    {
        const Frame* found = static_cast<const Frame*>(D3DXFrameFind(mesh.rootFrame, frame));
        if (!found) return D3DXVECTOR3(NAN, NAN, NAN);
        return D3DXVECTOR3(found->combinedTransform._41, found->combinedTransform._42,
                           found->combinedTransform._43);
    }

    // Where a frame's x axis points in model space in the current pose.
    D3DXVECTOR3 AxisX(const char* frame) const
    {
        const Frame* found = static_cast<const Frame*>(D3DXFrameFind(mesh.rootFrame, frame));
        if (!found) return D3DXVECTOR3(NAN, NAN, NAN);
        return D3DXVECTOR3(found->combinedTransform._11, found->combinedTransform._12,
                           found->combinedTransform._13);
    }

    fs::path previous;
    SkinnedMesh mesh;
    bool loaded = false;
};
} // namespace

TEST(Models, SkinnedModelsBindToTheirOwnFramesAndCarryTheirSets)
{
    const std::vector<std::string> files = ModelFiles("skin_");
    for (const auto& [file, sets] : RequiredSets)
        EXPECT_TRUE(std::count(files.begin(), files.end(), file)) << file << " is missing";
    for (const std::string& file : files)
    {
        GameFolderMesh model(file);
        ASSERT_TRUE(model.loaded) << file;
        ASSERT_NE(model.mesh.firstContainer, nullptr) << file;
        const MeshContainer& container = *model.mesh.firstContainer;
        ExpectSaneMesh(file, *container.pMesh, container.materials);
        ASSERT_TRUE(container.pSkinInfo) << file;
        const D3DXSkinInfo& skin = *container.pSkinInfo;
        std::vector<float> total(container.pMesh->GetNumVertices(), 0.0f);
        for (DWORD b = 0; b < skin.GetNumBones(); ++b)
        {
            EXPECT_NE(D3DXFrameFind(model.mesh.rootFrame, skin.GetBoneName(b)), nullptr)
                << file << ": bone " << skin.GetBoneName(b) << " has no frame";
            const D3DXSkinInfo::Bone& bone = skin.GetBone(b);
            for (size_t i = 0; i < bone.vertices.size(); ++i)
                total[bone.vertices[i]] += bone.weights[i];
        }
        for (size_t v = 0; v < total.size(); ++v)
            ASSERT_NEAR(total[v], 1.0f, 1e-3f) << file << ": the weights of vertex " << v;

        ASSERT_TRUE(model.mesh.controller) << file;
        const auto required = RequiredSets.find(file);
        if (required == RequiredSets.end()) continue;
        for (const std::string& set : required->second)
        {
            const int index = model.mesh.controller->GetAnimationSetIndex(set.c_str());
            ASSERT_GE(index, 0) << file << " has no set " << set;
            EXPECT_GT(model.mesh.controller->GetAnimationSet(UINT(index))->GetPeriod(), 0.1)
                << file << " " << set;
        }
    }
}

// The poses must read as what they are named; these also catch a rotation convention that
// disagrees between the builder and the loader, which would turn every limb the wrong way.
TEST(Models, CharacterPosesReadAsTheirNames)
{
    for (const char* file : {"skin_ridaz.x", "skin_rabbit.x"})
    {
        GameFolderMesh model(file);
        ASSERT_TRUE(model.loaded) << file;
        const double walk =
            model.mesh.controller->GetAnimationSet(UINT(model.mesh.AnimationIndex("Player_Walk")))
                ->GetPeriod();

        // walking: the feet take turns in front (the characters face -z), and stay near the ground
        model.Pose("Player_Walk", 0.0);
        const float leftFront = model.At("Foot_L").z - model.At("Foot_R").z;
        model.Pose("Player_Walk", walk / 2);
        const float rightFront = model.At("Foot_R").z - model.At("Foot_L").z;
        EXPECT_LT(leftFront, -1.0f) << file;
        EXPECT_LT(rightFront, -1.0f) << file;
        EXPECT_LT(std::min(model.At("Foot_L").y, model.At("Foot_R").y), 1.6f) << file;

        // a jump crouches first, then stretches up
        model.Pose("Player_Jump", 0.0);
        const float standing = model.At("Hips").y;
        model.Pose("Player_Jump", 0.06);
        EXPECT_LT(model.At("Hips").y, standing - 0.5f) << file;
        EXPECT_LT(model.At("Foot_L").y, 1.6f) << file << ": the crouch keeps the feet down";
        model.Pose("Player_Jump", 0.14);
        EXPECT_GT(model.At("Hips").y, standing) << file;

        // lifting holds the arms up (the elbows above the shoulders), at rest they hang
        model.Pose("Player_LiftIdle", 0.2);
        EXPECT_GT(model.At("Hand_L").y, model.At("Arm_L").y + 1.0f) << file;
        EXPECT_GT(model.At("Hand_R").y, model.At("Arm_R").y + 1.0f) << file;
        model.Pose("Player_Idle", 0.2);
        EXPECT_LT(model.At("Hand_L").y, model.At("Arm_L").y - 1.0f) << file;
    }

    // Ridaz floats on his ears: they beat out to the sides, up past level with their roots
    GameFolderMesh ridaz("skin_ridaz.x");
    ridaz.Pose("Player_Float", 0.14);
    EXPECT_GT(ridaz.At("Ear_L2").y, ridaz.At("Ear_L1").y) << "left ear raised";
    EXPECT_GT(ridaz.At("Ear_R2").y, ridaz.At("Ear_R1").y) << "right ear raised";
    EXPECT_GT(ridaz.At("Ear_L2").x, ridaz.At("Ear_L1").x + 1.5f);
    EXPECT_LT(ridaz.At("Ear_R2").x, ridaz.At("Ear_R1").x - 1.5f);
    ridaz.Pose("Player_Idle", 0.0);
    EXPECT_LT(ridaz.At("Ear_L2").y, ridaz.At("Ear_L1").y - 1.5f) << "at rest the ears hang";

    // the rabbit's ears stand up from its head
    GameFolderMesh rabbit("skin_rabbit.x");
    rabbit.Pose("Player_Idle", 0.0);
    EXPECT_GT(rabbit.At("Ear_L3").y, rabbit.At("Ear_L1").y + 4.0f);
    EXPECT_GT(rabbit.At("Ear_R3").y, rabbit.At("Ear_R1").y + 4.0f);
}

// The door waits shut, and opens inwards (away from the camera) and stays open.
TEST(Models, TheExitDoorOpensInwardsAndStaysOpen)
{
    GameFolderMesh door("skin_exit_door.x");
    ASSERT_TRUE(door.loaded);
    door.Pose("Exit_Idle", 0.5);
    EXPECT_GT(door.AxisX("Door_L").x, 0.95f);
    EXPECT_GT(door.AxisX("Door_R").x, 0.95f);
    const double play =
        door.mesh.controller->GetAnimationSet(UINT(door.mesh.AnimationIndex("Exit_Play")))->GetPeriod();
    for (const char* set : {"Exit_Play", "Exit_Opened"})
    {
        door.Pose(set, std::string(set) == "Exit_Play" ? play - 0.01 : 0.3);
        // the left leaf reaches from its hinge along +x, the right one along -x: both turn to +z
        EXPECT_GT(door.AxisX("Door_L").z, 0.8f) << set;
        EXPECT_LT(door.AxisX("Door_R").z, -0.8f) << set;
    }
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
