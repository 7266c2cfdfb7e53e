/*
 * Compiles small effect texts on a headless OpenGL device, paints a quad over the whole target and
 * reads pixels back to judge the result. The fixture makes a device for each test, and a test body
 * builds its own effect from text. The drawing tests follow one order: pick a technique, Begin,
 * BeginPass, draw, EndPass, End. A parameter changed between BeginPass and a draw is followed by
 * CommitChanges so that the draw uses it. The last two tests also check which compiled program a
 * set of flag values selects, and how many programs exist.
 */
#include "GfxTestContext.h"

#include "platform/gfx/Effect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gfx;

namespace
{
// Side in pixels of the back buffer, the quad and the extra render targets. They share it so that
// one quad covers whichever target is bound.
constexpr int kSize = 32;

// A full-target quad of pre-transformed vertices and a program that paints gColour, or the
// texture gTexPicture when gUseTexture is set, into four targets.
const char* kPaint = R"(// paint effect
shared {
uniform vec4 gColour;
uniform int gUseTexture;
uniform sampler2D gTexPicture;
}

vertex QuadVS {
layout(location = ATTR_POSITION) in vec4 inPosition;
layout(location = ATTR_TEXCOORD0) in vec2 inTex;
out vec2 vTex;
void main() { gl_Position = ScreenToClip(inPosition); vTex = inTex; }
}

fragment PaintPS {
in vec2 vTex;
layout(location = 0) out vec4 outColour;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outPosition;
layout(location = 3) out vec4 outInfo;
void main()
{
    vec4 c = gUseTexture != 0 ? texture(gTexPicture, vTex) : gColour;
    outColour = c;
    outNormal = vec4(0.0, 1.0, 0.0, 1.0);
    outPosition = vec4(-3.5, 2.25, 100.0, 1.0);
    outInfo = vec4(1.0, 0.5, 0.25, 1.0);
}
}

sampler gTexPicture { MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp; }

technique Paint_Tech {
    pass P0 { VertexShader = QuadVS; PixelShader = PaintPS; AlphaBlendEnable = false; ZEnable = false; }
}
technique Blend_Tech {
    pass P0 { VertexShader = QuadVS; PixelShader = PaintPS; AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; }
}
)";

// The memory layout has to agree with VertexFormat::TransformedDiffuseTex6: four position floats,
// a packed colour and six pairs of texture coordinates, 16 + 4 + 48 = 68 bytes. A field added or
// moved here would shift what the device reads.
struct ScreenVertex
{
    float x, y, z, rhw;
    DWORD colour;
    // DrawQuad fills in the first pair, which reaches the shader as ATTR_TEXCOORD0; aggregate
    // initialisation leaves the other ten floats at zero.
    float uv[12];
};

// Draws with whatever pass, targets and parameters are current, so it belongs between BeginPass
// and EndPass. The four corners run right-top, right-bottom, left-top, left-bottom, which a strip
// turns into two triangles.
void DrawQuad(Device& device)
{
    // Direct3D 9 puts pixel centres at whole coordinates, so the quad runs from -0.5 to 31.5 to
    // cover pixels 0 to 31 exactly. With corners at 0 and 32 the picture would sit half a pixel
    // off.
    const float w = kSize, h = kSize;
    const ScreenVertex quad[4] = {{w - 0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, {1, 0}},
                                  {w - 0.5f, h - 0.5f, 0.5f, 1, 0xFFFFFFFF, {1, 1}},
                                  {-0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, {0, 0}},
                                  {-0.5f, h - 0.5f, 0.5f, 1, 0xFFFFFFFF, {0, 1}}};
    device.SetFVF(VertexFormat::TransformedDiffuseTex6);
    device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(ScreenVertex));
}

class EffectTest : public ::testing::Test
{
  protected:
    // A skip raised in SetUp keeps the test body from running, which is why the bodies use the
    // device without checking it.
    void SetUp() override
    {
        device = gfxtest::MakeDevice(kSize, kSize);
        if (!device) GTEST_SKIP() << "no OpenGL context";
    }
    // Belongs to the fixture, so it outlives the effects and textures that the test bodies hold as
    // locals.
    std::unique_ptr<Device> device;
};
} // namespace

