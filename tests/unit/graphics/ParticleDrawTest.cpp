// Particles drawn by the frame as textured quads: a fire and a swarm of butterflies over the
// test scene's ground, seen through a camera component.
#include "GraphicsTestScene.h"

#include "graphics/CameraBase.h"
#include "graphics/FrameHooks.h"
#include "graphics/Particles.h"
#include "graphics/Quad2D.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class ParticleDrawTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // These are the fixture's own 400 x 300, not the scene's 320 x 240. The camera's
        // projection and the pixel arithmetic below use the same pair.
        if (!scene::StartGraphics(kWidth, kHeight)) GTEST_SKIP() << "no OpenGL context";
        // A fixed seed makes whatever draws on std::rand repeat from run to run.
        std::srand(11);
        // The templates hold textures, so they can only be made once the graphics manager has
        // started.
        asap::CreateParticleTemplates();
        camera = new CameraBase();
        cameraObject.AddComponent(camera);
        cameraObject.transform->position = D3DXVECTOR3(0.0f, 12.0f, -60.0f);
        camera->SetProjection(CAMERA_FOLLOW, PROJECTION_PERSPECTIVE, 0.7f, 1.0f, 500.0f, kWidth, kHeight);
        SetCurrentCamera(camera);
        camera->Update();
    }
    void TearDown() override
    {
        // The current camera is cleared before its component is freed, and the particles are
        // released while the graphics device still exists.
        SetCurrentCamera(nullptr);
        asap::ReleaseParticles();
        cameraObject.FreeComponents();
        frameHooks = FrameHooks{};
        scene::StopGraphics();
    }

    // The frame drawn and written to the picture folder under name.
    gfxtest::Picture Draw(const std::string& name)
    {
        const std::string file = scene::PictureFolder() + "/" + name;
        // The capture is requested before Render so that it applies to the frame drawn here.
        os::RequestCapture(file);
        graphicsManager.renderMode = 0;
        graphicsManager.Render();
        return scene::Frame();
    }

    static constexpr int kWidth = 400, kHeight = 300;
    GameObject cameraObject{"Camera"};
    CameraBase* camera = nullptr;
};

// The cleared screen is black; the limit of 0.02 allows about 5 steps of 255 in each channel. Very
// dark particle pixels count as background too.
bool IsBackground(const gfxtest::Pixel& p)
{
    return p.r < 0.02f && p.g < 0.02f && p.b < 0.02f;
}
} // namespace

TEST_F(ParticleDrawTest, TemplatesTakeTheirSheetsAndFrameSizes)
{
    struct Case
    {
        std::size_t index;
        int sheetWidth, sheetHeight, frame;
    };
    // The sheets are single rows of square frames, as the sheet height equals the frame size: 64 /
    // 8 makes 8 frames, 256 / 64 makes 4 and 320 / 64 makes 5.
    const Case cases[] = {{0, 64, 8, 8}, {1, 64, 8, 8}, {3, 256, 64, 64}, {4, 320, 64, 64}, {5, 256, 64, 64}};
    for (const Case& c : cases)
    {
        const Quad2D* quad = asap::Template(c.index);
        ASSERT_NE(quad, nullptr);
        EXPECT_NE(quad->texture, nullptr) << c.index;
        EXPECT_EQ(quad->textureWidth, c.sheetWidth) << c.index;
        EXPECT_EQ(quad->textureHeight, c.sheetHeight) << c.index;
        EXPECT_EQ(quad->frameWidth, c.frame) << c.index;
    }
}

