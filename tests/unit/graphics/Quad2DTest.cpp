/*
 * Checks how a sheet frame becomes a texture matrix, how the shared quad is laid out, and how a
 * screen sprite is set up from both. The quad tests work on plain numbers without a device; the
 * sprite test writes a real picture to a test folder so that InitSprite can find its size.
 * InitSprite must come before UpdateSpriteWorld, which turns the sprite's pixel position into a
 * world matrix using the global screen size.
 */
#include "MeshTestFolder.h"

#include "core/Globals.h"
#include "graphics/MeshManager.h"
#include "graphics/Quad2D.h"
#include "graphics/ScreenSprite.h"
#include "graphics/TextureManager.h"

#include <gtest/gtest.h>

namespace
{
// Gives the texture coordinate that a corner of the quad ends up with. D3DX multiplies the row
// vector by the matrix, so with z = 1 the third row, _31 and _32, acts as the offset of the frame.
D3DXVECTOR2 Sample(const D3DXMATRIX& m, float u, float v)
{
    // The device applies a two-coordinate texture transform to (u, v, 1, 1).
    const D3DXVECTOR4 in(u, v, 1.0f, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &in, &m);
    return {out.x, out.y};
}
} // namespace

TEST(Quad2DTest, SetFramePicksOneFrameOfTheSheet)
{
    Quad2D quad;
    // The sheet size is set by hand because SetFrame needs nothing else of the texture: it divides
    // pixels by it.
    quad.textureWidth = 256;
    quad.textureHeight = 128;
    struct Case
    {
        int row, column, width, height;
        float left, top, right, bottom; // the frame's corners in texture coordinates
    };
    // Row 1, column 2 of 64 by 32 frames on the 256 by 128 sheet: left is 2 * 64 / 256 = 0.5, top
    // is 1 * 32 / 128 = 0.25, and the frame adds 0.25 each way to reach 0.75 and 0.5.
    const Case cases[] = {
        {0, 0, 64, 32, 0.0f, 0.0f, 0.25f, 0.25f},
        {1, 2, 64, 32, 0.5f, 0.25f, 0.75f, 0.5f},
        {3, 3, 64, 32, 0.75f, 0.75f, 1.0f, 1.0f},
        {0, 1, 128, 128, 0.5f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        quad.SetFrame(c.row, c.column, c.width, c.height);
        const D3DXVECTOR2 topLeft = Sample(quad.textureMatrix, 0, 0);
        const D3DXVECTOR2 bottomRight = Sample(quad.textureMatrix, 1, 1);
        // Every corner sits 0.000001 inside the frame.
        EXPECT_NEAR(topLeft.x, c.left + 0.000001f, 1e-7f);
        EXPECT_NEAR(topLeft.y, c.top + 0.000001f, 1e-7f);
        EXPECT_NEAR(bottomRight.x, c.right + 0.000001f, 1e-7f);
        EXPECT_NEAR(bottomRight.y, c.bottom + 0.000001f, 1e-7f);
    }
    // The last case left the quad on column 1. A right edge at 128 / 256 = 0.5, and not at 1.0,
    // shows that SetFrameSize goes back to the sheet's top left frame.
    quad.SetFrameSize(128, 64);
    const D3DXVECTOR2 corner = Sample(quad.textureMatrix, 1, 1);
    EXPECT_NEAR(corner.x, 0.5f + 0.000001f, 1e-7f);
    EXPECT_NEAR(corner.y, 0.5f + 0.000001f, 1e-7f);
}

TEST(Quad2DTest, QuadBuffersHoldTheUnitSquareAsAStrip)
{
    const MeshManager::QuadVertex* corners = MeshManager::QuadCorners;
    // Strip order 0, 1, 3, 2: bottom left, bottom right, top left, top right; v = 0 at the top.
    const WORD* strip = MeshManager::QuadStripIndices;
    EXPECT_EQ(corners[strip[0]].x, -0.5f);
    EXPECT_EQ(corners[strip[0]].v, 1.0f);
    EXPECT_EQ(corners[strip[1]].x, 0.5f);
    EXPECT_EQ(corners[strip[2]].y, 0.5f);
    EXPECT_EQ(corners[strip[2]].u, 0.0f);
    EXPECT_EQ(corners[strip[3]].u, 1.0f);
    EXPECT_EQ(corners[strip[3]].v, 0.0f);
    // A member or padding added to the vertex would change its stride, and stops the build here.
    static_assert(sizeof(MeshManager::QuadVertex) == 24);
}

TEST(ScreenSpriteTest, InitSpriteSetsTheFrameTheMouseRectangleAndTheWorldMatrix)
{
    MeshTestFolder folder("qw_screen_sprite_test");
    const unsigned char white[4] = {255, 255, 255, 255};
    folder.WritePicture("Art Assets/Textures/Sheet.png", 200, 100, white);
    screenWidth = 801; // halved with integer division
    screenHeight = 600;

    ScreenSprite sprite;
    testing::internal::CaptureStderr(); // no device to load the texture into
    InitSprite("Art Assets\\Textures\\Sheet.png", &sprite, 100, 50, 0.5f, 20, 10, 1, 2, 50, 25,
               SPRITE_PICTURE, "Coin");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(sprite.quad, nullptr);
    EXPECT_EQ(sprite.quad->textureWidth, 200);
    EXPECT_EQ(sprite.quad->textureHeight, 100);
    EXPECT_EQ(sprite.quad->textureFile, "Art Assets\\Textures\\Sheet.png");
    // Column 2 of 50 pixel frames on a 200 pixel sheet starts at 100 / 200 = 0.5; row 1 of 25 on
    // 100 starts at 0.25.
    EXPECT_NEAR(sprite.quad->textureMatrix._31, 0.5f + 0.000001f, 1e-7f);
    EXPECT_NEAR(sprite.quad->textureMatrix._32, 0.25f + 0.000001f, 1e-7f);
    EXPECT_EQ(sprite.initialWidth, 20.0f);
    EXPECT_EQ(sprite.kind, SPRITE_PICTURE);
    EXPECT_EQ(sprite.name, "Coin");
    EXPECT_FALSE(sprite.label.has_value());
    // The mouse rectangle reaches the full width and height to each side of the centre: 100 - 20 =
    // 80 to 100 + 20 = 120, and 50 - 10 = 40 to 60.
    EXPECT_EQ(sprite.left, 80.0f);
    EXPECT_EQ(sprite.right, 120.0f);
    EXPECT_EQ(sprite.top, 40.0f);
    EXPECT_EQ(sprite.bottom, 60.0f);

    UpdateSpriteWorld(&sprite);
    EXPECT_FLOAT_EQ(sprite.world._11, 20.0f);
    EXPECT_FLOAT_EQ(sprite.world._22, 10.0f);
    // 801 / 2 is 400 in integers, so x becomes -300 and not -300.5. World y points up while screen
    // y points down, hence the changed sign below: 50 becomes 250.
    EXPECT_FLOAT_EQ(sprite.world._41, 100.0f - 400.0f);
    EXPECT_FLOAT_EQ(sprite.world._42, -(50.0f - 300.0f));
    EXPECT_FLOAT_EQ(sprite.world._43, 1.0f);
    screenWidth = 800;
    TextureManager::Destroy();
    MeshManager::Destroy();
}