// Feeds broken texts to the compiler and looks for a fragment of the message. The search accepts
// anything before the fragment, so the folder in front of Broken.fx may appear or not.
TEST_F(EffectTest, CompileErrorsNameTheFileAndTheLine)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"undeclared name in GLSL, line 6",
         "shared {\nuniform vec4 gColour;\n}\nfragment PS {\nout vec4 c;\nvoid main() { c = gColur; }\n}\n"
         "vertex VS {\nvoid main() { gl_Position = vec4(0.0); }\n}\n"
         "technique T { pass P0 { VertexShader = VS; PixelShader = PS; } }\n",
         "Broken.fx(6): "},
        {"unknown pass state, line 3",
         "vertex VS { void main() {} }\nfragment PS { void main() {} }\n"
         "technique T { pass P0 { VertexShader = VS; PixelShader = PS;\nGlow = true; } }\n",
         "Broken.fx(4): error: unknown pass state 'Glow'"},
        {"missing stage",
         "vertex VS { void main() {} }\ntechnique T { pass P0 { VertexShader = VS; PixelShader = PS; } }\n",
         "no fragment block named 'PS'"},
        {"unclosed block", "\n\nvertex VS { void main() {\n",
         "Broken.fx(3): error: block 'VS' is not closed"},
    };
    for (const Case& c : cases)
    {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string errors;
        EXPECT_FALSE(Effect::FromText(device.get(), c.text, "Art Assets/Shaders/Broken.fx", &errors))
            << c.what;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << "\n" << errors;
    }
    std::string errors;
    EXPECT_FALSE(Effect::FromFile(device.get(), "no/such/Effect.fx", &errors));
    EXPECT_NE(errors.find("no/such/Effect.fx"), std::string::npos);
}

TEST_F(EffectTest, TechniquesAndParametersAreFoundByExactName)
{
    std::string errors;
    std::unique_ptr<Effect> effect = Effect::FromText(device.get(), kPaint, "Paint.fx", &errors);
    ASSERT_TRUE(effect) << errors;
    EXPECT_TRUE(effect->GetTechniqueByName("Paint_Tech"));
    EXPECT_FALSE(effect->GetTechniqueByName("paint_tech"));
    EffectHandle first = nullptr, second = nullptr, none = nullptr;
    // Passing nullptr starts the walk and passing the last handle continues it. Techniques come in
    // the order of the text, and the call after the last one returns false. The handles equal
    // those found by name, so either way of looking up can be mixed.
    ASSERT_TRUE(effect->FindNextValidTechnique(nullptr, &first));
    EXPECT_EQ(first, effect->GetTechniqueByName("Paint_Tech"));
    ASSERT_TRUE(effect->FindNextValidTechnique(first, &second));
    EXPECT_EQ(second, effect->GetTechniqueByName("Blend_Tech"));
    EXPECT_FALSE(effect->FindNextValidTechnique(second, &none));
    EXPECT_TRUE(effect->GetParameterByName(nullptr, "gColour"));
    EXPECT_TRUE(effect->GetParameterByName(nullptr, "gTexPicture"));
    EXPECT_FALSE(effect->GetParameterByName(nullptr, "gcolour"));
    EXPECT_FALSE(effect->SetFloat(nullptr, 1.0f)); // a missing parameter is a failed set, not a crash
}

