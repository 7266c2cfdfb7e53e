/*
 * Draws small known shapes through the graphics device and reads the pixels back to check that it
 * keeps Direct3D 9 conventions: row order, winding, texture transforms, matrices, render targets
 * and depth. Most tests use a fixture that makes a fresh 64 x 48 device with lighting, culling and
 * depth testing off, then clear, draw and compare a few pixels chosen well inside the areas of
 * interest. The others check what the device refuses, resizes or skips. Where no OpenGL context
 * can be had, the tests skip themselves. The multisampling test builds its own device because the
 * sample count is fixed at creation.
 */
#include "GfxTestContext.h"

#include "platform/gfx/Device.h"
#include "platform/math/D3DXMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace gfx;

namespace
{
// Width and height differ, so a mix-up of the two would show in the pictures.
constexpr int kWidth = 64, kHeight = 48;

// The memory layout has to match VertexFormat::PositionDiffuse, three floats and then the colour,
// because the raw bytes are passed with sizeof as the stride. Colours are ARGB: 0xFFFF0000 is
// opaque red.
struct ColourVertex
{
    float x, y, z;
    DWORD colour;
};

// Layout of TransformedDiffuseTex6: a position already in pixels, rhw, the colour, then six pairs
// of texture coordinates.
struct ScreenVertex
{
    float x, y, z, rhw;
    DWORD colour;
    float uv[12];
};

// White, so that a texture shows in its own colours. The empty braces zero all twelve coordinates,
// after which the first pair is filled in.
ScreenVertex Corner(float x, float y, float u, float v)
{
    ScreenVertex s{x, y, 0.5f, 1.0f, 0xFFFFFFFF, {}};
    s.uv[0] = u;
    s.uv[1] = v;
    return s;
}

// A quad covering the whole target, as a strip (top right, bottom right, top left, bottom left).
void DrawScreenQuad(Device& device, float width, float height)
{
    // Direct3D 9 puts pixel centres at whole coordinates, so a quad from -0.5 to 63.5 covers
    // columns 0 to 63 exactly. Without the half pixel, textures would be sampled off their texel
    // centres.
    const ScreenVertex quad[4] = {Corner(width - 0.5f, -0.5f, 1, 0),
                                  Corner(width - 0.5f, height - 0.5f, 1, 1), Corner(-0.5f, -0.5f, 0, 0),
                                  Corner(-0.5f, height - 0.5f, 0, 1)};
    device.SetFVF(VertexFormat::TransformedDiffuseTex6);
    device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(ScreenVertex));
}

// The tolerance of 0.02 is about five steps of an 8-bit channel. Alpha is not compared.
bool Near(const gfxtest::Pixel& p, float r, float g, float b)
{
    return std::abs(p.r - r) < 0.02f && std::abs(p.g - g) < 0.02f && std::abs(p.b - b) < 0.02f;
}

// Holds one device per test, so render states, textures and targets set by one test do not reach
// another.
class DeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        device = gfxtest::MakeDevice(kWidth, kHeight);
        // A skip in SetUp also keeps the test body from running, so the tests can use device
        // without checking it.
        if (!device) GTEST_SKIP() << "no OpenGL context";
        // With these off, vertex colours are shown as given, winding does not matter and a later
        // draw covers an earlier one whatever its depth. Tests that need one of them switch it on
        // themselves.
        device->SetRenderState(RenderState::Lighting, FALSE);
        device->SetRenderState(RenderState::CullMode, CULL_NONE);
        device->SetRenderState(RenderState::ZEnable, FALSE);
    }
    std::unique_ptr<Device> device;
};
} // namespace

