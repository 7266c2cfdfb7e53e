/*
 * Loads a TrueType font, measures text with and without a device, and draws it in green on black
 * to find where the pixels landed. The drawing tests read the back buffer and reduce it to the
 * bounding box of lit pixels, then compare that box with the rectangle and with TextWidth. They
 * skip without an OpenGL context, but a font that does not load fails them.
 */
#include "GfxTestContext.h"

#include "platform/gfx/Font.h"

#include <gtest/gtest.h>

using namespace gfx;

namespace
{
constexpr int kWidth = 96, kHeight = 64;
const char* const kBoldSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The text is drawn in pure green on black, so green alone tells coverage; the threshold drops the
// faintest smoothed edge pixels.
bool Lit(const gfxtest::Pixel& p)
{
    return p.g > 0.3f;
}

// Bounding box of the green pixels.
struct Box
{
    // Starts inside out, so a picture with nothing lit leaves right and bottom at -1.
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
};

// Both edges are inclusive: a box from 20 to 29 is 10 pixels wide. The picture must be at least
// kWidth by kHeight, as At does not check its range.
Box GreenBox(const gfxtest::Picture& picture)
{
    Box box;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Lit(picture.At(x, y)))
            {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}
} // namespace

TEST(FontTest, AMissingFileGivesNoFontAndSaysWhich)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(Font::Create(nullptr, 18, 0, "/nowhere/NoSuchFont.ttf"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Font: cannot read the TrueType font /nowhere/NoSuchFont.ttf\n");
}

TEST(FontTest, MeasuresWithoutADevice)
{
    std::unique_ptr<Font> font = Font::Create(nullptr, 18, 0, kBoldSans);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->LineHeight(), 18);
    EXPECT_LT(font->TextWidth("iii"), font->TextWidth("WWW"));
    // The width of several lines is that of the widest.
    EXPECT_EQ(font->TextWidth("WW\ni"), font->TextWidth("WW"));
    // Nothing can be drawn, but the height of the lines is still reported.
    EXPECT_EQ(font->DrawText("one\ntwo", Rect{0, 0, 100, 100}, 0xFF00FF00), 36);
}

TEST(FontTest, DrawsLeftAndTopAlignedInsideTheRectangleAndPutsTheStatesBack)
{
    std::unique_ptr<Device> device = gfxtest::MakeDevice(kWidth, kHeight);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    std::unique_ptr<Font> font = Font::Create(device.get(), 18, 0, kBoldSans);
    ASSERT_NE(font, nullptr);
    // Lighting, depth test and a moved world matrix are set first so that the checks at the end
    // can show DrawText restored them.
    device->SetRenderState(RenderState::Lighting, TRUE);
    device->SetRenderState(RenderState::ZEnable, TRUE);
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 1.0f, 2.0f, 3.0f);
    device->SetTransform(TransformState::World, &world);

    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(device->BeginScene());
    EXPECT_EQ(font->DrawText("Hi", Rect{20, 10, kWidth, kHeight}, 0xFF00FF00), 18);
    device->EndScene();
    const Box box = GreenBox(gfxtest::Read(*device, device->GetBackBuffer()));
    // Capital H starts at the pen and reaches from the cap height down to the baseline.
    EXPECT_GE(box.left, 20);
    // Leaves up to two pixels for the gap a glyph has before its stem.
    EXPECT_LE(box.left, 22);
    EXPECT_GE(box.top, 10);
    EXPECT_LE(box.bottom, 10 + 18);
    EXPECT_GT(box.bottom - box.top, 9);
    EXPECT_LE(box.right - box.left + 1, font->TextWidth("Hi") + 1);

    EXPECT_EQ(device->GetRenderState(RenderState::Lighting), static_cast<DWORD>(TRUE));
    EXPECT_EQ(device->GetRenderState(RenderState::ZEnable), static_cast<DWORD>(TRUE));
    D3DMATRIX after;
    device->GetTransform(TransformState::World, &after);
    // The fourth row of a Direct3D matrix holds the translation, so these are the x and z given
    // above.
    EXPECT_EQ(after._41, 1.0f);
    EXPECT_EQ(after._43, 3.0f);
}

TEST(FontTest, TextOutsideTheRectangleIsClipped)
{
    std::unique_ptr<Device> device = gfxtest::MakeDevice(kWidth, kHeight);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    std::unique_ptr<Font> font = Font::Create(device.get(), 18, 0, kBoldSans);
    ASSERT_NE(font, nullptr);
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(device->BeginScene());
    // Only the first of these glyphs starts inside the 12-pixel-wide rectangle.
    font->DrawText("MMMM", Rect{0, 0, 12, kHeight}, 0xFF00FF00);
    device->EndScene();
    const Box box = GreenBox(gfxtest::Read(*device, device->GetBackBuffer()));
    // Proves that something was drawn; an empty box has right at -1 and would pass the next check.
    EXPECT_GE(box.right, 0);
    // Four unclipped glyphs would reach about twice this far.
    EXPECT_LT(box.right, font->TextWidth("MM"));
}
