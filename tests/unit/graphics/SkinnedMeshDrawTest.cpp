/*
 * Draws the skinned arm with a device of 64 by 64 pixels and reads the back buffer to see where
 * red pixels lie before and after the animation has turned the upper half. An orthographic view
 * maps world positions linearly to pixels, so PixelOf can say where to look and IsArm what to
 * expect there. The global frameTime sets how far each Update moves the animation, and a draw must
 * follow the Update whose pose it is to show.
 */
#include "MeshTestFolder.h"
#include "unit/platform/gfx/GfxTestContext.h"

#include "core/Globals.h"
#include "graphics/MeshManager.h"
#include "graphics/SkinnedMesh.h"
#include "graphics/TextureManager.h"

#include <gtest/gtest.h>

namespace
{
constexpr int Size = 64;
constexpr float View = 12.0f; // world units across the picture, centred on (0, 2)

// Pixel of a world point in the picture.
std::pair<UINT, UINT> PixelOf(float x, float y)
{
    // Pixel rows count downwards, so y is negated: (0, 3.5) gives pixel (32, 24) and (-1.5, 2)
    // gives (24, 32). To stay inside the picture, x has to lie from -6 to just below 6 and y from
    // just above -4 to 8.
    return {static_cast<UINT>(Size / 2 + x * Size / View),
            static_cast<UINT>(Size / 2 - (y - 2.0f) * Size / View)};
}

bool IsArm(const gfxtest::Picture& picture, float x, float y)
{
    const auto [px, py] = PixelOf(x, y);
    const gfxtest::Pixel p = picture.At(px, py);
    // Green and blue must be near zero too, so neither the black background nor a white surface
    // passes.
    return p.r > 0.9f && p.g < 0.1f && p.b < 0.1f;
}
} // namespace

TEST(SkinnedMeshDrawTest, DrawsTheSkinnedPoseWithItsTexture)
{
    std::unique_ptr<gfx::Device> device = gfxtest::MakeDevice(Size, Size);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    {
        MeshTestFolder folder("qw_skinned_draw_test");
        const unsigned char red[4] = {255, 0, 0, 255};
        folder.WritePicture("Art Assets/Models/arm.png", 4, 4, red);
        SkinnedMesh mesh;
        ASSERT_TRUE(mesh.Load("Art Assets\\Models\\skin_arm.x", ""));
        ASSERT_NE(mesh.texture, nullptr);

        D3DXMATRIX world, view, projection;
        D3DXMatrixIdentity(&world);
        const D3DXVECTOR3 eye(0, 2, -10), at(0, 2, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixOrthoLH(&projection, View, View, 0.1f, 100.0f);
        device->SetRenderState(gfx::RenderState::Lighting, FALSE); // vertex colour times the texture
        device->SetTransform(gfx::TransformState::World, &world);
        device->SetTransform(gfx::TransformState::View, &view);
        device->SetTransform(gfx::TransformState::Projection, &projection);
        const auto draw = [&]
        {
            device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
            mesh.Draw();
            return gfxtest::Read(*device, device->GetBackBuffer());
        };

        frameTime = 0.0;
        mesh.Update(); // the bind pose: the arm stands straight up
        const gfxtest::Picture straight = draw();
        EXPECT_TRUE(IsArm(straight, 0.0f, 3.5f));
        EXPECT_FALSE(IsArm(straight, -1.5f, 2.0f));

        // Nearly a quarter turn later the upper half lies along -x, drawn from the new vertices.
        mesh.PlayAnimation("Arm_Bend", 1, 0.5f, 0.5f, 0.5f);
        // Just short of the set's length of 1 s, so that the loop does not start over.
        frameTime = 0.96;
        mesh.Update();
        const gfxtest::Picture bent = draw();
        EXPECT_FALSE(IsArm(bent, 0.0f, 3.5f));
        EXPECT_TRUE(IsArm(bent, -1.5f, 2.0f));
        EXPECT_TRUE(IsArm(bent, 0.0f, 1.0f)); // the lower half stays
        // Empties the shared caches while the device still exists.
        TextureManager::Destroy();
        MeshManager::Destroy();
    }
}