// The clear is blue and the triangles are red. Red in row 2 and blue in row 45 prove that row 0 of
// the picture is the top of the screen.
TEST_F(DeviceTest, ClearAndTopHalfTriangleLandTopRowFirst)
{
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
    // Clip-space triangles covering y > 0 (the top half), colour from the vertices.
    const ColourVertex tris[6] = {{-1, 1, 0.5f, 0xFFFF0000}, {1, 1, 0.5f, 0xFFFF0000},
                                  {1, 0, 0.5f, 0xFFFF0000},  {-1, 1, 0.5f, 0xFFFF0000},
                                  {1, 0, 0.5f, 0xFFFF0000},  {-1, 0, 0.5f, 0xFFFF0000}};
    device->SetFVF(VertexFormat::PositionDiffuse);
    ASSERT_TRUE(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, tris, sizeof(ColourVertex)));
    const gfxtest::Picture picture = gfxtest::Read(*device, device->GetBackBuffer());
    EXPECT_TRUE(Near(picture.At(10, 2), 1, 0, 0));
    EXPECT_TRUE(Near(picture.At(10, kHeight - 3), 0, 0, 1));
}

// With a limit on the primitives waiting to be drawn, the device waits between batches: the
// picture is the same, every draw landing in the order sent.
TEST_F(DeviceTest, ALimitOnQueuedPrimitivesDrawsTheSamePicture)
{
    // Sends the same commands on both calls, so the limit is the one thing that differs between
    // the two pictures.
    const auto draw = [this]
    {
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
        device->SetFVF(VertexFormat::PositionDiffuse);
        // Eight bands down the picture, each drawn over by the next one's top half.
        for (int band = 0; band < 8; ++band)
        {
            // A band is 0.5 high in clip space, or 12 rows, and starts 6 rows below the one
            // before. Band 7 runs from -0.75 to -1.25, so its lower half is clipped away.
            const float top = 1.0f - 0.25f * static_cast<float>(band), bottom = top - 0.5f;
            const DWORD colour = band % 2 ? 0xFF00FF00 : 0xFFFF0000;
            const ColourVertex tris[6] = {{-1, top, 0.5f, colour}, {1, top, 0.5f, colour},
                                          {1, bottom, 0.5f, colour}, {-1, top, 0.5f, colour},
                                          {1, bottom, 0.5f, colour}, {-1, bottom, 0.5f, colour}};
            EXPECT_TRUE(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, tris, sizeof(ColourVertex)));
        }
        return gfxtest::Read(*device, device->GetBackBuffer());
    };
    const gfxtest::Picture unlimited = draw();
    // Each draw sends two primitives, so a limit of 3 is already passed at the second of the eight
    // draws and the device has to wait within the picture.
    device->LimitQueuedPrimitives(3);
    EXPECT_EQ(device->QueuedPrimitiveLimit(), 3u);
    const gfxtest::Picture limited = draw();
    device->LimitQueuedPrimitives(0);
    ASSERT_EQ(limited.rgba.size(), unlimited.rgba.size());
    EXPECT_EQ(limited.rgba, unlimited.rgba);
    // Row 1 belongs to band 0 alone, which is red; rows 42 to 47 were drawn last by band 7, which
    // is green.
    EXPECT_TRUE(Near(limited.At(10, 1), 1, 0, 0));
    EXPECT_TRUE(Near(limited.At(10, kHeight - 2), 0, 1, 0)) << "the last band on top";
}

// No light is set up, so the white diffuse colour adds nothing and the green emissive colour is
// all that is left. The quad's vertices are white, which is what the second half expects once
// lighting is off. This holds for vertices given in screen space as well.
TEST_F(DeviceTest, LightingTakesTheMaterialColourInsteadOfTheVertexColour)
{
    Material material;
    material.Emissive = {0.0f, 1.0f, 0.0f, 1.0f};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(&material);
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetRenderState(RenderState::Lighting, TRUE);
    DrawScreenQuad(*device, kWidth, kHeight);
    EXPECT_TRUE(Near(gfxtest::Read(*device, device->GetBackBuffer()).At(5, 5), 0, 1, 0));
    device->SetRenderState(RenderState::Lighting, FALSE);
    DrawScreenQuad(*device, kWidth, kHeight);
    EXPECT_TRUE(Near(gfxtest::Read(*device, device->GetBackBuffer()).At(5, 5), 1, 1, 1));
}