TEST_F(ParticleDrawTest, FireAndButterfliesAreDrawnAsTexturedQuads)
{
    const gfxtest::Picture empty = Draw("particles_none.png");
    for (UINT y = 0; y < empty.height; y += 7)
        for (UINT x = 0; x < empty.width; x += 7)
            ASSERT_TRUE(IsBackground(empty.At(x, y))) << "nothing but the cleared screen without particles";

    asap::CreateEmitter(asap::PARTICLE_FIRE, -12.0f, 0.0f, 0.0f)->held = false;
    asap::ParticleEmitter* butterflies = asap::CreateEmitter(asap::PARTICLE_BUTTERFLY, 12.0f, 10.0f, 0.0f);
    butterflies->held = false;
    // Thirty updates of 0.016 advance the particles by 0.48 in all, enough for both emitters to
    // pass the counts asserted below.
    frameTime = 0.016;
    for (int i = 0; i < 30; ++i)
        asap::UpdateParticles();
    ASSERT_GT(asap::Particles(asap::PARTICLE_FIRE).size(), 1000u);
    ASSERT_GT(asap::Particles(asap::PARTICLE_BUTTERFLY).size(), 10u);
    const gfxtest::Picture picture = Draw("particles_fire_butterflies.png");

    // Fire: warm yellow to the left of the centre, cooler on the right.
    int fire = 0, other = 0;
    for (UINT y = 0; y < picture.height; ++y)
        for (UINT x = 0; x < picture.width; ++x)
        {
            const gfxtest::Pixel p = picture.At(x, y);
            if (IsBackground(p)) continue;
            // Blue has to stay under half of red: (0.8, 0.4, 0.2) is warm, while white is not,
            // since 1 is above 0.5.
            const bool warm = p.r > 0.3f && p.g > 0.15f && p.b < 0.5f * p.r;
            // Pixels on the left that are not warm count for neither side, nor does the middle
            // column. On the right any drawn pixel counts, whatever its colour.
            if (warm && x < picture.width / 2)
                ++fire;
            else if (x > picture.width / 2)
                ++other;
        }
    EXPECT_GT(fire, 200) << "fire pixels";
    EXPECT_GT(other, 200) << "butterfly pixels";

    // One butterfly alone: its sheet's transparent corners leave the background showing inside
    // the quad, which a plain square would cover.
    asap::ClearParticles();
    butterflies = asap::CreateEmitter(asap::PARTICLE_BUTTERFLY, 0.0f, 12.0f, 0.0f);
    butterflies->held = false;
    // One particle and one tiny step leave a single quad that has hardly moved from its start.
    butterflies->count = 1;
    frameTime = 0.0001;
    asap::UpdateParticles();
    ASSERT_EQ(asap::Particles(asap::PARTICLE_BUTTERFLY).size(), 1u);
    // The particles must not be updated between the drawing and the projection below, or the
    // computed centre would no longer match the picture.
    const asap::Particle& one = asap::Particles(asap::PARTICLE_BUTTERFLY)[0];
    const gfxtest::Picture single = Draw("particles_one_butterfly.png");
    D3DXVECTOR3 centre;
    D3DXMATRIX viewProjection;
    D3DXMatrixMultiply(&viewProjection, &camera->view, &camera->projection);
    D3DXVec3TransformCoord(&centre, &one.position, &viewProjection);
    // Maps -1..1 to pixels, so 0 lands on column 200 and row 150. The y axis is flipped because
    // picture rows run downwards.
    const int cx = static_cast<int>((centre.x + 1.0f) * 0.5f * kWidth);
    const int cy = static_cast<int>((1.0f - centre.y) * 0.5f * kHeight);
    // Half the quad's width in pixels: 0.35 is half the camera's 0.7 field of view and 60 its
    // distance. The factor 0.6 keeps the square well inside the quad, so clear pixels come from
    // the texture and not from around it. A scale of 6 would give 20.5 * 0.6, cut to 12.
    const int half = static_cast<int>(one.scale.x * 0.5f / std::tan(0.35f) / 60.0f * kHeight * 0.5f * 0.6f);
    int covered = 0, clear = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
        {
            // The square may reach past the picture's edge, and a negative coordinate would wrap
            // to a huge one when cast to unsigned.
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            if (IsBackground(single.At(static_cast<UINT>(x), static_cast<UINT>(y))))
                ++clear;
            else
                ++covered;
        }
    EXPECT_GT(covered, 20);
    EXPECT_GT(clear, 5);
}
