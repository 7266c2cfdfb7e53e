#include "graphics/Debug.h"
#include "unit/platform/gfx/GfxTestContext.h"

#include "core/Globals.h"
#include "graphics/MeshManager.h"
#include "graphics/TextureManager.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class DebugTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(QW_GAME_DIR);
        debugMode = false;
    }
    void TearDown() override
    {
        Debug::Destroy();
        MeshManager::Destroy();
        TextureManager::Destroy();
        debugMode = false;
        std::filesystem::current_path(previous);
    }
    std::filesystem::path previous;
};

// A mouse with the button held, its ray pointing along +z at (x, y).
GizmoMouse Held(float x, float y, D3DXVECTOR3 movement = {0.0f, 0.0f, 0.0f})
{
    GizmoMouse mouse;
    mouse.rayOrigin = D3DXVECTOR3(x, y, -200.0f);
    mouse.rayDirection = D3DXVECTOR3(0.0f, 0.0f, 3.0f);
    mouse.movement = movement;
    mouse.leftHeld = true;
    return mouse;
}

void ExpectAt(const D3DXVECTOR3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}
} // namespace

TEST_F(DebugTest, MarkersAreRecordedOnlyWhileTheDebugDisplayIsOn)
{
    Debug& debug = *Debug::Instance();
    const D3DXVECTOR3 light(1.0f, 2.0f, 3.0f);
    debug.AddMarker(5.0f, light, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(debug.markers.empty());

    debugMode = true;
    debug.AddMarker(7.0f, light, 1.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(debug.markers.size(), 1u);
    EXPECT_EQ(debug.markers[0].radius, 7.0f);
    ExpectAt(debug.markers[0].position, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(debug.markers[0].sphere->colour, D3DXCOLOR(1.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(DebugTest, UpdateDiscardsTheFramesMarkersAndLinesWhetherDrawnOrNot)
{
    Debug& debug = *Debug::Instance();
    debugMode = true;
    debug.AddMarker(1.0f, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f, 1.0f, 1.0f, 1.0f);
    debug.AddLine({0, 0, 0, 1, 1, 1, 1, 0, 0, 1});
    debug.AddLine({0, 0, 0, 2, 2, 2, 0, 1, 0, 1});
    EXPECT_EQ(debug.lines.size(), 2u);
    debug.Update(GizmoMouse{});
    EXPECT_TRUE(debug.markers.empty());
    EXPECT_TRUE(debug.lines.empty());
}

TEST(DebugLineColour, ChannelsAreClampedScaledAndRounded)
{
    struct Case
    {
        float r, g, b, a;
        D3DCOLOR expected;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, 1.0f, 0xFFFF0000},
        {0.5f, 0.25f, 0.75f, 1.0f, 0xFF8040BF}, // 127.5 rounds up, 63.75 to 64, 191.25 to 191
        {2.0f, -1.0f, 0.0f, 0.0f, 0x00FF0000},  // out of range is clamped
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineColour(c.r, c.g, c.b, c.a), c.expected)
            << c.r << " " << c.g << " " << c.b << " " << c.a;
}

TEST_F(DebugTest, SelectingAnObjectPlacesTheArrowsAroundIt)
{
    Debug& debug = *Debug::Instance();
    debug.LoadArrows();
    GameObject crate("Crate");
    crate.transform->position = D3DXVECTOR3(10.0f, 20.0f, 30.0f);
    debug.Select(&crate);
    ExpectAt(debug.gizmoPosition, 10.0f, 20.0f, 30.0f);
    ExpectAt(debug.arrows[0].transform.position, 50.0f, 20.5f, 30.0f);
    ExpectAt(debug.arrows[1].transform.position, 10.0f, 60.0f, 30.0f);
    ExpectAt(debug.arrows[2].transform.position, 10.0f, 20.5f, 70.0f);
    // The model points up y: the x arrow is turned onto x, the z arrow onto z.
    D3DXVECTOR3 tip, up(0.0f, 1.0f, 0.0f);
    D3DXVec3TransformNormal(&tip, &up, &debug.arrows[0].transform.world);
    ExpectAt(tip, 2.5f, 0.0f, 0.0f);
    D3DXVec3TransformNormal(&tip, &up, &debug.arrows[2].transform.world);
    ExpectAt(tip, 0.0f, 0.0f, 2.5f);
    debug.Select(nullptr);
    EXPECT_EQ(debug.selected, nullptr);
}

TEST_F(DebugTest, AGrabbedArrowDragsOnlyAlongItsAxisUntilTheButtonIsReleased)
{
    Debug& debug = *Debug::Instance();
    debug.LoadArrows();
    ASSERT_NE(debug.arrows[0].mesh->d3dxMesh, nullptr) << "static_arrow.x";
    GameObject crate("Crate"), lid("Lid");
    crate.transform->AddChild(lid.transform.Get());
    lid.transform->position = D3DXVECTOR3(0.0f, 5.0f, 0.0f);
    debug.Select(&crate);

    // The x arrow reaches from x = 40 outwards at height 0.5; the ray passes through it.
    debug.Update(Held(50.0f, 0.5f, D3DXVECTOR3(4.0f, 9.0f, 9.0f)));
    EXPECT_TRUE(debug.arrows[0].grabbed);
    EXPECT_FALSE(debug.arrows[1].grabbed);
    ExpectAt(crate.transform->position, 4.0f, 0.0f, 0.0f);
    ExpectAt(lid.transform->position, 4.0f, 5.0f, 0.0f); // children move by the same displacement
    ExpectAt(debug.arrows[0].transform.position, 44.0f, 0.5f, 0.0f);

    // Passing over the y arrow (now at x = 4, reaching up from y = 40) while held changes nothing.
    debug.Update(Held(4.0f, 50.0f, D3DXVECTOR3(2.0f, 7.0f, 0.0f)));
    EXPECT_TRUE(debug.arrows[0].grabbed);
    EXPECT_FALSE(debug.arrows[1].grabbed);
    ExpectAt(crate.transform->position, 6.0f, 0.0f, 0.0f);

    // Releasing lets go; the mouse moving on moves nothing.
    GizmoMouse released = Held(4.0f, 50.0f, D3DXVECTOR3(3.0f, 3.0f, 3.0f));
    released.leftHeld = false;
    debug.Update(released);
    EXPECT_FALSE(debug.arrows[0].grabbed || debug.arrows[1].grabbed || debug.arrows[2].grabbed);
    ExpectAt(crate.transform->position, 6.0f, 0.0f, 0.0f);

    // Held again over the y arrow: now it is the y axis that moves.
    debug.Update(Held(6.0f, 50.0f, D3DXVECTOR3(3.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(debug.arrows[1].grabbed);
    ExpectAt(crate.transform->position, 6.0f, 2.0f, 0.0f);

    // A held button over empty space grabs nothing.
    debug.Update(released);
    debug.Update(Held(-300.0f, -300.0f, D3DXVECTOR3(3.0f, 3.0f, 3.0f)));
    EXPECT_FALSE(debug.arrows[0].grabbed || debug.arrows[1].grabbed || debug.arrows[2].grabbed);
    ExpectAt(crate.transform->position, 6.0f, 2.0f, 0.0f);
    debug.Select(nullptr);
}

TEST_F(DebugTest, LinesAreDrawnInTheirColourAndMarkersAreDeletedOnceDrawn)
{
    std::unique_ptr<gfx::Device> device = gfxtest::MakeDevice(64, 64);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    Debug& debug = *Debug::Instance();
    debug.CreateLineBuffer();
    device->SetRenderState(gfx::RenderState::Lighting, FALSE);
    device->SetRenderState(gfx::RenderState::ZEnable, FALSE);
    // Identity transforms: clip space. One line across the middle row, one down the middle column.
    debug.AddLine({-1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f});
    debug.AddLine({0.25f, -1.0f, 0.5f, 0.25f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f});
    debugMode = true;
    debug.AddMarker(0.5f, D3DXVECTOR3(0.0f, 0.0f, 0.5f), 0.0f, 1.0f, 1.0f, 1.0f);

    device->Clear(0, nullptr, gfx::CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(device->BeginScene());
    debug.DrawMarkers();
    // As the frame does between the batches.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(gfx::TransformState::World, &identity);
    debug.DrawLines();
    device->EndScene();
    EXPECT_TRUE(debug.markers.empty());
    EXPECT_EQ(debug.lines.size(), 2u) << "lines stay until the frame's Update";
    EXPECT_EQ(device->GetRenderState(gfx::RenderState::FillMode), static_cast<DWORD>(gfx::FILL_SOLID));

    const gfxtest::Picture picture = gfxtest::Read(*device, device->GetBackBuffer());
    // Outside the marker's sphere only the lines are drawn: the red row and the blue column.
    for (const UINT x : {2u, 8u, 58u})
        EXPECT_TRUE(picture.At(x, 31).r > 0.5f || picture.At(x, 32).r > 0.5f) << x;
    for (const UINT y : {2u, 8u, 58u})
        EXPECT_TRUE(picture.At(39, y).b > 0.5f || picture.At(40, y).b > 0.5f) << y;
    EXPECT_LT(picture.At(8, 8).r + picture.At(8, 8).b, 0.1f);
}