// The clockwise triangle lies in the left half and the other in the right half, so one picture
// shows both results.
TEST_F(DeviceTest, CullingRemovesCounterClockwiseFacesOnly)
{
    // Clockwise on screen: top left, top right, bottom right (left half of a square).
    const ColourVertex clockwise[3] = {
        {-1, 1, 0.5f, 0xFFFFFFFF}, {0, 1, 0.5f, 0xFFFFFFFF}, {0, -1, 0.5f, 0xFFFFFFFF}};
    const ColourVertex counter[3] = {
        {0, 1, 0.5f, 0xFFFFFFFF}, {1, -1, 0.5f, 0xFFFFFFFF}, {1, 1, 0.5f, 0xFFFFFFFF}};
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetRenderState(RenderState::CullMode, CULL_CCW);
    device->SetFVF(VertexFormat::PositionDiffuse);
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, clockwise, sizeof(ColourVertex));
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, counter, sizeof(ColourVertex));
    const gfxtest::Picture picture = gfxtest::Read(*device, device->GetBackBuffer());
    // Both samples are near the top right corner of their own triangle, inside it; the second
    // would be white if its triangle had been drawn.
    EXPECT_TRUE(Near(picture.At(kWidth / 2 - 3, 3), 1, 1, 1)); // clockwise drawn
    EXPECT_TRUE(Near(picture.At(kWidth - 3, 3), 0, 0, 0));     // counter-clockwise removed
}

// The picture passes through an uploaded texture first and a render target second. If just one of
// them were sampled upside down, red and blue would change places.
TEST_F(DeviceTest, TexturesAndRenderTargetsBothSampleTheTopRowAtVZero)
{
    // 1 x 2 picture: red on top, blue below.
    std::unique_ptr<Texture> picture = device->CreateTexture(1, 2, 1, 0, Format::A8R8G8B8);
    ASSERT_TRUE(picture);
    // Four bytes per pixel in the order red, green, blue, alpha, with the top row first, although
    // the format is named A8R8G8B8.
    const unsigned char pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    picture->SetPixels(pixels);
    std::unique_ptr<Texture> target =
        device->CreateTexture(kWidth, kHeight, 1, USAGE_RENDERTARGET, Format::A8R8G8B8);
    ASSERT_TRUE(target);

    // Draw the picture into the target, then the target onto the back buffer.
    Surface* backBuffer = device->GetRenderTarget(0);
    device->SetRenderTarget(0, target->GetSurfaceLevel(0));
    device->SetTexture(0, picture.get());
    DrawScreenQuad(*device, kWidth, kHeight);
    device->SetRenderTarget(0, backBuffer);
    device->SetTexture(0, target.get());
    DrawScreenQuad(*device, kWidth, kHeight);

    const gfxtest::Picture shown = gfxtest::Read(*device, backBuffer);
    EXPECT_TRUE(Near(shown.At(kWidth / 2, 2), 1, 0, 0));
    EXPECT_TRUE(Near(shown.At(kWidth / 2, kHeight - 3), 0, 0, 1));
}

