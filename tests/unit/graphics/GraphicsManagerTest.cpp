/*
 * Renders a small scene through the whole graphics manager and judges the frames by reading their
 * pixels back. The scene helpers start the graphics with a given size and quality, fill the scene
 * with objects and lights, and stop the graphics again; without an OpenGL context the tests are
 * skipped. Pictures are compared by simple measures, such as how much the brightness varies or how
 * far two frames differ, and not with stored images. The graphics, light, shader and render
 * managers are shared by the tests, so a changed setting is put back or ends with the graphics.
 */
#include "GraphicsTestScene.h"

#include "graphics/FrameHooks.h"
#include "graphics/LightFX.h"
#include "graphics/PostEffectFX.h"
#include "graphics/Quad2D.h"
#include "graphics/ShadowFX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// The weights add up to 1, so white gives 1 and a grey gives its own value.
float Luminance(const gfxtest::Pixel& p)
{
    return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
}

// The standard deviation of the brightness, from the mean of the squares less the square of the
// mean. A picture of one colour gives 0, one half black and half white gives 0.5. It needs at
// least one pixel, as their number is the divisor.
float Spread(const gfxtest::Picture& picture)
{
    double sum = 0, squares = 0;
    const size_t n = picture.width * picture.height;
    for (UINT y = 0; y < picture.height; ++y)
        for (UINT x = 0; x < picture.width; ++x)
        {
            const double l = Luminance(picture.At(x, y));
            sum += l;
            squares += l * l;
        }
    const double mean = sum / n;
    // For a uniform picture rounding can leave the difference just below zero, and its root would
    // not be a number.
    return static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)));
}

// The mean absolute difference over the channels, alpha included: pictures that differ by 1 in red
// alone give 0.25. Both must have the same size, because the index runs over the first and reads
// the second at the same place.
float Difference(const gfxtest::Picture& a, const gfxtest::Picture& b)
{
    double total = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        total += std::fabs(a.rgba[i] - b.rgba[i]);
    return static_cast<float>(total / a.rgba.size());
}

class GraphicsManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Skipping here leaves out the test body, but TearDown still runs, so the graphics are
        // also stopped after a start that failed.
        if (!scene::StartGraphics()) GTEST_SKIP() << "no OpenGL context";
    }
    void TearDown() override
    {
        // A hook may refer to variables of the test body, which are gone by now, so the hooks are
        // dropped before the graphics shut down.
        frameHooks = FrameHooks{};
        scene::StopGraphics();
    }
};
} // namespace

TEST_F(GraphicsManagerTest, StartsWithEveryEffectAndTheScreenTargets)
{
    // The three effects have different classes; the casts give the list one element type.
    for (Shader* shader : {static_cast<Shader*>(graphicsManager.lightFx.get()),
                           static_cast<Shader*>(graphicsManager.postEffectFx.get()),
                           static_cast<Shader*>(graphicsManager.shadowFx.get())})
    {
        ASSERT_TRUE(shader->effect) << shader->errors;
        EXPECT_TRUE(shader->technique);
    }
    EXPECT_EQ(ShaderManager::Instance()->shaders.size(), 6u);
    EXPECT_EQ(graphicsManager.renderMode, 0);
    ASSERT_TRUE(graphicsManager.colourTarget);
    EXPECT_EQ(graphicsManager.colourTarget->Width(), UINT(scene::kWidth));
    EXPECT_EQ(graphicsManager.cellShadeTarget->GetFormat(), gfx::Format::A16B16G16R16F);
    // The screen quad's corners and the first neighbour set, five texels up.
    EXPECT_FLOAT_EQ(graphicsManager.screenQuad[0].x, scene::kWidth - 0.5f);
    EXPECT_FLOAT_EQ(graphicsManager.screenQuad[3].y, scene::kHeight - 0.5f);
    EXPECT_FLOAT_EQ(graphicsManager.screenQuad[1].uv[0][1], 1.0f);
    // The first index of uv picks the neighbour set, the second picks u or v. As v grows
    // downwards, five texels up is a subtraction.
    EXPECT_FLOAT_EQ(graphicsManager.screenQuad[1].uv[1][1], 1.0f - 5.0f / scene::kHeight);
    EXPECT_EQ(graphicsManager.device->GetRenderState(gfx::RenderState::Lighting), DWORD(FALSE));
}

