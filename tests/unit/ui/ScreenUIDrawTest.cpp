// Draws a small screen the way a frame does (a full-screen picture, bitmap-font text, a panel,
// two buttons, a HUD portrait and the cursor) and keeps the picture as a screenshot.
#include "unit/platform/gfx/GfxTestContext.h"

#include "app/ComponentRegistry.h"
#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "graphics/MeshManager.h"
#include "graphics/Text.h"
#include "graphics/TextureManager.h"
#include "input/MouseState.h"
#include "platform/os/Platform.h"
#include "ui/FrameDrawing.h"
#include "ui/MouseCursor.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace
{
constexpr int kWidth = 800, kHeight = 600;

struct Colour
{
    float r, g, b, a;
};

Colour Mix(const Colour& a, const Colour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance from a rounded rectangle of half size (hw, hh) and corner radius r at the origin.
float RoundedBox(float x, float y, float hw, float hh, float r)
{
    const float qx = std::max(std::abs(x) - (hw - r), 0.0f), qy = std::max(std::abs(y) - (hh - r), 0.0f);
    return std::hypot(qx, qy) + std::min(std::max(std::abs(x) - (hw - r), std::abs(y) - (hh - r)), 0.0f) - r;
}

void Paint(const std::string& path, int width, int height,
           const std::function<Colour(float x, float y)>& shade)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Colour c = shade(x + 0.5f, y + 0.5f);
            unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<unsigned char>(std::lround(std::clamp((&c.r)[k], 0.0f, 1.0f) * 255.0f));
        }
    os::WritePng(path, width, height, rgba.data());
}

// A cream panel with a gold rim and soft rounded corners.
Colour Panel(float x, float y, float w, float h)
{
    const float d = RoundedBox(x - w / 2, y - h / 2, w / 2 - 2, h / 2 - 2, 30.0f);
    const Colour cream{1.0f, 0.96f, 0.86f, 0.94f}, gold{0.88f, 0.62f, 0.24f, 1.0f};
    Colour c = d > -7.0f ? gold : Mix(cream, Colour{0.98f, 0.90f, 0.76f, 0.94f}, y / h);
    c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
    return c;
}

// One frame of the button sheet: a pill that brightens and gains a glow frame by frame.
Colour ButtonFrame(float x, float y, int frame, float w, float h)
{
    const float t = frame / 3.0f;
    const float d = RoundedBox(x - w / 2, y - h / 2, w / 2 - 8, h / 2 - 8, h / 2 - 8);
    const Colour top = Mix({0.23f, 0.62f, 0.56f, 1.0f}, {0.40f, 0.86f, 0.76f, 1.0f}, t);
    const Colour bottom = Mix({0.15f, 0.45f, 0.42f, 1.0f}, {0.25f, 0.70f, 0.62f, 1.0f}, t);
    Colour c = Mix(top, bottom, y / h);
    if (d > -4.0f) c = {1.0f, 0.93f, 0.70f, 1.0f}; // rim
    c.a = std::clamp(0.5f - d, 0.0f, 1.0f);
    if (d > 0.0f) c = {1.0f, 0.85f, 0.45f, t * 0.55f * std::exp(-d / 3.0f)}; // the hover glow
    return c;
}

class ScreenUIDrawTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        device = gfxtest::MakeDevice(kWidth, kHeight);
        if (!device) GTEST_SKIP() << "no OpenGL context";
        previous = std::filesystem::current_path();
        std::filesystem::current_path(QW_GAME_DIR);
        art = std::filesystem::temp_directory_path() / ("ui_draw_" + std::to_string(::getpid()));
        std::filesystem::create_directories(art);
        screenWidth = kWidth;
        screenHeight = kHeight;
        MeshManager::Instance()->CreateQuad();
        RegisterUIComponents();
        UIManager::Instance()->Initialize();
        testing::internal::CaptureStdout();
        Text::Instance()->Initialize();
        testing::internal::GetCapturedStdout();
        mouseState.Reset();
        mouseCursor.sprite.reset(); // one made on an earlier device would draw a dead picture
    }
    void TearDown() override
    {
        if (!device) return;
        UI::Destroy();
        UIManager::Destroy();
        UIComponentFactory::Destroy();
        Text::Destroy();
        TinyTimeManager::Destroy();
        TextureManager::Destroy();
        MeshManager::Destroy();
        mouseState.Reset();
        mouseCursor.sprite.reset(); // its picture goes with this texture manager
        device.reset();
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(art, ignored);
    }
    std::string Art(const std::string& name) const { return (art / name).string(); }

    std::unique_ptr<gfx::Device> device;
    std::filesystem::path previous, art;
};
} // namespace

