/*
 * Checks a renderable's life as a level drives it: reading its XML properties, creating the mesh
 * its name calls for, joining a draw layer, updating, cloning, writing itself back and being
 * freed. Most tests go through the fixture's Read, which attaches a new Renderable to a shared
 * game object before deserializing it, since reading needs the owner. Meshes, textures and draw
 * lists live in global managers, so the order of teardown matters. There is no device, so the
 * tests look at state, written XML and printed messages, not at pictures.
 */
#include "MeshTestFolder.h"
#include "unit/objects/WrittenElement.h"

#include "core/Globals.h"
#include "graphics/Animated3DSprite.h"
#include "graphics/MeshManager.h"
#include "graphics/PrimitivesMesh.h"
#include "graphics/Quad2D.h"
#include "graphics/RenderManager.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "graphics/StaticMesh.h"
#include "graphics/TextureManager.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>

namespace
{
// Holds the owner object and the XML document for Read. GoogleTest allows one stderr capture at a
// time, so a test that wants to see stderr itself has to end the fixture's capture and start
// another before it returns.
class RenderableTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        RegisterComponents();
        testing::internal::CaptureStderr(); // textures have no device to load into
    }
    void TearDown() override
    {
        stderrText = testing::internal::GetCapturedStderr();
        // Components are freed before the managers go, because a renderable takes itself out of
        // RenderManager's lists when it is freed.
        object.FreeComponents();
        RenderManager::Destroy();
        TextureManager::Destroy();
        MeshManager::Destroy();
    }

    // Reads a renderable from the property elements of a component element, as a level does.
    Renderable* Read(const char* properties)
    {
        // The properties get a Component element around them because an XML document needs a
        // single root.
        const std::string text = std::string("<Component type=\"Renderable\">") + properties + "</Component>";
        document.Parse(text.c_str());
        auto* renderable = new Renderable;
        // Attached before reading: deserializing sets the owner's pivot from the mesh bounds and
        // names the owner in its messages.
        object.AddComponent(renderable);
        // Deserialize takes the first property element, not the Component around it, and goes on
        // through its siblings.
        renderable->Deserialize(document.FirstChildElement()->FirstChildElement());
        return renderable;
    }

    // Declared before object, so it is destroyed after it and the files outlast the components
    // that use them.
    MeshTestFolder folder{"qw_renderable_test"};
    GameObject object{"Thing"};
    tinyxml2::XMLDocument document;
    std::string stderrText;
};
} // namespace

TEST_F(RenderableTest, MeshNameChoosesTheKindOfMeshAndWhereItLoadsFrom)
{
    struct Case
    {
        const char* name;
        int kind; // -1: no mesh
        const char* path;
    };
    // The kind comes from a case-sensitive search inside the name, with static_ looked for before
    // skin_. The path is cut from where the match starts, which drops a folder such as Level1 and
    // turns old_skin_static_.x into static_.x. Primitives and quads keep their name as the path.
    const Case cases[] = {
        {"static_tree.x", MESH_STATIC, "Art Assets\\Models\\static_tree.x"},
        {"Level1\\static_rock.x", MESH_STATIC, "Art Assets\\Models\\static_rock.x"},
        {"skin_player.x", MESH_SKINNED, "Art Assets\\Models\\skin_player.x"},
        {"static_skin_both.x", MESH_STATIC, "Art Assets\\Models\\static_skin_both.x"}, // static_ wins
        {"old_skin_static_.x", MESH_STATIC, "Art Assets\\Models\\static_.x"},
        {"D3DXSphere", MESH_PRIMITIVE, "D3DXSphere"},
        {"D3DXCube", MESH_PRIMITIVE, "D3DXCube"},
        {"d3dxsphere", -1, ""},
        {"ArrowQuad2D", MESH_QUAD, "ArrowQuad2D"},
        {"tree.x", -1, ""},
        {"", -1, ""},
    };
    for (const Case& c : cases)
    {
        // A starting value that no case expects, so that a name without a kind is seen to empty
        // the path and not merely leave it alone.
        std::string path = "unchanged";
        const std::unique_ptr<Mesh> mesh = MeshForName(c.name, &path);
        EXPECT_EQ(mesh ? mesh->meshType : -1, c.kind) << c.name;
        EXPECT_EQ(path, c.path) << c.name;
    }
}