TEST_F(GraphicsManagerTest, RenderModesZeroOneSixSevenDrawDifferentPictures)
{
    scene::TestScene testScene;
    const std::string folder = scene::PictureFolder();
    std::vector<gfxtest::Picture> pictures;
    for (int mode : {0, 1, 6, 7})
    {
        graphicsManager.renderMode = mode;
        const std::string file = folder + "/mode" + std::to_string(mode) + ".png";
        // A picture left by an earlier run would make the check below pass without a frame being
        // presented.
        std::filesystem::remove(file);
        // Asked for before rendering, because the file is written when the frame is presented.
        os::RequestCapture(file);
        graphicsManager.Render();
        EXPECT_TRUE(std::filesystem::exists(file)) << "mode " << mode << " presented no frame";
        pictures.push_back(scene::Frame());
        EXPECT_GT(Spread(pictures.back()), 0.03f) << "mode " << mode << " is nearly uniform";
        if (mode == 0 || mode == 7)
        {
            EXPECT_EQ(graphicsManager.objectsDrawn, 12u) << "six objects, each lit by two lights";
        }
    }
    // Compares each picture with those after it, six pairs for the four modes, so no two modes may
    // draw the same.
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(Difference(pictures[a], pictures[b]), 0.01f)
                << "pictures " << a << " and " << b << " match";
    graphicsManager.renderMode = 0;
}

TEST_F(GraphicsManagerTest, TheSunCastsAShadowOnTheGround)
{
    scene::TestScene testScene;
    graphicsManager.renderMode = 0;
    graphicsManager.Render();
    const gfxtest::Picture lit = scene::Frame();
    LightManager::Instance()->shadowsOn = 0;
    // Sets the effects up again after the change, so the second frame is drawn with the shadows
    // off.
    ShaderManager::Instance()->InitAll();
    graphicsManager.Render();
    const gfxtest::Picture unshadowed = scene::Frame();
    LightManager::Instance()->shadowsOn = 1;
    double darker = 0;
    // Steps from pixel to pixel and takes the green channel. Only darkening counts, so brighter
    // places can't cancel a shadow: 0.1 darker on a twentieth of the pixels averages 0.005.
    for (size_t i = 0; i < lit.rgba.size(); i += 4)
        darker += std::max(0.0f, unshadowed.rgba[i + 1] - lit.rgba[i + 1]);
    EXPECT_GT(darker / (lit.rgba.size() / 4), 0.005) << "shadows darken part of the picture";
}

TEST_F(GraphicsManagerTest, WithoutACameraTheFrameIsStillClearedGivenItsUiAndPresented)
{
    scene::TestScene testScene;
    graphicsManager.camera = nullptr;
    int uiDraws = 0;
    frameHooks.drawUI = [&uiDraws]
    {
        ++uiDraws;
        gfx::Device* device = graphicsManager.device.get();
        // Has to match the vertex format set below byte for byte: a transformed position with rhw,
        // a colour and six pairs of texture coordinates.
        struct Corner
        {
            float x, y, z, rhw;
            DWORD colour;
            float uv[12];
        };
        // A yellow panel over the left half.
        const float w = scene::kWidth / 2.0f, h = scene::kHeight;
        // In strip order: right top, right bottom, left top, left bottom. The positions are
        // already in screen space, so the panel needs no camera, and the half pixel lines its
        // edges up with the pixels.
        const Corner panel[4] = {{w - 0.5f, -0.5f, 0, 1, 0xFFFFFF00, {}},
                                 {w - 0.5f, h - 0.5f, 0, 1, 0xFFFFFF00, {}},
                                 {-0.5f, -0.5f, 0, 1, 0xFFFFFF00, {}},
                                 {-0.5f, h - 0.5f, 0, 1, 0xFFFFFF00, {}}};
        // With no texture bound the panel shows its plain vertex colour.
        device->SetTexture(0, nullptr);
        device->SetFVF(gfx::VertexFormat::TransformedDiffuseTex6);
        device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, panel, sizeof(Corner));
    };
    const std::string file = scene::PictureFolder() + "/nocamera.png";
    std::filesystem::remove(file);
    for (int mode : {0, 7})
    {
        graphicsManager.renderMode = mode;
        os::RequestCapture(file);
        graphicsManager.Render();
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(graphicsManager.objectsDrawn, 0u);
        const gfxtest::Picture frame = scene::Frame();
        // One pixel inside the panel and one in the right half, where only the clear colour can
        // show.
        const gfxtest::Pixel ui = frame.At(10, 10), cleared = frame.At(scene::kWidth - 10, 10);
        EXPECT_GT(ui.r, 0.9f);
        EXPECT_LT(ui.b, 0.1f);
        EXPECT_LT(cleared.r + cleared.g + cleared.b, 0.01f);
    }
    EXPECT_EQ(uiDraws, 2);
    graphicsManager.renderMode = 0;
}