// A depth texture drawn into with no colour target, then read as a picture: its red is the depth.
TEST_F(DeviceTest, ADepthTextureDrawnAloneReadsBackItsDepths)
{
    EXPECT_FALSE(device->CreateTexture(8, 8, 1, USAGE_RENDERTARGET, Format::D16)) << "depth only when asked";
    EXPECT_FALSE(device->CreateTexture(8, 8, 1, USAGE_DEPTHSTENCIL, Format::A8R8G8B8)) << "colour is no depth";
    EXPECT_FALSE(device->CreateTexture(8, 8, 2, USAGE_DEPTHSTENCIL, Format::D16)) << "one level";
    std::unique_ptr<Texture> depth = device->CreateTexture(kWidth, kHeight, 1, USAGE_DEPTHSTENCIL, Format::D16);
    ASSERT_TRUE(depth);
    Surface* backBuffer = device->GetRenderTarget(0);
    EXPECT_FALSE(device->SetDepthOnlyTarget(backBuffer)) << "a colour surface";
    ASSERT_TRUE(device->SetDepthOnlyTarget(depth->GetSurfaceLevel(0)));
    // In depth-only mode there is no colour target at all, not a leftover one.
    EXPECT_FALSE(device->GetRenderTarget(0));
    // The fixture turned depth testing off, and in Direct3D that also stops depth writes, so both
    // states are needed for the triangles to leave their depth.
    device->SetRenderState(RenderState::ZEnable, TRUE);
    device->SetRenderState(RenderState::ZWriteEnable, TRUE);
    // The colour flag is passed although no colour target is set; the depth part has to take
    // effect all the same, as the 1.0 read back at the end shows.
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
    // The top half at depth 0.25.
    const ColourVertex tris[6] = {{-1, 1, 0.25f, 0xFFFFFFFF}, {1, 1, 0.25f, 0xFFFFFFFF},
                                  {1, 0, 0.25f, 0xFFFFFFFF},  {-1, 1, 0.25f, 0xFFFFFFFF},
                                  {1, 0, 0.25f, 0xFFFFFFFF},  {-1, 0, 0.25f, 0xFFFFFFFF}};
    device->SetFVF(VertexFormat::PositionDiffuse);
    ASSERT_TRUE(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, tris, sizeof(ColourVertex)));
    // Off again, so the quad that shows the result is not tested against depth.
    device->SetRenderState(RenderState::ZEnable, FALSE);

    ASSERT_TRUE(device->SetRenderTarget(0, backBuffer));
    // The depth texture is detached before it is sampled, as a surface should not be read while it
    // is still attached for drawing.
    device->SetDepthStencilSurface(nullptr);
    device->SetTexture(0, depth.get());
    DrawScreenQuad(*device, kWidth, kHeight);
    const gfxtest::Picture shown = gfxtest::Read(*device, backBuffer);
    // The upper half reads 0.25, the z given to the triangles, since depth passes through the
    // default transforms unchanged.
    EXPECT_NEAR(shown.At(kWidth / 2, 2).r, 0.25f, 0.01f);
    EXPECT_NEAR(shown.At(kWidth / 2, kHeight - 3).r, 1.0f, 0.01f) << "cleared to the far depth";
}

// The transform maps u to 0.5 * u + 0.5, so 0 to 1 across the quad becomes 0.5 to 1 on the sheet,
// which is its right half.
TEST_F(DeviceTest, StageZeroTextureTransformPicksASpriteFrame)
{
    // 2 x 1 sheet: left frame red, right frame green; the transform shows the right frame.
    std::unique_ptr<Texture> sheet = device->CreateTexture(2, 1, 1, 0, Format::A8R8G8B8);
    const unsigned char pixels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    sheet->SetPixels(pixels);
    D3DXMATRIX frame;
    D3DXMatrixIdentity(&frame);
    frame._11 = 0.5f;
    frame._31 = 0.5f; // translation of 2D coordinates sits in the third row
    device->SetTransform(TransformState::Texture0, &frame);
    // Makes the stage apply its matrix to two coordinates; setting the transform alone does not
    // switch it on.
    device->SetTextureStageState(0, TextureStageState::TextureTransformFlags, TTFF_COUNT2);
    // The frame starts exactly on the border between the two texels, where linear filtering would
    // mix red into the green.
    device->SetSamplerState(0, SamplerState::MinFilter, FILTER_POINT);
    device->SetSamplerState(0, SamplerState::MagFilter, FILTER_POINT);
    device->SetTexture(0, sheet.get());
    // Fixed-function draws with world x view x projection: a unit quad scaled to the screen.
    struct QuadVertex
    {
        float x, y, z;
        DWORD colour;
        float u, v;
    };
    const QuadVertex quad[4] = {{1, 1, 0.5f, 0xFFFFFFFF, 1, 0},
                                {1, -1, 0.5f, 0xFFFFFFFF, 1, 1},
                                {-1, 1, 0.5f, 0xFFFFFFFF, 0, 0},
                                {-1, -1, 0.5f, 0xFFFFFFFF, 0, 1}};
    device->SetFVF(VertexFormat::PositionDiffuseTex1);
    device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(QuadVertex));
    const gfxtest::Picture shown = gfxtest::Read(*device, device->GetBackBuffer());
    // Column 3 would be red without the transform; green at both ends shows that a single frame
    // fills the quad.
    EXPECT_TRUE(Near(shown.At(3, kHeight / 2), 0, 1, 0));
    EXPECT_TRUE(Near(shown.At(kWidth - 3, kHeight / 2), 0, 1, 0));
}