TEST_F(RenderableTest, ReadsItsPropertiesCreatesTheMeshAndJoinsItsLayer)
{
    Renderable* renderable =
        Read("<Mesh name=\"static_box.x\"/><Texture name=\"ignored.png\"/>"
             "<DrawLayer drawLayer=\"World\"/><MeshCastShadowFlag meshCastShadowFlag=\"0\"/>"
             "<CellShadeFlag value=\"1\"/><EmissiveFlag value=\"1\"/>"
             "<InitialVisible value=\"0\"/><RenderAlpha value=\"0.5\"/>");
    ASSERT_NE(renderable->mesh, nullptr);
    EXPECT_EQ(renderable->mesh->meshType, MESH_STATIC);
    EXPECT_FALSE(renderable->mesh->visible);
    EXPECT_EQ(renderable->castShadow, 0);
    EXPECT_EQ(renderable->receiveShadow, 1); // absent: stays on
    EXPECT_EQ(renderable->cellShade, 1);
    EXPECT_EQ(renderable->emissive, 1);
    EXPECT_FLOAT_EQ(renderable->renderAlpha, 0.5f);
    EXPECT_EQ(renderable->textureName, "ignored.png");
    // The mesh bounds gave the owner its pivot (the fixture box's centre).
    EXPECT_NEAR(object.transform->pivot.x, 1.0f, 1e-5f);
    EXPECT_NEAR(object.transform->pivot.z, -1.0f, 1e-5f);
    const std::vector<Renderable*>& world = RenderManager::Instance()->worldList;
    // Counted, not just found, so that joining the list twice would fail too.
    EXPECT_EQ(std::count(world.begin(), world.end(), renderable), 1);

    renderable->Free();
    EXPECT_EQ(renderable->mesh, nullptr);
    EXPECT_TRUE(RenderManager::Instance()->worldList.empty());
}

TEST_F(RenderableTest, UnknownLayerJoinsNoListAndASphereDrawsNothing)
{
    // Layer names are case-sensitive: world is not World, so the renderable is in no list although
    // its mesh exists.
    Renderable* renderable = Read("<Mesh name=\"D3DXSphere\"/><DrawLayer drawLayer=\"world\"/>");
    ASSERT_NE(renderable->mesh, nullptr);
    EXPECT_EQ(renderable->mesh->d3dxMesh, nullptr);
    // There is nothing to compare here; with no D3DX mesh behind it, Draw has to return without
    // using one.
    renderable->Draw();
    RenderManager* lists = RenderManager::Instance();
    EXPECT_TRUE(lists->worldList.empty() && lists->particleList.empty() && lists->uiWorldList.empty());
}