TEST_F(GraphicsManagerTest, WithoutLightsTheLitSceneAndTheCombineDrawNothing)
{
    scene::TestScene testScene;
    // Both lights go, so the lit pass has nothing to repeat the objects for and its count falls
    // from twelve to zero.
    LightManager::Instance()->RemoveLight(testScene.sun.get());
    LightManager::Instance()->RemoveLight(testScene.lamp.get());
    for (int mode : {0, 7})
    {
        graphicsManager.renderMode = mode;
        graphicsManager.Render();
        EXPECT_EQ(graphicsManager.objectsDrawn, 0u) << "mode " << mode;
        EXPECT_LT(Spread(scene::Frame()), 0.001f) << "mode " << mode;
    }
    // The wire frame draws its one pass for a light that is not there.
    graphicsManager.renderMode = 1;
    graphicsManager.Render();
    // Six objects drawn once each, where the lit view draws them once per light.
    EXPECT_EQ(graphicsManager.objectsDrawn, 6u);
    graphicsManager.renderMode = 0;
}

TEST_F(GraphicsManagerTest, ADisplayModeChangeRecreatesTheTargetsAtTheNewSize)
{
    scene::TestScene testScene;
    gfx::Texture* oldShadowMap = testScene.sun->shadowMap.get();
    ASSERT_TRUE(oldShadowMap);
    graphicsManager.ToggleFullScreen(true);
    EXPECT_TRUE(fullscreen);
    int width = 0, height = 0;
    os::GetDrawableSize(width, height);
    EXPECT_EQ(screenWidth, width);
    EXPECT_EQ(screenHeight, height);
    // The checks on the new size would prove nothing if the screen were as large as the window.
    EXPECT_NE(screenWidth, scene::kWidth);
    for (gfx::Texture* target :
         {graphicsManager.colourTarget.get(), graphicsManager.normalTarget.get(),
          graphicsManager.viewPositionTarget.get(), graphicsManager.cellShadeTarget.get()})
    {
        ASSERT_TRUE(target);
        EXPECT_EQ(target->Width(), UINT(screenWidth));
        EXPECT_EQ(target->Height(), UINT(screenHeight));
    }
    EXPECT_EQ(graphicsManager.device->GetBackBuffer()->GetDesc().Width, UINT(screenWidth));
    EXPECT_EQ(graphicsManager.mainViewport.Width, UINT(screenWidth));
    EXPECT_FLOAT_EQ(graphicsManager.screenQuad[0].x, screenWidth - 0.5f);
    // Effects and the lights' shadow maps came back.
    ASSERT_TRUE(graphicsManager.lightFx && graphicsManager.lightFx->effect);
    EXPECT_TRUE(graphicsManager.lightFx->worldViewProjection);
    EXPECT_EQ(ShaderManager::Instance()->shaders.size(), 6u);
    ASSERT_TRUE(testScene.sun->shadowMap);
    // The shadow map has a size of its own, while the screen map is tied to the screen and follows
    // its new width at half size.
    EXPECT_EQ(testScene.sun->shadowMap->Width(), 2048u);
    EXPECT_EQ(testScene.sun->screenMap->Width(), UINT(screenWidth / 2));
    graphicsManager.Render();
    EXPECT_GT(Spread(scene::Frame()), 0.03f);

    // Asking for the mode in force does nothing; back to a window of the windowed size.
    gfx::Texture* target = graphicsManager.colourTarget.get();
    graphicsManager.ToggleFullScreen(true);
    // The same pointer means the targets were kept; recreating them for the mode already in force
    // would be wasted work.
    EXPECT_EQ(graphicsManager.colourTarget.get(), target);
    graphicsManager.ToggleFullScreen(false);
    EXPECT_FALSE(fullscreen);
    EXPECT_EQ(graphicsManager.colourTarget->Width(), UINT(screenWidth));
    EXPECT_EQ(graphicsManager.device->GetBackBuffer()->GetDesc().Height, UINT(screenHeight));
}

