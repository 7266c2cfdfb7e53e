/*
 * Compiles the game's effect files in a real OpenGL context and checks that the technique and
 * parameter names in a table can be found in them. The fixture starts the graphics system before
 * each test and stops it afterwards; without a context the test is skipped. One test reads the
 * shaders registered in ShaderManager, the other gives a broken effect to a ShadowFX and follows
 * the failure through the printed message, the stored errors and the registry. The second changes
 * the process's working directory and so has to put it back.
 */
#include "GraphicsTestScene.h"

#include "graphics/LightFX.h"
#include "graphics/ParticlesFX.h"
#include "graphics/PostEffectFX.h"
#include "graphics/ShadowFX.h"
#include "graphics/SimpleFX.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
class ShaderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A skip here keeps the test body from running, but GoogleTest still calls TearDown, so
        // StopGraphics also runs after a start that failed.
        if (!scene::StartGraphics()) GTEST_SKIP() << "no OpenGL context";
    }
    void TearDown() override { scene::StopGraphics(); }
};
} // namespace

// The six effect files of the game, with the techniques and parameters the game sets.
TEST_F(ShaderTest, TheGamesEffectFilesCompileWithTheirTechniquesAndParameters)
{
    struct File
    {
        const char* name;
        // Null when no particular technique name is required; the shader must still have a
        // technique selected.
        const char* technique;
        std::vector<const char*> parameters;
    };
    const File files[] = {
        {"Light.fx",
         "Light_Tech",
         {"gEyePosW",
          "gWorldMtx",
          "gWorldViewProjMtx",
          "gWorldInvTrans",
          "gTexDiffuse",
          "gTexEmissive",
          "gEmissiveFlag",
          "gMeshReceiveShadowFlag",
          "gCellShadeFlag",
          "gAlphaValue",
          "gGlobalAmbient",
          "gShadowFlag",
          "gLightPosW",
          "gLightDirW",
          "gLightDiffuse",
          "gLightAtten",
          "gLightSpotPwr",
          "gLightTexMtx",
          "gShadowTexSize",
          "gTexShadow",
          "gLightCastShadowFlag",
          "gLightRange"}},
        {"PostEffect.fx",
         "CombinePostEffect_Tech",
         {"gFinalRenderTargetTex", "gNormalRenderTargetTex", "gPosXYMapRenderTargetTex", "gRenderInfoTex",
          "gLightDiffuse", "gLightPosV", "gLightDirV", "gLightAtten", "gLightSpotPwr", "gPixelStepX",
          "gPixelStepY", "gRandomTex"}},
        {"Particles.fx", "Particles_Tech", {"gWVPMtx", "gTexParticle", "gTexUVMtx", "gParticleColor"}},
        {"Shadow.fx", "ShadowMap_Tech", {"gLightWVPMtx"}},
        {"DebugWireFrame.fx", "Simple_Tech", {"gWorldViewProjMtx"}},
        {"DeferredRender.fx",
         nullptr,
         {"gWorldViewProjMtx", "gWorldViewMtx", "gWorldViewInvTransMtx", "gTexDiffuse"}},
    };
    for (const File& file : files)
    {
        // Indexing gives a null pointer for a name that was not registered, and the assertion
        // stops the test before it is dereferenced.
        const Shader* shader = ShaderManager::Instance()->shaders[file.name];
        ASSERT_TRUE(shader && shader->effect) << file.name;
        if (file.technique)
        {
            EXPECT_TRUE(shader->effect->GetTechniqueByName(file.technique)) << file.name;
        }
        EXPECT_TRUE(shader->technique) << file.name;
        for (const char* parameter : file.parameters)
            EXPECT_TRUE(shader->effect->GetParameterByName(nullptr, parameter))
                << file.name << " " << parameter;
    }
    // One pass per light, for up to eight lights.
    UINT passes = 0;
    gfx::Effect& light = *graphicsManager.lightFx->effect;
    light.SetTechnique(light.GetTechniqueByName("Light_Tech"));
    // Begin writes the pass count of the current technique, so the technique has to be set first.
    light.Begin(&passes, 0);
    light.End();
    EXPECT_EQ(passes, 8u);
}

TEST_F(ShaderTest, AFileThatDoesNotCompileShowsItsMessagesAndStaysUnregistered)
{
    // A game folder of its own, holding only the broken effect.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qw_broken_effect";
    std::filesystem::create_directories(folder / "Art Assets" / "Shaders");
    const std::string file = (folder / "Art Assets" / "Shaders" / "Broken_Test.fx").string();
    {
        std::ofstream out(file);
        out << "shared {\nuniform mat4 gLightWVPMtx;\n}\nvertex VS {\nvoid main() { gl_Position = "
               "gLightWVPMtx * "
               "vec4(1.0); }\n}\nfragment PS {\nout vec4 c;\nvoid main() { c = missing; }\n}\n"
               "technique T { pass P0 { VertexShader = VS; PixelShader = PS; } }\n";
    }
    ShadowFX broken;
    // CreateShader gets a bare file name, so the working directory decides which Art Assets folder
    // is searched. It goes back to the game folder before remove_all, so that the deleted folder
    // is not the one in use.
    std::filesystem::current_path(folder);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(broken.CreateShader("Broken_Test.fx"));
    const std::string shown = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(QW_GAME_DIR);
    std::filesystem::remove_all(folder);
    EXPECT_NE(shown.find("Broken_Test.fx(9): error"), std::string::npos) << shown; // the message box
    EXPECT_NE(broken.errors.find("missing"), std::string::npos);
    EXPECT_FALSE(broken.effect);
    EXPECT_EQ(ShaderManager::Instance()->shaders.count("Broken_Test.fx"), 0u);
    // A shader without an effect is skipped, not a crash.
    broken.InitParameters();
    graphicsManager.DrawScene(&broken, "T", true);
}