// Follows geometry from locked buffers through all three matrices to the screen, then checks that
// a draw reaching past the indices is refused.
TEST_F(DeviceTest, BuffersDrawIndexedGeometryThroughTheWorldViewProjection)
{
    std::unique_ptr<VertexBuffer> vertices =
        device->CreateVertexBuffer(4 * sizeof(ColourVertex), VertexFormat::PositionDiffuse);
    // Six indices of two bytes each, matching Index16 and the WORD array copied in below.
    std::unique_ptr<IndexBuffer> indices = device->CreateIndexBuffer(6 * 2, IndexFormat::Index16);
    ASSERT_TRUE(vertices && indices);
    void* data = nullptr;
    // An offset and size of 0 lock the whole buffer. The data is complete once Unlock has been
    // called, which has to come before the draw.
    ASSERT_TRUE(vertices->Lock(0, 0, &data));
    const ColourVertex square[4] = {{-0.5f, 0.5f, 0, 0xFF00FF00},
                                    {0.5f, 0.5f, 0, 0xFF00FF00},
                                    {0.5f, -0.5f, 0, 0xFF00FF00},
                                    {-0.5f, -0.5f, 0, 0xFF00FF00}};
    std::memcpy(data, square, sizeof square);
    vertices->Unlock();
    ASSERT_TRUE(indices->Lock(0, 0, &data));
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const WORD order[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(data, order, sizeof order);
    indices->Unlock();

    // Move the square to the right half: world translation, looked at from z = -2.
    D3DXMATRIX world, view, projection;
    D3DXMatrixTranslation(&world, 0.5f, 0, 0);
    const D3DXVECTOR3 eye(0, 0, -2), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // A view volume 2 wide and 2 high keeps x and y as they are in clip space. The moved square
    // spans x from 0 to 1, so columns 32 to 63, and y from -0.5 to 0.5, so rows 12 to 35. It is 2
    // units from the eye, between the planes at 0.1 and 10.
    D3DXMatrixOrthoLH(&projection, 2.0f, 2.0f, 0.1f, 10.0f);
    device->SetTransform(TransformState::World, &world);
    device->SetTransform(TransformState::View, &view);
    device->SetTransform(TransformState::Projection, &projection);
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetFVF(VertexFormat::PositionDiffuse);
    device->SetStreamSource(0, vertices.get(), 0, sizeof(ColourVertex));
    device->SetIndices(indices.get());
    ASSERT_TRUE(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2));
    const gfxtest::Picture shown = gfxtest::Read(*device, device->GetBackBuffer());
    // Column 48 is in the middle of the moved square. Column 8 is outside it, and would be outside
    // the unmoved square too, which starts at column 16.
    EXPECT_TRUE(Near(shown.At(kWidth * 3 / 4, kHeight / 2), 0, 1, 0));
    EXPECT_TRUE(Near(shown.At(kWidth / 8, kHeight / 2), 0, 0, 0));
    // Out-of-range draws are refused, not sent to the driver.
    EXPECT_FALSE(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 3, 2));
}

TEST_F(DeviceTest, FloatTargetsAndColorFillKeepTheirValues)
{
    std::unique_ptr<Texture> shadow = device->CreateTexture(8, 8, 1, USAGE_RENDERTARGET, Format::R32F);
    std::unique_ptr<Texture> half = device->CreateTexture(8, 8, 1, USAGE_RENDERTARGET, Format::A16B16G16R16F);
    ASSERT_TRUE(shadow && half);
    std::unique_ptr<Surface> depth = device->CreateDepthStencilSurface(8, 8, Format::D16);
    ASSERT_TRUE(depth);
    // The colour is ARGB: alpha 0x80 = 128, red 0xFF = 255, green 0x40 = 64, blue 0. The null
    // rectangle fills the whole surface.
    EXPECT_TRUE(device->ColorFill(half->GetSurfaceLevel(0), nullptr, 0x80FF4000));
    const gfxtest::Picture filled = gfxtest::Read(*device, half->GetSurfaceLevel(0));
    EXPECT_NEAR(filled.At(3, 3).r, 1.0f, 0.01f);
    EXPECT_NEAR(filled.At(3, 3).g, 64 / 255.0f, 0.01f);
    EXPECT_NEAR(filled.At(3, 3).a, 128 / 255.0f, 0.01f);
    EXPECT_EQ(shadow->GetSurfaceLevel(0)->GetDesc().format, Format::R32F);
    EXPECT_FALSE(device->SetRenderTarget(0, depth.get())); // depth surfaces are not colour targets
}

