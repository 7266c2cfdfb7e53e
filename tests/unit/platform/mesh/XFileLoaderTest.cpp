/*
 * Loads .x mesh files through the static loader and the hierarchy loader, and checks both what
 * comes out and how bad input is turned down. Good fixtures are compared by materials, bounds,
 * frames, skin and animation sets; broken variants are written to a temporary folder and must fail
 * with one line on standard output that names the file and the reason. PlainAllocator stands
 * behind the hierarchy loads and counts objects, so a tree that is not handed back in full shows
 * as a count other than zero. The last test carries a loaded skin all the way from AdvanceTime to
 * moved vertices.
 */
#include "platform/mesh/FrameHierarchy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Built from the source folder given at compile time, so the tests find their fixtures from
// whatever directory they are started in.
const std::string Fixtures = std::string(QW_SOURCE_DIR) + "/tests/fixtures/meshes/";

class PlainAllocator : public ID3DXAllocateHierarchy
{
  public:
    // Goes up by one for each frame or container made and down by one for each destroyed. Zero
    // after a failed load or after D3DXFrameDestroy means that nothing was left behind.
    int live = 0;
    D3DXFRAME* CreateFrame(const char* name) override
    {
        ++live;
        auto* frame = new D3DXFRAME;
        frame->Name = name;
        return frame;
    }
    D3DXMESHCONTAINER* CreateMeshContainer(const char* name, const D3DXMesh& mesh,
                                           const std::vector<MeshMaterial>& materials,
                                           const std::vector<DWORD>& adjacency,
                                           std::unique_ptr<D3DXSkinInfo> skinInfo) override
    {
        ++live;
        auto* container = new D3DXMESHCONTAINER;
        container->Name = name;
        // The mesh arrives by const reference, so the container makes a copy it owns; the skin
        // info arrives as a unique_ptr and is taken over.
        container->pMesh = std::make_unique<D3DXMesh>(mesh);
        container->materials = materials;
        container->adjacency = adjacency;
        container->pSkinInfo = std::move(skinInfo);
        return container;
    }
    // Frees the one frame it is given. The count returns to zero only if D3DXFrameDestroy calls
    // back for every frame and container of the tree.
    void DestroyFrame(D3DXFRAME* frame) override
    {
        --live;
        delete frame;
    }
    void DestroyMeshContainer(D3DXMESHCONTAINER* container) override
    {
        --live;
        delete container;
    }
};

void ExpectVector(const D3DXVECTOR3& actual, float x, float y, float z, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}
} // namespace

TEST(XFileLoaderTest, StaticMeshKeepsOneSubsetPerMaterialInFileOrder)
{
    std::unique_ptr<D3DXMesh> mesh;
    std::vector<MeshMaterial> materials;
    ASSERT_TRUE(D3DXLoadMeshFromX(Fixtures + "static_two_materials.x", &mesh, &materials));
    ASSERT_EQ(materials.size(), 2u);
    // Materials and subsets go by the same index, so a change of order would put the second
    // picture on the first subset.
    EXPECT_EQ(materials[0].textureFilename, "first.png");
    EXPECT_EQ(materials[1].textureFilename, "second.png");
    EXPECT_FLOAT_EQ(materials[1].diffuse.r, 0.5f);
    EXPECT_FLOAT_EQ(materials[0].power, 8.0f);
    ASSERT_EQ(mesh->GetNumSubsets(), 2u);
    EXPECT_EQ(mesh->GetSubset(0).faceCount, 1u);
    EXPECT_EQ(mesh->GetSubset(1).faceCount, 1u);
    EXPECT_EQ(mesh->GetNumFaces(), 2u);
    // Texture coordinates come through as written, v = 0 at the top of the picture.
    for (const MeshVertex& vertex : mesh->Vertices())
        EXPECT_NEAR(vertex.uv.y, 1.0f - vertex.position.y, 1e-6f);
}

TEST(XFileLoaderTest, StaticMeshTakesItsFrameTransform)
{
    std::unique_ptr<D3DXMesh> mesh;
    std::vector<MeshMaterial> materials;
    ASSERT_TRUE(D3DXLoadMeshFromX(Fixtures + "static_box.x", &mesh, &materials));
    D3DXVECTOR3 min, max;
    // The scan starts at the first vertex's position and steps by whole vertices, so the stride is
    // the size of MeshVertex and not of a vector.
    ASSERT_TRUE(D3DXComputeBoundingBox(&mesh->Vertices()[0].position, mesh->GetNumVertices(),
                                       sizeof(MeshVertex), &min, &max));
    // The box measures 4 by 2 by 4 around the centre (1, 1, -1), which takes in the transform of
    // the frame that holds the mesh.
    ExpectVector(min, -1, 0, -3);
    ExpectVector(max, 3, 2, 1);
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_TRUE(materials[0].textureFilename.empty());
}