TEST(GraphicsQualityTest, LowShrinksTheShadowMapAndMakesTheDeferredTargetsWhenTheirViewDraws)
{
    // Starts the graphics itself instead of using the fixture, because the quality is chosen at
    // the start.
    if (!scene::StartGraphics(scene::kWidth, scene::kHeight, GraphicsQuality::Low))
        GTEST_SKIP() << "no OpenGL context";
    EXPECT_EQ(graphicsManager.quality, GraphicsQuality::Low);
    EXPECT_FALSE(graphicsManager.smoothing);
    EXPECT_FALSE(graphicsManager.colourTarget) << "no geometry targets before the deferred view";
    EXPECT_FLOAT_EQ(graphicsManager.ShadowMapSize(2048.0f), 768.0f);
    EXPECT_FALSE(graphicsManager.device->BlendMipLevels()) << "bilinear from the nearer mip level";
    {
        // The block ends the scene, with the shadow map its light holds, before the graphics are
        // stopped.
        scene::TestScene testScene;
        ASSERT_TRUE(testScene.sun->shadowMap);
        EXPECT_TRUE(testScene.sun->DepthOnlyShadowMap()) << "the casters' depth is the map";
        EXPECT_FALSE(testScene.sun->shadowDepth) << "no depth surface beside it";
        EXPECT_FALSE(testScene.sun->screenMap) << "no pass draws into the screen map";
        graphicsManager.Render();
        // A frame of the normal view must not make the targets; the deferred view's first frame
        // below does.
        EXPECT_FALSE(graphicsManager.colourTarget);
        graphicsManager.renderMode = RENDER_POST_EFFECT;
        graphicsManager.Render();
        ASSERT_TRUE(graphicsManager.colourTarget);
        EXPECT_EQ(graphicsManager.colourTarget->Width(), UINT(scene::kWidth));
        EXPECT_TRUE(graphicsManager.cellShadeTarget);
        EXPECT_FLOAT_EQ(graphicsManager.screenQuad[1].uv[0][1], 1.0f);
    }
    scene::StopGraphics();
}

TEST(GraphicsQualityTest, HighSmoothsTheEdgesWhereTheBackBufferHasNoSamples)
{
    if (!scene::StartGraphics(scene::kWidth, scene::kHeight, GraphicsQuality::High))
        GTEST_SKIP() << "no OpenGL context";
    EXPECT_EQ(graphicsManager.quality, GraphicsQuality::High);
    const bool multisampled = graphicsManager.device->GetBackBuffer()->Samples() > 1;
    // Smoothing stands in for multisampling, so exactly one of the two is in use at this quality.
    EXPECT_EQ(graphicsManager.smoothing, !multisampled);
    EXPECT_FLOAT_EQ(graphicsManager.ShadowMapSize(2048.0f), 2048.0f);
    if (graphicsManager.smoothing)
    {
        ASSERT_TRUE(graphicsManager.smoothSource);
        EXPECT_EQ(graphicsManager.smoothSource->Width(), UINT(scene::kWidth));
        // Only the pixels along edges change: some, and few.
        scene::TestScene testScene;
        gfx::Device& device = *graphicsManager.device;
        graphicsManager.Render();
        const gfxtest::Picture smooth = gfxtest::Read(device, device.GetBackBuffer());
        // Switched off between two frames of the same scene, so the smoothing is the only setting
        // that differs between the pictures.
        graphicsManager.smoothing = false;
        graphicsManager.Render();
        const gfxtest::Picture plain = gfxtest::Read(device, device.GetBackBuffer());
        size_t changed = 0;
        // Counts pixels by their green channel, and the threshold passes over tiny differences.
        for (size_t i = 0; i < plain.rgba.size(); i += 4)
            if (std::fabs(plain.rgba[i + 1] - smooth.rgba[i + 1]) > 0.02f) ++changed;
        EXPECT_GT(changed, 50u);
        // The array holds four values a pixel, so this is a tenth of the pixels. A blur over the
        // whole picture would go beyond it.
        EXPECT_LT(changed, plain.rgba.size() / 4 / 10);
    }
    scene::StopGraphics();
}