// Checks that a pass fills four targets in one draw, and that a colour changed in the middle of a
// pass reaches the next draw.
TEST_F(EffectTest, PassesDrawWithCommittedParametersIntoFourTargets)
{
    std::string errors;
    std::unique_ptr<Effect> effect = Effect::FromText(device.get(), kPaint, "Paint.fx", &errors);
    ASSERT_TRUE(effect) << errors;
    std::unique_ptr<Texture> colour =
        device->CreateTexture(kSize, kSize, 1, USAGE_RENDERTARGET, Format::A8R8G8B8);
    std::unique_ptr<Texture> normal =
        device->CreateTexture(kSize, kSize, 1, USAGE_RENDERTARGET, Format::X8R8G8B8);
    std::unique_ptr<Texture> position =
        device->CreateTexture(kSize, kSize, 1, USAGE_RENDERTARGET, Format::A16B16G16R16F);
    std::unique_ptr<Texture> info =
        device->CreateTexture(kSize, kSize, 1, USAGE_RENDERTARGET, Format::A16B16G16R16F);
    // Kept so that the device can be given its own target back at the end.
    Surface* backBuffer = device->GetRenderTarget(0);
    // Target n receives the shader output at location n, so this order has to match the layout
    // lines of PaintPS.
    device->SetRenderTarget(0, colour->GetSurfaceLevel(0));
    device->SetRenderTarget(1, normal->GetSurfaceLevel(0));
    device->SetRenderTarget(2, position->GetSurfaceLevel(0));
    device->SetRenderTarget(3, info->GetSurfaceLevel(0));

    effect->SetTechnique(effect->GetTechniqueByName("Paint_Tech"));
    const D3DXVECTOR4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    // Set before BeginPass, so the first draw has it without CommitChanges. gUseTexture is not set
    // in this test; the expected red relies on it starting at 0.
    effect->SetVector(effect->GetParameterByName(nullptr, "gColour"), &red);
    UINT passes = 0;
    ASSERT_TRUE(effect->Begin(&passes, 0));
    EXPECT_EQ(passes, 1u);
    ASSERT_TRUE(effect->BeginPass(0));
    DrawQuad(*device);
    // Reading back in the middle of the pass must leave the pass usable, because the blue draw
    // below continues in it.
    EXPECT_NEAR(gfxtest::Read(*device, colour->GetSurfaceLevel(0)).At(4, 4).r, 1.0f, 0.01f);
    effect->SetVector(effect->GetParameterByName(nullptr, "gColour"), &blue);
    // The pass has already begun, so the new colour has to be committed before the draw; the pixel
    // would otherwise be expected to stay red.
    effect->CommitChanges();
    DrawQuad(*device);
    effect->EndPass();
    effect->End();

    const gfxtest::Pixel c = gfxtest::Read(*device, colour->GetSurfaceLevel(0)).At(4, 4);
    EXPECT_NEAR(c.r, 0.0f, 0.01f);
    EXPECT_NEAR(c.b, 1.0f, 0.01f);
    EXPECT_NEAR(gfxtest::Read(*device, normal->GetSurfaceLevel(0)).At(4, 4).g, 1.0f, 0.01f);
    const gfxtest::Pixel p = gfxtest::Read(*device, position->GetSurfaceLevel(0)).At(4, 4);
    // -3.5 and 100 are both exact in a 16-bit float, hence the strict comparison. An 8-bit target
    // would have clamped them to 0 and 1.
    EXPECT_FLOAT_EQ(p.r, -3.5f); // half floats keep view positions
    EXPECT_FLOAT_EQ(p.b, 100.0f);
    EXPECT_NEAR(gfxtest::Read(*device, info->GetSurfaceLevel(0)).At(4, 4).g, 0.5f, 0.01f);
    // The four textures are locals freed on return, so the device is pointed away from their
    // surfaces first.
    device->SetRenderTarget(0, backBuffer);
    for (DWORD i = 1; i < 4; ++i)
        device->SetRenderTarget(i, nullptr);
}