TEST(XFileLoaderTest, UnreadableFilesFailWithoutAMesh)
{
    const std::string missing = Fixtures + "no_such_mesh.x";
    // A file that exists and can be read but holds no mesh, to set a parse failure beside a
    // missing file.
    const std::string garbage = std::string(QW_SOURCE_DIR) + "/CMakeLists.txt";
    for (const std::string& path : {missing, garbage})
    {
        std::unique_ptr<D3DXMesh> mesh;
        std::vector<MeshMaterial> materials;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(D3DXLoadMeshFromX(path, &mesh, &materials)) << path;
        EXPECT_NE(testing::internal::GetCapturedStdout().find(path), std::string::npos);
        EXPECT_EQ(mesh, nullptr);
        PlainAllocator allocator;
        // A value other than null, so that the check below proves the loader sets root to null on
        // failure. It is only compared and never followed.
        D3DXFRAME* root = reinterpret_cast<D3DXFRAME*>(1);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(D3DXLoadMeshHierarchyFromX(path, &allocator, &root, nullptr)) << path;
        // Ends the capture and drops the text; googletest allows one capture of a stream at a
        // time, so the next CaptureStdout needs this one closed.
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(allocator.live, 0);
    }
}

// assimp makes room for the counts a file claims at once: a count larger than the file itself
// is refused before assimp sees it, as are the forms and nesting we never write and what is no
// regular file. A model that failed is not read again during the run (one line, not one a use).
TEST(XFileLoaderTest, ContentThatWouldEatMemoryOrHangIsRefusedOnceWithALine)
{
    // The process id keeps test runs going on side by side out of each other's files.
    const std::string folder = testing::TempDir() + "qw_xfile_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder);
    const auto fixture = [](const char* name) {
        std::ifstream in(Fixtures + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string box = fixture("static_box.x"), arm = fixture("skin_arm.x");
    const std::size_t count = box.find("Mesh");
    // The position is used as a starting point for the searches below, so the test stops here if
    // the fixture has no such block.
    ASSERT_NE(count, std::string::npos);
    std::string huge = box;
    // Finds the first number after the opening brace, the count the list claims, and swaps
    // everything up to its semicolon for a number far larger than the file could hold.
    const std::size_t first = huge.find_first_of("0123456789", huge.find('{', count));
    huge.replace(first, huge.find(';', first) - first, "2000000000");
    std::string deep = "xof 0303txt 0032\n";
    // 100 blocks are opened and none is closed. The row expects the complaint about depth, so the
    // limit of 64 has to be noticed before the end of the text is.
    for (int i = 0; i < 100; ++i) deep += "Frame f" + std::to_string(i) + " {\n";
    // Most rows spoil a good fixture. If a pattern stopped matching after a change to the fixture,
    // the file would stay whole, load, and fail its row, so the two must be kept in step.
    const struct
    {
        const char* name;
        // The bad indices are the smallest that are wrong: 8 vertices are numbered 0 to 7, so 8 is
        // just past the end, as material 1 is with a single material. 1e39 is a valid number in
        // text but beyond the float limit of about 3.4e38.
        std::string text;
        // A part of the expected message, so each row proves that its own check refused the file
        // and not some other one. The rows for the folder and the pipe have no text because
        // nothing is written for them.
        const char* says;
    } cases[] = {
        {"huge.x", huge, "claims 2000000000 items in"},
        {"truncated.x", box.substr(0, box.size() / 2), "it ends inside a block (cut short?)"},
        // assimp reads through a null pointer at an unknown block in a material list, and at a
        // list whose materials are missing.
        {"unknown.x", std::regex_replace(box, std::regex("Material "), "treaMial "), "block \"treaMial\" (line"},
        {"missing.x", std::regex_replace(box, std::regex("Material \\{"), "] Material {"), "the character ']'"},
        // Indices past their lists, and numbers no float holds.
        {"past.x", std::regex_replace(box, std::regex("3;4,1,5;;"), "3;4,1,8;;"), "it names vertex 8 of 8"},
        {"material.x", std::regex_replace(box, std::regex("0,0,0,0,0,0,0,0,0,0,0,0;;"), "0,0,0,0,0,0,0,0,0,0,0,1;;"),
         "it names material 1 of 1"},
        {"point.x", std::regex_replace(box, std::regex("  -2.0;1.0;2.0;;"), "  -2.0;1.0;1e39;;"), "the number 1e39"},
        {"nan.x", std::regex_replace(box, std::regex("  -2.0;1.0;2.0;;"), "  -2.0;1.0;nan;;"), "expected a number"},
        {"skin.x", std::regex_replace(arm, std::regex("\"Lower\""), "\"Nowhere\""),
         "its skin names the frame \"Nowhere\", which it does not have"},
        {"key.x", std::regex_replace(arm, std::regex("0;4;1.0,0.0,0.0,0.0;;,"), "0;3;1.0,0.0,0.0;;,"),
         "a key of type 0 without its 4 values"},
        {"binary.x", "xof 0303bin 0032" + std::string(64, '\1'), "only the text form"},
        {"deep.x", deep, "nested deeper than 64 blocks"},
        {"folder.x", "", "is a folder, not a file"},
        {"pipe.x", "", "is a pipe, not a file"},
    };
    for (const auto& c : cases)
    {
        const std::string path = folder + c.name;
        // These two are told apart by name because they cannot be written as text. The pipe has no
        // reader, so opening it for output would block the test.
        if (std::string(c.name) == "folder.x")
            std::filesystem::create_directories(path);
        else if (std::string(c.name) == "pipe.x")
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else
            std::ofstream(path, std::ios::binary) << c.text;
        std::unique_ptr<D3DXMesh> mesh;
        std::vector<MeshMaterial> materials;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(D3DXLoadMeshFromX(path, &mesh, &materials)) << c.name;
        const std::string said = testing::internal::GetCapturedStdout();
        // The fixed start with the full path comes first and the row's reason follows, so a user
        // can tell which file failed and why.
        EXPECT_NE(said.find("Could not read the mesh file " + path + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        PlainAllocator allocator;
        D3DXFRAME* root = nullptr;
        // The order of the two loads matters: the static loader has just failed on this path, and
        // the hierarchy loader must know of it and stay silent while still returning false.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(D3DXLoadMeshHierarchyFromX(path, &allocator, &root, nullptr)) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name; // remembered, not read again
    }
    // The honest file beside them still reads, and a comment's numbers count for nothing.
    std::ofstream(folder + "box.x") << box << "// made 2026 with 99999999 vertices less\n";
    std::unique_ptr<D3DXMesh> mesh;
    std::vector<MeshMaterial> materials;
    EXPECT_TRUE(D3DXLoadMeshFromX(folder + "box.x", &mesh, &materials));
    // Takes the pipe and the folder away with the written files. An ASSERT that fails earlier
    // leaves the test before this line.
    std::filesystem::remove_all(folder);
}

TEST(XFileLoaderTest, HierarchyHasTheFramesSkinAndNamedSetsOfTheFile)
{
    PlainAllocator allocator;
    D3DXFRAME* root = nullptr;
    std::unique_ptr<D3DXAnimationController> controller;
    ASSERT_TRUE(D3DXLoadMeshHierarchyFromX(Fixtures + "skin_arm.x", &allocator, &root, &controller));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name, "Root");
    D3DXFRAME* lower = D3DXFrameFind(root, "Lower");
    ASSERT_NE(lower, nullptr);
    // _42 is the y offset in D3DX's row-vector matrices: the Lower joint sits 2 above its parent.
    EXPECT_FLOAT_EQ(lower->TransformationMatrix._42, 2.0f);
    EXPECT_EQ(D3DXFrameFind(root, "Nowhere"), nullptr);

    ASSERT_NE(root->pMeshContainer, nullptr);
    const D3DXMESHCONTAINER& container = *root->pMeshContainer;
    EXPECT_EQ(container.pMesh->GetNumVertices(), 6u);
    // One neighbour entry for each of a face's three edges.
    EXPECT_EQ(container.adjacency.size(), container.pMesh->GetNumFaces() * 3);
    ASSERT_EQ(container.materials.size(), 1u);
    EXPECT_EQ(container.materials[0].textureFilename, "arm.png");
    ASSERT_NE(container.pSkinInfo, nullptr);
    ASSERT_EQ(container.pSkinInfo->GetNumBones(), 2u);
    EXPECT_STREQ(container.pSkinInfo->GetBoneName(1), "Lower");
    // The offset matrix takes a vertex from mesh space into the bone's space, so it undoes the
    // joint's height of 2.
    EXPECT_FLOAT_EQ(container.pSkinInfo->GetBoneOffsetMatrix(1)->_42, -2.0f);

    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->GetNumAnimationSets(), 3u);
    const char* names[] = {"Arm_Bend", "Arm_Wave", "Exit_Play"};
    const double periods[] = {1.0, 2.0, 0.5};
    for (UINT i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(controller->GetAnimationSet(i)->GetName(), names[i]);
        EXPECT_DOUBLE_EQ(controller->GetAnimationSet(i)->GetPeriod(), periods[i]);
        // Looking up by name must lead back to the index the set was read from, and an unknown
        // name gives -1.
        EXPECT_EQ(controller->GetAnimationSetIndex(names[i]), static_cast<int>(i));
    }
    EXPECT_EQ(controller->GetAnimationSetIndex("Player_Jump"), -1);

    // The tree goes back through the same allocator that made it. The controller is still alive
    // here but must not be advanced any more, as the frames it moves are gone.
    D3DXFrameDestroy(root, &allocator);
    EXPECT_EQ(allocator.live, 0);
}

TEST(XFileLoaderTest, StaticFileHasNoController)
{
    PlainAllocator allocator;
    D3DXFRAME* root = nullptr;
    std::unique_ptr<D3DXAnimationController> controller;
    ASSERT_TRUE(D3DXLoadMeshHierarchyFromX(Fixtures + "static_box.x", &allocator, &root, &controller));
    // The load succeeds even so: a file without animation leaves the controller null, which
    // callers have to check before using it.
    EXPECT_EQ(controller, nullptr);
    D3DXFrameDestroy(root, &allocator);
    EXPECT_EQ(allocator.live, 0);
}

TEST(XFileLoaderTest, SkinningMovesVerticesWithTheTurningBone)
{
    PlainAllocator allocator;
    D3DXFRAME* root = nullptr;
    std::unique_ptr<D3DXAnimationController> controller;
    ASSERT_TRUE(D3DXLoadMeshHierarchyFromX(Fixtures + "skin_arm.x", &allocator, &root, &controller));
    // Half of Arm_Bend: the lower bone has turned 45 degrees about z around (0, 2, 0).
    controller->AdvanceTime(0.5);
    // The frames are read after AdvanceTime, which has written the pose into their matrices. No
    // RegisterFrames call is needed here, as the loader has already tied the controller to the
    // tree.
    D3DXFRAME* upper = D3DXFrameFind(root, "Upper");
    D3DXFRAME* lower = D3DXFrameFind(root, "Lower");
    // Upper is taken as the top of the chain, so the result is right only while the frames above
    // it add no transform of their own.
    D3DXMATRIX upperCombined = upper->TransformationMatrix, lowerCombined;
    // With row vectors the child's matrix stands on the left: a point goes through Lower first and
    // then through its parent.
    D3DXMatrixMultiply(&lowerCombined, &lower->TransformationMatrix, &upperCombined);

    const D3DXMESHCONTAINER& container = *root->pMeshContainer;
    const D3DXSkinInfo& skin = *container.pSkinInfo;
    D3DXMATRIX bones[2];
    // The offset comes first, bringing the vertex into bone space, and the posed matrix then puts
    // it back into the world. The array has to follow the skin's own bone order, in which 1 is
    // Lower.
    D3DXMatrixMultiply(&bones[0], skin.GetBoneOffsetMatrix(0), &upperCombined);
    D3DXMatrixMultiply(&bones[1], skin.GetBoneOffsetMatrix(1), &lowerCombined);
    // UpdateSkinnedMesh gets bare pointers, so the target must already have room for as many
    // vertices as the source.
    std::vector<MeshVertex> skinned(container.pMesh->GetNumVertices());
    ASSERT_TRUE(skin.UpdateSkinnedMesh(bones, container.pMesh->Vertices().data(), skinned.data()));

    const float c = std::cos(D3DX_PI / 4), s = std::sin(D3DX_PI / 4);
    for (DWORD i = 0; i < skinned.size(); ++i)
    {
        const D3DXVECTOR3& rest = container.pMesh->Vertices()[i].position;
        // (x, y - 2) turned by D3DXMatrixRotationZ(45 degrees), then moved back up.
        const D3DXVECTOR3 turned(rest.x * c - (rest.y - 2) * s, rest.x * s + (rest.y - 2) * c + 2, 0);
        // Vertices up to y = 1 follow Upper alone and stay at rest, those above 3 follow Lower
        // alone, and those between are the even mean of both positions.
        D3DXVECTOR3 expected = rest;
        if (rest.y > 3)
            expected = turned;
        else if (rest.y > 1)
            expected = (rest + turned) * 0.5f;
        ExpectVector(skinned[i].position, expected.x, expected.y, expected.z);
        // A turn about z leaves a normal along z as it is. The bone matrices also carry offsets
        // along y, so a normal moved like a position would show here.
        if (rest.y > 3) ExpectVector(skinned[i].normal, 0, 0, -1);
    }
    D3DXFrameDestroy(root, &allocator);
}