TEST_F(GraphicsManagerTest, TheLitPassDrawsTheOpaqueNearestFirstAndTheRestInTheListsOrder)
{
    scene::TestScene testScene;
    graphicsManager.Render(); // the default pictures are read by the first frame that draws them
    RenderManager* renderables = RenderManager::Instance();
    const std::vector<Renderable*> order = renderables->DrawOrder(&testScene.camera);
    ASSERT_EQ(order.size(), renderables->worldList.size());
    // Sorting may neither drop an object nor draw one twice.
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), renderables->worldList.begin()));
    const D3DXVECTOR3 eye = testScene.camera.EyePosition();
    // Below any squared distance, so the first object always passes.
    float last = -1.0f;
    size_t opaque = 0;
    // Stops at the first see-through object, so afterwards the counter tells how many opaque ones
    // lead the list.
    for (; opaque < order.size() && order[opaque]->renderAlpha >= 1.0f; ++opaque)
    {
        const D3DXVECTOR3 apart = order[opaque]->owner->transform->position - eye;
        EXPECT_GE(D3DXVec3LengthSq(&apart), last) << order[opaque]->owner->name;
        last = D3DXVec3LengthSq(&apart);
    }
    // One object is left over, which must be the glass: drawn last, it blends with what stands
    // behind it.
    EXPECT_EQ(opaque, order.size() - 1) << "everything but the glass is opaque";
    EXPECT_EQ(order.back()->owner->name, "glass");
}

// Solid meshes draw their front faces only; the picture, shadows and all, is the one both sides
// give, a mirrored crate included. The see-through glass and a flat quad keep both sides.
TEST_F(GraphicsManagerTest, LeavingOutTheBackFacesOfSolidMeshesKeepsThePicture)
{
    scene::TestScene testScene;
    Renderable* crate = testScene.things[1]->renderable;
    crate->owner->transform->scale.x = -20.0f; // mirrored: its back faces wind the other way
    // The mirroring has to be in the matrices before the culling is asked for and the frames are
    // drawn.
    crate->owner->transform->BuildMatrices();
    RenderManager* renderables = RenderManager::Instance();
    EXPECT_EQ(renderables->Culling(testScene.things[0]->renderable), static_cast<DWORD>(gfx::CULL_CCW));
    EXPECT_EQ(renderables->Culling(crate), static_cast<DWORD>(gfx::CULL_CW));
    Renderable quad;
    quad.mesh = std::make_unique<Quad2D>();
    // A flat quad has no inside, so leaving out one side would make it vanish when seen from
    // behind.
    EXPECT_EQ(renderables->Culling(&quad), static_cast<DWORD>(gfx::CULL_NONE));

    graphicsManager.renderMode = 0;
    graphicsManager.Render(); // the default pictures are read by the first frame that draws them
    graphicsManager.Render();
    const gfxtest::Picture culled = scene::Frame();
    renderables->cullSolidBackFaces = false;
    graphicsManager.Render();
    const gfxtest::Picture bothSides = scene::Frame();
    // The render manager is shared, so the culling is switched on again for later tests.
    renderables->cullSolidBackFaces = true;
    size_t differ = 0;
    // The sum over the three colour channels is compared first and its result, 0 or 1, is added,
    // so this counts pixels and not amounts. Up to one pixel in 200 may differ.
    for (size_t i = 0; i < culled.rgba.size(); i += 4)
        differ += std::fabs(culled.rgba[i] - bothSides.rgba[i]) + std::fabs(culled.rgba[i + 1] - bothSides.rgba[i + 1]) +
                          std::fabs(culled.rgba[i + 2] - bothSides.rgba[i + 2]) >
                      0.02f;
    // Drawn from both sides, a back face here and there wins the 16-bit depth test against the
    // front face over it (a few hundred pixels of specks); the mirrored crate culled the wrong way
    // would lose its outside, three times as many.
    EXPECT_LE(differ, culled.rgba.size() / 4 / 200) << "of " << culled.rgba.size() / 4 << " pixels";
}