// A saved renderable must read back as it was: its texture, and both shadow flags whatever they
// are, since reading turns a missing one on.
TEST_F(RenderableTest, WritesTextureAndShadowFlagsAndInitialVisibleOnlyWhenHidden)
{
    struct Case
    {
        const char* why;
        const char* properties;
        const char* written;
    };
    // Whole strings are compared, so the order of the elements counts as well. DrawLayer and both
    // shadow flags are written even at their defaults, and the layer even when empty; the texture,
    // cell shade, emissive, alpha and visibility elements appear just when they differ from the
    // default.
    const Case cases[] = {
        {"defaults: both shadow flags on; the texture kept",
         "<Mesh name=\"static_box.x\"/><Texture name=\"t.png\"/><DrawLayer drawLayer=\"World\"/>",
         "<Component type=\"Renderable\"><Mesh name=\"static_box.x\"/><Texture name=\"t.png\"/>"
         "<DrawLayer drawLayer=\"World\"/>"
         "<MeshCastShadowFlag meshCastShadowFlag=\"1\"/><MeshReceiveShadowFlag meshReceiveShadowFlag=\"1\"/>"
         "</Component>"},
        {"flags off stay off; set flags, alpha and hidden are written",
         "<Mesh name=\"static_box.x\"/><DrawLayer drawLayer=\"UIWorld\"/>"
         "<MeshCastShadowFlag meshCastShadowFlag=\"0\"/><MeshReceiveShadowFlag meshReceiveShadowFlag=\"0\"/>"
         "<CellShadeFlag value=\"1\"/><EmissiveFlag value=\"1\"/><RenderAlpha value=\"0.25\"/>"
         "<InitialVisible value=\"0\"/>",
         "<Component type=\"Renderable\"><Mesh name=\"static_box.x\"/><DrawLayer drawLayer=\"UIWorld\"/>"
         "<MeshCastShadowFlag meshCastShadowFlag=\"0\"/><MeshReceiveShadowFlag meshReceiveShadowFlag=\"0\"/>"
         "<CellShadeFlag value=\"1\"/><EmissiveFlag value=\"1\"/><RenderAlpha value=\"0.25\"/>"
         "<InitialVisible value=\"0\"/></Component>"},
        {"visible and no texture stay unwritten", "<Mesh name=\"static_box.x\"/><InitialVisible value=\"1\"/>",
         "<Component type=\"Renderable\"><Mesh name=\"static_box.x\"/><DrawLayer drawLayer=\"\"/>"
         "<MeshCastShadowFlag meshCastShadowFlag=\"1\"/><MeshReceiveShadowFlag meshReceiveShadowFlag=\"1\"/>"
         "</Component>"},
    };
    for (const Case& c : cases)
    {
        // Every pass adds another renderable to the same object; they stay there until TearDown
        // frees them together.
        Renderable* renderable = Read(c.properties);
        EXPECT_EQ(Written(*renderable), c.written) << c.why;
    }
}

TEST_F(RenderableTest, FadeAlphaStopsAtMinusATenth)
{
    Renderable* renderable = Read("<Mesh name=\"D3DXCube\"/>");
    renderable->renderAlpha = 0.8f;
    frameTime = 0.25;
    // A call takes off speed times frame time, 2.0 * 0.25 = 0.5. So 0.8 goes to 0.3, then stops at
    // -0.1, and a further call leaves it there, although the target passed is 0.
    const float expected[] = {0.3f, -0.1f, -0.1f}; // 0.3 - 0.5 would be -0.2
    for (float alpha : expected)
    {
        renderable->FadeAlpha(2.0f, 0.0f);
        EXPECT_NEAR(renderable->renderAlpha, alpha, 1e-6f);
    }
    // A target above the current alpha does nothing.
    renderable->FadeAlpha(2.0f, 1.0f);
    EXPECT_NEAR(renderable->renderAlpha, -0.1f, 1e-6f);
    // The frame time is global, and a value left behind would move things in later tests.
    frameTime = 0.0;
}