TEST_F(DeviceTest, FullMipChainAndResetResizesTheBackBuffer)
{
    // A level count of 0 asks for the full chain. The height goes 16, 8, 4, 2, 1 and then stays at
    // 1 while the width is still halving, so level 6 is 1 x 1.
    std::unique_ptr<Texture> texture = device->CreateTexture(64, 16, 0, 0, Format::A8R8G8B8);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetLevelCount(), 7u); // 64, 32, 16, 8, 4, 2, 1
    EXPECT_EQ(texture->GetLevelDesc(6).Width, 1u);
    EXPECT_EQ(texture->GetLevelDesc(6).Height, 1u);

    // Starts from the current parameters, so the size is all that changes in the reset.
    PresentParameters parameters = device->GetPresentParameters();
    parameters.BackBufferWidth = 32;
    parameters.BackBufferHeight = 24;
    ASSERT_TRUE(device->Reset(parameters));
    EXPECT_EQ(device->GetBackBuffer()->GetDesc().Width, 32u);
    Viewport viewport;
    // The reset must also bring the viewport to the new size and make the back buffer the colour
    // target again; a caller does not set them itself.
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 32u);
    EXPECT_EQ(viewport.Height, 24u);
    EXPECT_EQ(device->GetRenderTarget(0), device->GetBackBuffer());
}

// The black clear is real; the white clear and the white quad after it are suppressed. Calls still
// report success, so a caller need not know that the frame is being skipped.
TEST_F(DeviceTest, SuppressedFramesSkipEveryDrawButSucceed)
{
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetDrawingSuppressed(true);
    EXPECT_TRUE(device->Clear(0, nullptr, CLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0));
    const UINT before = device->DrawCallCount();
    DrawScreenQuad(*device, kWidth, kHeight);
    EXPECT_EQ(device->DrawCallCount(), before);
    EXPECT_TRUE(device->Present());
    device->SetDrawingSuppressed(false);
    // Still black: either the clear or the quad would have turned this pixel white.
    EXPECT_TRUE(Near(gfxtest::Read(*device, device->GetBackBuffer()).At(5, 5), 0, 0, 0));
}

// Asks for four samples and checks what the device settled on. A hardware renderer has to keep the
// 4, while a software one reports the type as unsupported and still creates the device, with the
// count lowered to 0.
TEST(DeviceMultisampling, TheSoftwareRasteriserDrawsSingleSampled)
{
    if (!gfxtest::OpenWindow(64, 64)) GTEST_SKIP() << "no OpenGL context";
    std::unique_ptr<gfx::Direct3D> d3d = gfx::Direct3D::Create();
    ASSERT_TRUE(d3d);
    gfx::PresentParameters parameters;
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    parameters.MultiSampleType = 4;
    std::unique_ptr<gfx::Device> device = d3d->CreateDevice(parameters);
    ASSERT_TRUE(device);
    if (!gfx::IsSoftwareRenderer())
    {
        EXPECT_EQ(device->GetPresentParameters().MultiSampleType, 4u);
        return;
    }
    // Headless runs render on the processor, where four samples cost four times the work.
    EXPECT_FALSE(d3d->CheckDeviceMultiSampleType(0, gfx::Format::X8R8G8B8, true, 4, nullptr));
    EXPECT_EQ(device->GetPresentParameters().MultiSampleType, 0u);
}