TEST_F(ScreenUIDrawTest, WidgetsTextAndCursorMakeOneScreen)
{
    Paint(Art("dusk.png"), 64, 64,
          [](float, float y) {
              return Mix({0.17f, 0.14f, 0.33f, 1.0f}, {0.93f, 0.55f, 0.38f, 1.0f}, y / 64.0f);
          });
    Paint(Art("panel.png"), 420, 300, [](float x, float y) { return Panel(x, y, 420, 300); });
    Paint(Art("button.png"), 4 * 256, 88,
          [](float x, float y)
          {
              const int frame = static_cast<int>(x / 256);
              return ButtonFrame(x - frame * 256, y, frame, 256, 88);
          });

    UI::Instance()->AddSprite(Art("dusk.png"), kWidth / 2.0f, kHeight / 2.0f, 0.0f);
    UIManager& widgets = *UIManager::Instance();
    widgets.CreateDisplay("Menu", D3DXVECTOR3(400.0f, 330.0f, 1.0f), Art("panel.png"));
    UIButton* play = widgets.CreateButton("Menu", D3DXVECTOR3(400.0f, 280.0f, 2.0f), Art("button.png"));
    UIButton* quit = widgets.CreateButton("Menu", D3DXVECTOR3(400.0f, 390.0f, 2.0f), Art("button.png"));
    for (UIButton* button : {play, quit})
    {
        // As the menus do: one frame of the sheet, scaled from the 1280 x 720 art.
        button->effects.SetFrameSize(256, 88);
        button->Rescale(false);
    }
    UIDisplay* portrait =
        widgets.CreateDisplay("HUD", D3DXVECTOR3(70.0f, 70.0f, 1.0f),
                              "Art Assets\\Textures\\GOLD GUI ASSETS HERE\\HUD\\HUD_RidazPortrait.png");
    portrait->SetSize(110.0f, 110.0f);

    // The mouse rests on the first button; its hover animation plays to the last frame.
    mouseState.x = 450.0f;
    mouseState.y = 285.0f;
    mouseState.RollOver();
    mouseCursor.Place(mouseState);
    for (int pass = 0; pass < 4; ++pass)
    {
        widgets.Update();
        for (UIButton* button : {play, quit})
            button->hovered ? button->effects.NextFrame() : button->effects.PrevFrame();
    }
    EXPECT_TRUE(play->hovered);
    EXPECT_EQ(play->quad->frameColumn, 3);
    EXPECT_EQ(quit->quad->frameColumn, 0);

    Text& text = *Text::Instance();
    text.PrintCustom("coins collected", D3DXVECTOR3(130.0f, 540.0f, 1.0f), 18.0f, 1.0f);
    text.PrintCustomNumber(42, D3DXVECTOR3(440.0f, 535.0f, 1.0f), 30.0f, 1.0f);
    text.PrintCustom("x", D3DXVECTOR3(600.0f, 50.0f, 1.0f), 18.0f, 1.0f);
    text.PrintCustomNumber(7, D3DXVECTOR3(625.0f, 50.0f, 1.0f), 18.0f, 1.0f);

    UI::Instance()->Update();
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(device->BeginScene());
    DrawScreenUI();
    device->EndScene();
    const gfxtest::Picture picture = gfxtest::Read(*device, device->GetBackBuffer());
    EXPECT_TRUE(text.customTexts.empty()) << "the bitmap text lives for one frame";

    // Keep the frame for a look.
    std::vector<unsigned char> bytes(picture.rgba.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(std::lround(std::clamp(picture.rgba[i], 0.0f, 1.0f) * 255.0f));
    const std::string shot = (std::filesystem::temp_directory_path() / "quillwick_screen_ui.png").string();
    os::WritePng(shot, kWidth, kHeight, bytes.data());
    std::printf("screen UI screenshot: %s\n", shot.c_str());

    const auto brightness = [&](int x, int y)
    {
        const gfxtest::Pixel p = picture.At(x, y);
        return p.r + p.g + p.b;
    };
    // The hovered button shows its last, brightest frame; the other its first.
    EXPECT_GT(brightness(340, 280), brightness(340, 390) + 0.3f);
    // The panel's cream shows between the buttons, over the dusk picture.
    const gfxtest::Pixel panel = picture.At(400, 335);
    EXPECT_GT(panel.r, 0.9f);
    EXPECT_GT(panel.b, 0.7f);
    // Golden glyphs of the bitmap font: the "4" of 42 stands one advance right of x = 440.
    int golden = 0;
    for (int y = 515; y < 560; ++y)
        for (int x = 450; x < 500; ++x)
        {
            const gfxtest::Pixel p = picture.At(x, y);
            if (p.r > 0.85f && p.g > 0.6f && p.b < 0.45f) ++golden;
        }
    EXPECT_GT(golden, 40);
}