TEST_F(RenderableTest, SkinnedMeshOnlyFromASkinnedRenderable)
{
    Renderable* skinned = Read("<Mesh name=\"skin_arm.x\"/><DrawLayer drawLayer=\"World\"/>");
    ASSERT_NE(skinned->GetSkinnedMesh(), nullptr);
    EXPECT_EQ(skinned->GetSkinnedMesh()->maxSets, 3u);

    GameObject other("Other");
    auto* plain = new Renderable;
    other.AddComponent(plain);
    // Calls CreateMesh directly, with no texture name, because Read would attach the renderable to
    // the fixture's object.
    plain->CreateMesh("", "static_box.x", &other);
    // Ends the fixture's capture, dropping what the mesh loads printed, so that the next one holds
    // the error line alone.
    testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_EQ(plain->GetSkinnedMesh(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Renderable Error] This renderable component has no skinned Mesh\n");
    // Gives TearDown a capture to end again.
    testing::internal::CaptureStderr();
    // The fixture frees the components of its own object, not those of this local one.
    other.FreeComponents();
}

TEST_F(RenderableTest, CloneMakesItsOwnMeshWithTheSameVisibility)
{
    Renderable* renderable = Read("<Mesh name=\"static_box.x\"/><DrawLayer drawLayer=\"World\"/>"
                                  "<CellShadeFlag value=\"1\"/><InitialVisible value=\"0\"/>"
                                  "<MeshCastShadowFlag meshCastShadowFlag=\"0\"/><EmissiveFlag value=\"1\"/>");
    GameObject copyOwner("Copy");
    auto* copy = static_cast<Renderable*>(renderable->Clone(&copyOwner));
    ASSERT_NE(copy, nullptr);
    // Clone is told the new owner but does not attach the copy; that is left to the caller.
    copyOwner.AddComponent(copy);
    ASSERT_NE(copy->mesh, nullptr);
    EXPECT_NE(copy->mesh.get(), renderable->mesh.get());
    EXPECT_FALSE(copy->mesh->visible);
    // The flags come along, so a copy placed in the editor saves as its original does.
    EXPECT_EQ(copy->cellShade, 1);
    EXPECT_EQ(copy->castShadow, 0);
    EXPECT_EQ(copy->emissive, 1);
    EXPECT_EQ(Written(*copy), Written(*renderable));
    EXPECT_EQ(RenderManager::Instance()->worldList.size(), 2u);
    copyOwner.FreeComponents();
    // Freeing the copy takes out its own entry and leaves the original's.
    EXPECT_EQ(RenderManager::Instance()->worldList.size(), 1u);
}

TEST_F(RenderableTest, SpriteWithNoPlaySpeedNeverAdvances)
{
    const unsigned char white[4] = {255, 255, 255, 255};
    folder.WritePicture("Sheet.png", 128, 32, white);
    // Puts the textured quad on the object first; the sprite below finds its quad through its
    // owner.
    Read("<Mesh name=\"Quad2D\"/><Texture name=\"Sheet.png\"/><DrawLayer drawLayer=\"UIWorld\"/>");
    struct Case
    {
        const char* speed; // "PlaySpeed" element, or none
        int columnAfterSixUpdates;
    };
    // 4 frames per second at quarter-second frames: the timer fills on one update and the
    // column steps on the next, so six updates show column 3.
    const Case cases[] = {{"<PlaySpeed value=\"0\"/>", 0}, {"", 0}, {"<PlaySpeed value=\"4\"/>", 3}};
    for (const Case& c : cases)
    {
        const std::string text = std::string("<Component type=\"Animated3DSprite\"><GridWidth value=\"32\"/>"
                                             "<GridHeight value=\"32\"/><NumOfAnimFrame value=\"4\"/>") +
                                 c.speed + "</Component>";
        tinyxml2::XMLDocument xml;
        xml.Parse(text.c_str());
        Animated3DSprite sprite;
        // The sprite is a local variable, so it is pointed at its owner and not added to it, which
        // would hand it over to be freed.
        sprite.owner = &object;
        sprite.Deserialize(xml.FirstChildElement()->FirstChildElement());
        sprite.Initialize();
        ASSERT_NE(sprite.quad, nullptr);
        EXPECT_EQ(sprite.quad->textureWidth, 128);
        frameTime = 0.25;
        for (int i = 0; i < 6; ++i)
            sprite.Update();
        EXPECT_EQ(sprite.column, c.columnAfterSixUpdates) << c.speed;
        // A column is 32 / 128 = 0.25 of the sheet wide, so column 3 starts at 0.75.
        EXPECT_NEAR(sprite.quad->textureMatrix._31, c.columnAfterSixUpdates * 0.25f + 0.000001f, 1e-6f)
            << c.speed;
    }
    frameTime = 0.0;
}

// A level can pose a skinned object no behaviour animates: the set, the time into it and the
// speed (0 holds the pose). The arm fixture's "Arm_Wave" slides the arm to x = 1 at 1 s.
TEST_F(RenderableTest, InitialAnimationPosesASkinnedMeshAndIsWrittenBack)
{
    struct Case
    {
        const char* properties;
        int set;        // the set playing, -1: none was started
        float position; // track position after four updates of 0.125 s
        const char* printed;
    };
    // The four updates add 0.5 s at the default speed of 1: a start of 0.25 gives 0.75, and no
    // start time gives 0.5. At speed 0 the track stays at the 0.5 it was given. An unknown set
    // starts nothing and prints a line.
    const Case cases[] = {
        {"<InitialAnimation name=\"Arm_Wave\" time=\"0.5\" speed=\"0\"/>", 1, 0.5f, ""},
        {"<InitialAnimation name=\"Arm_Wave\" time=\"0.25\"/>", 1, 0.75f, ""},
        {"<InitialAnimation name=\"Arm_Wave\"/>", 1, 0.5f, ""},
        {"<InitialAnimation name=\"Arm_Flap\" time=\"0.5\"/>", -1, 0.0f,
         "Renderable: skin_arm.x has no animation set \"Arm_Flap\"\n"},
    };
    for (const Case& c : cases)
    {
        const std::string text = std::string("<Component type=\"Renderable\"><Mesh name=\"skin_arm.x\"/>") +
                                 c.properties + "</Component>";
        tinyxml2::XMLDocument xml;
        xml.Parse(text.c_str());
        GameObject posed("Posed");
        auto* renderable = new Renderable;
        posed.AddComponent(renderable);
        // Captured around Deserialize alone, because that is where the set is looked up and a
        // wrong name is reported.
        testing::internal::CaptureStdout();
        renderable->Deserialize(xml.FirstChildElement()->FirstChildElement());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.properties;
        SkinnedMesh* mesh = renderable->GetSkinnedMesh();
        ASSERT_NE(mesh, nullptr);
        frameTime = 0.125;
        for (int i = 0; i < 4; ++i)
            renderable->Update();
        frameTime = 0.0;
        if (c.set < 0)
        {
            EXPECT_EQ(mesh->playMode, PLAY_STOPPED) << c.properties;
            // Both ways out of the loop free the components, since posed lives for one case.
            posed.FreeComponents();
            continue;
        }
        EXPECT_EQ(mesh->currentSet, c.set) << c.properties;
        EXPECT_EQ(mesh->playMode, PLAY_LOOP) << c.properties;
        D3DXTRACK_DESC track;
        mesh->controller->GetTrackDesc(0, &track);
        EXPECT_NEAR(track.Position, c.position, 1e-5) << c.properties;
        const auto* upper = static_cast<const Frame*>(D3DXFrameFind(mesh->rootFrame, "Upper"));
        ASSERT_NE(upper, nullptr);
        // The arm moves one unit in one second, so its x should equal the track position. This
        // shows that the pose reached the frame matrices and not just the controller.
        EXPECT_NEAR(upper->combinedTransform._41, c.position, 1e-4f) << c.properties;

        // the copy starts in the same pose, and the pose survives a save
        GameObject copyOwner("Copy");
        auto* copy = static_cast<Renderable*>(renderable->Clone(&copyOwner));
        copyOwner.AddComponent(copy);
        // Checked before any update of the copy, so the set must have been started by cloning.
        EXPECT_EQ(copy->GetSkinnedMesh()->currentSet, c.set) << c.properties;
        EXPECT_NE(Written(*renderable).find("<InitialAnimation name=\"Arm_Wave\""), std::string::npos);
        copyOwner.FreeComponents();
        posed.FreeComponents();
    }
}

// A mesh name without its kind draws nothing; the line names the object and the name, so the
// invisible thing in the level can be found and mended.
TEST_F(RenderableTest, MeshNameWithoutItsKindSaysSo)
{
    // Named before reading, because the message is printed while the mesh is being created.
    object.name = "Crate7";
    testing::internal::CaptureStdout();
    Renderable* renderable = Read("<Mesh name=\"crate.x\"/>");
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(renderable->mesh, nullptr);
    // Searched for within the output, so other lines printed while reading do not matter.
    EXPECT_NE(said.find("Renderable of Crate7: mesh name \"crate.x\" names no kind of mesh"), std::string::npos)
        << said;
}