TEST_F(EffectTest, PassStatesLastUntilEndAndTexturesSample)
{
    std::string errors;
    std::unique_ptr<Effect> effect = Effect::FromText(device.get(), kPaint, "Paint.fx", &errors);
    ASSERT_TRUE(effect) << errors;
    std::unique_ptr<Texture> picture = device->CreateTexture(1, 2, 1, 0, Format::A8R8G8B8);
    // Two texels of four bytes, top row first: full green, then a grey of 40. Both look the same
    // with red and blue swapped, so the test does not depend on that order.
    const unsigned char pixels[8] = {0, 255, 0, 255, 40, 40, 40, 255};
    picture->SetPixels(pixels);

    // Gives the state a known value that differs from the one in Blend_Tech, so the check after
    // End can tell that it was put back.
    device->SetRenderState(RenderState::AlphaBlendEnable, FALSE);
    // Blending adds to what is there, so the sums below hold only from a black start.
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    effect->SetTechnique(effect->GetTechniqueByName("Blend_Tech"));
    effect->SetInt(effect->GetParameterByName(nullptr, "gUseTexture"), 1);
    effect->SetTexture(effect->GetParameterByName(nullptr, "gTexPicture"), picture.get());
    UINT passes = 0;
    effect->Begin(&passes, 0);
    effect->BeginPass(0);
    EXPECT_EQ(device->GetRenderState(RenderState::AlphaBlendEnable), DWORD(TRUE));
    DrawQuad(*device);
    DrawQuad(*device); // adds on top: the green top row stays 1, the grey bottom doubles
    effect->EndPass();
    effect->End();
    EXPECT_EQ(device->GetRenderState(RenderState::AlphaBlendEnable), DWORD(FALSE));

    const gfxtest::Picture shown = gfxtest::Read(*device, device->GetBackBuffer());
    // Row 2 samples at 2.5 / 32 = 0.08, in the green texel, and row 29 at 29.5 / 32 = 0.92, in the
    // grey one. Green adds to 2 and is clamped to 1; grey gives 40 + 40 = 80.
    EXPECT_NEAR(shown.At(4, 2).g, 1.0f, 0.01f);
    EXPECT_NEAR(shown.At(4, kSize - 3).g, 80 / 255.0f, 0.02f);
}

TEST_F(EffectTest, SpecialisedFlagsChooseTheirProgramWithTheValueSet)
{
    // gMode is built into the program: each value draws with a program of its own, while gColour
    // stays a parameter of every one of them.
    const char* text = R"(
shared {
uniform int gMode;
uniform vec4 gColour;
}
vertex QuadVS {
layout(location = ATTR_POSITION) in vec4 inPosition;
void main() { gl_Position = ScreenToClip(inPosition); }
}
fragment PS {
layout(location = 0) out vec4 outColour;
void main() { outColour = gMode == 0 ? gColour : (gMode == 1 ? vec4(0.0, 1.0, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0)); }
}
specialize { gMode }
technique T { pass P0 { VertexShader = QuadVS; PixelShader = PS; AlphaBlendEnable = false; ZEnable = false; } }
)";
    std::string errors;
    std::unique_ptr<Effect> effect = Effect::FromText(device.get(), text, "Modes.fx", &errors);
    ASSERT_TRUE(effect) << errors;
    EffectHandle mode = effect->GetParameterByName(nullptr, "gMode");
    ASSERT_TRUE(mode) << "a specialised flag is still set by name";
    const D3DXVECTOR4 red(1, 0, 0, 1);
    effect->SetVector(effect->GetParameterByName(nullptr, "gColour"), &red);
    effect->SetTechnique(effect->GetTechniqueByName("T"));
    UINT passes = 0;
    ASSERT_TRUE(effect->Begin(&passes, 0));
    ASSERT_TRUE(effect->BeginPass(0));
    const float expected[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    // Ends on 0 again to show that the first program can be returned to, with gColour still red
    // although it was set once, before the pass.
    for (int value : {0, 1, 2, 0})
    {
        effect->SetInt(mode, value);
        // Moves the open pass to the program for the new value; BeginPass is not repeated.
        effect->CommitChanges();
        DrawQuad(*device);
        const gfxtest::Pixel p = gfxtest::Read(*device, device->GetBackBuffer()).At(4, 4);
        const float* want = expected[value == 0 ? 0 : value];
        EXPECT_NEAR(p.r, want[0], 0.01f) << "gMode " << value;
        EXPECT_NEAR(p.g, want[1], 0.01f) << "gMode " << value;
        EXPECT_NEAR(p.b, want[2], 0.01f) << "gMode " << value;
    }
    effect->EndPass();
    effect->End();
}

TEST_F(EffectTest, FoldedFlagsShareTheProgramOfTheirEqualCombination)
{
    // gA and gB only matter together, and gGlow paints alone: combinations that draw the same
    // share one program, and each still draws its own colour.
    const char* text = R"(
shared {
uniform int gA;
uniform int gB;
uniform int gGlow;
uniform int gTint;
}
vertex QuadVS {
layout(location = ATTR_POSITION) in vec4 inPosition;
void main() { gl_Position = ScreenToClip(inPosition); }
}
fragment PS {
layout(location = 0) out vec4 outColour;
void main()
{
    if (gGlow != 0) outColour = vec4(1.0, 1.0, 0.0, 1.0);
    else outColour = vec4(gA != 0 && gB != 0 ? 1.0 : 0.0, gTint != 0 ? 1.0 : 0.0, 1.0, 1.0);
}
}
specialize { gA gB gGlow gTint }
fold { gA gB }
fold PS when gGlow { gA gB gTint }
technique T { pass P0 { VertexShader = QuadVS; PixelShader = PS; AlphaBlendEnable = false; ZEnable = false; } }
)";
    std::string errors;
    std::unique_ptr<Effect> effect = Effect::FromText(device.get(), text, "Folds.fx", &errors);
    ASSERT_TRUE(effect) << errors;
    const EffectHandle a = effect->GetParameterByName(nullptr, "gA"), b = effect->GetParameterByName(nullptr, "gB"),
                       glow = effect->GetParameterByName(nullptr, "gGlow"),
                       tint = effect->GetParameterByName(nullptr, "gTint");
    effect->SetTechnique(effect->GetTechniqueByName("T"));
    UINT passes = 0;
    ASSERT_TRUE(effect->Begin(&passes, 0));
    ASSERT_TRUE(effect->BeginPass(0));
    // One step: the flags to set, whether they should add a program, and the colour expected. The
    // last field is spelt out because b already names a flag.
    struct Case
    {
        int a, b, glow, tint;
        bool newProgram;
        float r, g, blue;
    };
    // The order matters, since newProgram depends on what earlier rows have built. Three rows add
    // a program to the one from BeginPass. The last row differs from the row before it in gA and
    // gTint, but gGlow makes both irrelevant, so it reuses that program.
    const Case cases[] = {
        {0, 1, 0, 0, false, 0, 0, 1}, // as all flags 0, built when the pass began
        {1, 0, 0, 0, false, 0, 0, 1}, // gA without gB changes nothing
        {0, 0, 0, 0, false, 0, 0, 1},
        {1, 1, 0, 0, true, 1, 0, 1},  // both set: a program of its own
        {0, 1, 0, 1, true, 0, 1, 1},  // gTint matters
        {1, 1, 1, 0, true, 1, 1, 0},  // glowing
        {0, 1, 1, 1, false, 1, 1, 0}, // glowing, nothing else matters
    };
    for (const Case& c : cases)
    {
        // Taken anew for each row, so the check measures what this row alone added.
        const UINT before = effect->ProgramCount();
        effect->SetInt(a, c.a);
        effect->SetInt(b, c.b);
        effect->SetInt(glow, c.glow);
        effect->SetInt(tint, c.tint);
        effect->CommitChanges();
        DrawQuad(*device);
        const std::string name = "gA " + std::to_string(c.a) + " gB " + std::to_string(c.b) + " gGlow " +
                                 std::to_string(c.glow) + " gTint " + std::to_string(c.tint);
        EXPECT_EQ(effect->ProgramCount(), before + (c.newProgram ? 1 : 0)) << name;
        const gfxtest::Pixel p = gfxtest::Read(*device, device->GetBackBuffer()).At(4, 4);
        EXPECT_NEAR(p.r, c.r, 0.01f) << name;
        EXPECT_NEAR(p.g, c.g, 0.01f) << name;
        EXPECT_NEAR(p.b, c.blue, 0.01f) << name;
    }
    effect->EndPass();
    effect->End();

    // A fold that names a flag the file does not specialise is the author's mistake.
    const std::string wrong = std::string(text).replace(std::string(text).find("fold { gA gB }"), 14, "fold { gA gC }");
    // The replacement swaps exactly the 14 characters of the first fold line. gC is neither
    // declared nor listed under specialize, so that name is the one difference from the text that
    // compiled above.
    EXPECT_FALSE(Effect::FromText(device.get(), wrong.c_str(), "Folds.fx", &errors));
    EXPECT_NE(errors.find("gC"), std::string::npos) << errors;
}
