/*
 * Owns the graphics device and runs the frame on it. Initialize creates the device, picks a
 * quality from the renderer and builds states, effects, screen targets and the screen quad in that
 * order, since each step reads results of earlier ones. Render then clears, runs the passes of the
 * current render mode, adds particles, UI and overlay, and presents. Passes that draw elsewhere
 * than the back buffer are bracketed by SaveTargets and RestoreTargets. ResetDevice tears down
 * what depends on the device and repeats the build steps after a mode change.
 */
#include "graphics/GraphicsManager.h"

#include "core/DebugControls.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "graphics/DeferredRenderFX.h"
#include "graphics/FrameHooks.h"
#include "graphics/LightFX.h"
#include "graphics/LightManager.h"
#include "graphics/MeshManager.h"
#include "graphics/Particles.h"
#include "graphics/ParticlesFX.h"
#include "graphics/PostEffectFX.h"
#include "graphics/RenderCamera.h"
#include "graphics/RenderLight.h"
#include "graphics/RenderManager.h"
#include "graphics/ShaderManager.h"
#include "graphics/ShadowFX.h"
#include "graphics/SimpleFX.h"
#include "graphics/TextureManager.h"
#include "platform/os/Platform.h"
#include "platform/os/Win32.h"

#include <cmath>
#include <cstdio>

GraphicsManager graphicsManager;
FrameHooks frameHooks;

namespace
{
constexpr D3DCOLOR kOpaqueBlack = 0xFF000000;
constexpr int kWindowedWidth = 800, kWindowedHeight = 600;

void ShowError(const char* text, const char* caption)
{
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR);
}
} // namespace

// The labels are indexed by render mode, so their order has to match the mode numbers 0 to 7. A
// number outside that range gives an empty text, not a null pointer.
const char* RenderModeLabel(int mode)
{
    static const char* const labels[] = {
        "RenderMode : Scene view + shadow",
        "RenderMode : Wire Frame",
        "RenderMode : Collision Lines",
        "RenderMode : Scene view + collision Lines",
        "RenderMode : Scene view + collision Lines + Grid",
        "RenderMode : Scene view + Grid",
        "RenderMode : Shadow Map",
        "RenderMode : Final Scene Post Effect",
    };
    return (mode >= 0 && mode < 8) ? labels[mode] : "";
}

// Picks one mode when several controls are on: the shadow map wins, then the lowest numbered mode,
// then the post effect. With modes 1 and 4 both on the result is 1; with none on it is -1, which
// UpdateRenderMode takes as no change.
int RenderModeFromControls()
{
    const IDebugControls& controls = DebugControls();
    if (controls.On(DebugControl::RenderShadowMap)) return RENDER_SHADOW_MAP;
    constexpr DebugControl numbered[] = {DebugControl::RenderMode0, DebugControl::RenderMode1,
                                         DebugControl::RenderMode2, DebugControl::RenderMode3,
                                         DebugControl::RenderMode4, DebugControl::RenderMode5};
    for (int mode = 0; mode < 6; ++mode)
        if (controls.On(numbered[mode])) return mode;
    if (controls.On(DebugControl::RenderPostEffect)) return RENDER_POST_EFFECT;
    return -1;
}

GraphicsManager::GraphicsManager()
{
    std::printf("System : GraphicsManager Instance Created \n");
}

GraphicsManager::~GraphicsManager()
{
    std::printf("System : GraphicsManager Instance Destroyed\n");
    std::printf("System : GraphicsManager : Releasing Directx Pointers\n");
    Release();
}

// Frees things in order of dependence: effects and targets first, then the device they were made
// on, then the Direct3D object. It may run again on an already released manager, since resetting
// an empty pointer does nothing.
void GraphicsManager::Release()
{
    camera = nullptr;
    savedBackBuffer = savedDepthStencil = nullptr;
    // Release also runs from the destructor of a global object, so it asks whether the singletons
    // exist before it uses them.
    if (ShaderManager::Exists()) ShaderManager::Instance()->ReleaseAll();
    ReleaseEffects();
    ReleaseScreenTargets();
    device.reset();
    direct3D.reset();
    quality = GraphicsQuality::High; // chosen again with the next device
    if (TextureManager::Exists()) TextureManager::Instance()->SetHalveScaledPictures(false);
}

// ---------------------------------------------------------------------------------------------
// Start-up

int GraphicsManager::Initialize()
{
    // With a device already present the creation is skipped and only the states, effects, targets
    // and defaults below are rebuilt. The result is 0 on success and 1 when no device could be
    // made.
    if (!device)
    {
        std::printf("System : GraphicsManager : Initializing Direct3D\n");
        std::printf("System : GraphicsManager : Creating Direct3D Object\n");
        direct3D = gfx::Direct3D::Create();
        if (!direct3D)
        {
            ShowError("Failed to Create D3D Interface", "GraphicsManager Error");
            return 1;
        }
        std::printf("System : GraphicsManager : Create D3D object Success\n");
        direct3D->GetAdapterDisplayMode(0, &displayMode);
        if (!direct3D->CheckDeviceType(0, displayMode.format, displayMode.format, true)) return 1;

        int width = screenWidth, height = screenHeight;
        os::GetDrawableSize(width, height);
        presentParameters = {};
        // The back buffer takes the drawable size in pixels, and falls back to the configured
        // screen size where the platform reports zero or less.
        presentParameters.BackBufferWidth = static_cast<UINT>(width > 0 ? width : screenWidth);
        presentParameters.BackBufferHeight = static_cast<UINT>(height > 0 ? height : screenHeight);
        presentParameters.BackBufferFormat = gfx::Format::X8R8G8B8;
        presentParameters.BackBufferCount = 1;
        presentParameters.Windowed = !fullscreen;
        presentParameters.EnableAutoDepthStencil = true;
        presentParameters.AutoDepthStencilFormat = gfx::Format::D16;
        presentParameters.PresentationInterval = 1;
        DWORD colourQuality = 0, depthQuality = 0;
        // Four samples are chosen only if the colour and the depth format checked here both
        // support them.
        if (direct3D->CheckDeviceMultiSampleType(0, gfx::Format::X8R8G8B8, true, 4, &colourQuality) &&
            direct3D->CheckDeviceMultiSampleType(0, gfx::Format::D24S8, true, 4, &depthQuality))
        {
            presentParameters.MultiSampleType = 4;
            // The check returns the number of quality levels, and levels count from zero, so the
            // highest is one less: 1 level gives quality 0.
            presentParameters.MultiSampleQuality = colourQuality - 1;
        }
        else
        {
            presentParameters.MultiSampleType = 2;
            presentParameters.MultiSampleQuality = 0;
        }

        std::printf("System : GraphicsManager : Creating Direct3D Device\n");
        device = direct3D->CreateDevice(presentParameters);
        if (!device)
        {
            ShowError("Failed to Create Device", "GraphicsManager Error");
            return 1;
        }
        // Read back because the device may settle on other values than those asked for.
        // DumpGraphics reports these, and ResetDevice starts from them.
        presentParameters = device->GetPresentParameters();
        std::printf("System : GraphicsManager : Create Device Success\n");
        // Has to come before CreateEffects and CreateScreenTargets: the first compiles with the
        // quality define, the second decides by quality which targets to make.
        ChooseQuality();
    }

    // The order matters. SetDefaultStates reads the main viewport, CreateEffects decides on
    // smoothing, CreateScreenTargets needs both, and CreateScreenQuad measures the colour target.
    SetDefaultStates();
    CreateEffects();
    CreateScreenTargets();
    CreateScreenQuad();
    TextureManager::Instance()->LoadDefaults();
    MeshManager::Instance()->CreateQuad();
    if (frameHooks.initializeText) frameHooks.initializeText();
    ShaderManager::Instance()->InitAll();
    renderMode = RENDER_SCENE_SHADOW;
    return 0;
}

// An explicit request beats the judgement by renderer name; only Automatic leaves the choice to
// QualityForRenderer. It needs a live device, as the shader defines and limits are set on it.
void GraphicsManager::ChooseQuality()
{
    renderer = gfx::RendererName();
    quality =
        requestedQuality != GraphicsQuality::Automatic ? requestedQuality : QualityForRenderer(renderer);
    device->SetShaderDefines(quality == GraphicsQuality::Low ? "#define LOW_QUALITY 1\n"
                                                             : "#define LOW_QUALITY 0\n");
    TextureManager::Instance()->SetHalveScaledPictures(quality == GraphicsQuality::Low);
    // A software rasteriser keeps what a frame sends it in main memory until it has drawn it: a
    // few small batches of triangles at a time keep it as busy (and its caches warmer).
    const bool software = QualityForRenderer(renderer) == GraphicsQuality::Low;
    // Judged by the renderer and not by the chosen quality, so high quality requested on a
    // software renderer still gets the limit.
    device->LimitQueuedPrimitives(software ? QueuedPrimitivesInSoftware : 0);
    // The flat-shaded pictures look the same read from one mip level as blended from two.
    device->SetBlendMipLevels(quality != GraphicsQuality::Low);
    std::printf("Graphics: %s quality on %s\n", QualityName(quality), renderer.c_str());
}

void DumpGraphics(JsonWriter& json)
{
    json.BeginObject("graphics");
    json.Field("quality", QualityName(graphicsManager.quality));
    json.Field("renderer", graphicsManager.renderer);
    json.Field("smoothing", graphicsManager.smoothing);
    json.Field("particleShare", static_cast<double>(asap::ParticleShare()));
    json.Field("pictureBytes", TextureManager::Instance()->ResidentPictureBytes());
    json.Field("multisamples", static_cast<int>(graphicsManager.presentParameters.MultiSampleType));
    json.EndObject();
}

// Called after the device is created and again after a reset. The alpha blend set here weighs a
// new pixel by its own alpha: at 0.25 the result is a quarter new colour and three quarters of
// what was there.
void GraphicsManager::SetDefaultStates()
{
    if (!device) return;
    using gfx::RenderState;
    device->SetRenderState(RenderState::Lighting, FALSE);
    device->SetRenderState(RenderState::CullMode, gfx::CULL_NONE);
    device->SetRenderState(RenderState::ZEnable, TRUE);
    device->SetRenderState(RenderState::SrcBlend, gfx::BLEND_SRCALPHA);
    device->SetRenderState(RenderState::DestBlend, gfx::BLEND_INVSRCALPHA);
    device->SetRenderState(RenderState::AlphaBlendEnable, TRUE);
    device->SetRenderState(RenderState::StencilEnable, TRUE);
    device->SetRenderState(RenderState::AntialiasedLineEnable, TRUE);
    device->SetRenderState(RenderState::MultisampleAntialias, TRUE);
    device->SetTextureStageState(0, gfx::TextureStageState::TextureTransformFlags, gfx::TTFF_COUNT2);
    device->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TextureStageState::AlphaArg1, gfx::TA_TEXTURE);
    device->SetTextureStageState(0, gfx::TextureStageState::AlphaArg2, gfx::TA_DIFFUSE);
    device->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::FILTER_LINEAR);
    device->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FILTER_LINEAR);
    device->SetSamplerState(0, gfx::SamplerState::MipFilter, gfx::FILTER_LINEAR);
    // Kept as the full-screen viewport: Render sets it again for each frame's scene, and
    // CreateScreenTargets copies its size and depth range.
    device->GetViewport(&mainViewport);
}

void GraphicsManager::CreateEffects()
{
    // Kept even when a file does not compile: a shader without an effect is skipped by every pass.
    lightFx = std::make_unique<LightFX>();
    lightFx->CreateShader("Light.fx");
    postEffectFx = std::make_unique<PostEffectFX>();
    postEffectFx->CreateShader("PostEffect.fx");
    particlesFx = std::make_unique<ParticlesFX>();
    particlesFx->CreateShader("Particles.fx");
    shadowFx = std::make_unique<ShadowFX>();
    shadowFx->CreateShader("Shadow.fx");
    wireFrameFx = std::make_unique<SimpleFX>();
    wireFrameFx->CreateShader("DebugWireFrame.fx");
    deferredFx = std::make_unique<DeferredRenderFX>();
    deferredFx->CreateShader("DeferredRender.fx");
    // Multisampling smooths the edges where the driver has it; elsewhere a pass over the picture
    // does, at high quality.
    smoothing = false;
    // Zero samples means the back buffer has no multisampling, which is the case the smoothing
    // pass covers.
    if (device && quality == GraphicsQuality::High && !device->GetBackBuffer()->Samples())
    {
        std::string errors;
        smoothFx = gfx::Effect::FromFile(device.get(), "Art Assets\\Shaders\\Smooth.fx", &errors);
        if (!smoothFx) std::printf("%s", errors.c_str());
        // The technique is selected once here; SmoothEdges begins the effect without choosing one.
        if (smoothFx) smoothFx->SetTechnique(smoothFx->GetTechniqueByName("Smooth_Tech"));
        // Stays false when the file does not compile, so CreateScreenTargets makes no copy texture
        // and Render skips the pass.
        smoothing = smoothFx != nullptr;
    }
}

void GraphicsManager::ReleaseEffects()
{
    lightFx.reset();
    shadowFx.reset();
    postEffectFx.reset();
    particlesFx.reset();
    wireFrameFx.reset();
    deferredFx.reset();
    smoothFx.reset();
    // Cleared together with the effect, so the flag does not outlive what it stands for.
    smoothing = false;
}

void GraphicsManager::CreateScreenTargets()
{
    if (!device) return;
    // Same size and depth range as the main viewport but starting at the corner, as the targets
    // are drawn from their own origin.
    targetViewport = {0, 0, mainViewport.Width, mainViewport.Height, mainViewport.MinZ, mainViewport.MaxZ};
    const UINT width = static_cast<UINT>(screenWidth), height = static_cast<UINT>(screenHeight);
    // Depends on the flag set by CreateEffects, which is why the effects are built before the
    // targets.
    smoothSource =
        smoothing ? device->CreateTexture(width, height, 1, gfx::USAGE_RENDERTARGET, gfx::Format::A8R8G8B8)
                  : nullptr;
    // At low quality the four targets (about 13 MB at 800 x 600) wait for the deferred view.
    if (quality == GraphicsQuality::Low && renderMode != RENDER_POST_EFFECT) return;
    struct Target
    {
        // A reference, so the loop below stores each new texture straight into the manager's own
        // pointer.
        std::unique_ptr<gfx::Texture>& texture;
        gfx::Format format;
        const char* message;
    };
    const Target targets[] = {
        {colourTarget, gfx::Format::A8R8G8B8, "Error Creating Render Target"},
        {normalTarget, gfx::Format::X8R8G8B8, "Error Creating Normal Map Render Target"},
        {viewPositionTarget, gfx::Format::A16B16G16R16F, "Error Creating View Pos Map Render Target"},
        {cellShadeTarget, gfx::Format::A16B16G16R16F, "Error Creating Cell Shade Render Target"},
    };
    for (const Target& target : targets)
    {
        target.texture = device->CreateTexture(width, height, 1, gfx::USAGE_RENDERTARGET, target.format);
        // A failed target is reported and the rest are still made. RenderGeometryPass checks for
        // gaps before it draws.
        if (!target.texture) ShowError(target.message, "Graphics Error");
    }
    renderToSurface = gfx::RenderToSurface::Create(device.get(), width, height, gfx::Format::A8R8G8B8, true,
                                                   gfx::Format::D16);
    if (colourTarget) device->ColorFill(colourTarget->GetSurfaceLevel(0), nullptr, kOpaqueBlack);
}

// Makes the targets on first use when low quality put them off. The render mode must already be
// the post effect, or CreateScreenTargets would turn back early again. The result is true only
// when the four targets and the surface helper exist.
bool GraphicsManager::EnsureScreenTargets()
{
    if (!colourTarget && device)
    {
        CreateScreenTargets();
        // Built again because its texture coordinates depend on the size of the colour target,
        // which may not have existed before.
        CreateScreenQuad();
    }
    return colourTarget && normalTarget && viewPositionTarget && cellShadeTarget && renderToSurface;
}

// Runs before a device reset or release, so that no target is left from the old device state.
void GraphicsManager::ReleaseScreenTargets()
{
    smoothSource.reset();
    colourTarget.reset();
    normalTarget.reset();
    viewPositionTarget.reset();
    cellShadeTarget.reset();
    renderToSurface.reset();
}

// Fills four pre-transformed vertices that cover the screen, for the deferred combine and the
// smoothing pass. Positions are in pixels, so the quad has to be rebuilt when the screen size
// changes.
void GraphicsManager::CreateScreenQuad()
{
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float targetWidth = colourTarget ? static_cast<float>(colourTarget->Width()) : w;
    const float targetHeight = colourTarget ? static_cast<float>(colourTarget->Height()) : h;
    // The share of the target that the screen covers: an 800 pixel screen on an 800 texel target
    // gives 1, on a 1024 texel target 0.78125.
    const float u = w / targetWidth, v = h / targetHeight;
    const float du = 1.0f / targetWidth, dv = 1.0f / targetHeight;
    // About 4.33, the horizontal distance that goes with a vertical 2.5 on a circle of radius 5:
    // 18.75 + 6.25 = 25.
    const float r = 2.5f * std::sqrt(3.0f);
    // Five points on a circle of radius 5 texels around the centre.
    const float around[5][2] = {{0.0f, -5.0f}, {-r, -2.5f}, {r, -2.5f}, {-r, 2.5f}, {r, 2.5f}};
    // Listed in triangle strip order, so the first three and the last three corners form the two
    // triangles. The half pixel shift lines up texel centres with pixel centres under Direct3D 9
    // rules: an 800 pixel screen runs from -0.5 to 799.5.
    const float corners[4][4] = {
        {w - 0.5f, -0.5f, u, 0.0f}, // top right
        {w - 0.5f, h - 0.5f, u, v}, // bottom right
        {-0.5f, -0.5f, 0.0f, 0.0f}, // top left
        {-0.5f, h - 0.5f, 0.0f, v}, // bottom left
    };
    for (int i = 0; i < 4; ++i)
    {
        ScreenVertex& vertex = screenQuad[i];
        vertex.x = corners[i][0];
        vertex.y = corners[i][1];
        vertex.z = 0.9f;
        // One means no perspective division, as the positions are already in screen space.
        vertex.rhw = 1.0f;
        vertex.colour = 0xFFFFFFFF;
        vertex.uv[0][0] = corners[i][2];
        vertex.uv[0][1] = corners[i][3];
        // Set 0 is the plain coordinate and sets 1 to 5 are shifted round it. On an 800 texel
        // target the third set moves right by 4.33 / 800, about 0.0054.
        for (int set = 1; set < 6; ++set)
        {
            vertex.uv[set][0] = corners[i][2] + around[set - 1][0] * du;
            vertex.uv[set][1] = corners[i][3] + around[set - 1][1] * dv;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Per frame

void GraphicsManager::UpdateRenderMode()
{
    const int mode = RenderModeFromControls();
    // A negative result means that no control is on, and the current mode stays.
    if (mode >= 0) renderMode = mode;
}

void GraphicsManager::ResetTransforms()
{
    if (!device) return;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(gfx::TransformState::World, &identity);
    device->SetTransform(gfx::TransformState::View, &identity);
    device->SetTransform(gfx::TransformState::Projection, &identity);
}

// Draws and presents one frame. The device state is checked first, because a reset there rebuilds
// the effects and targets used below.
void GraphicsManager::Render()
{
    if (!device) return;
    CheckDeviceState();
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER | gfx::CLEAR_STENCIL, kOpaqueBlack, 1.0f,
                  0);
    // Counted afresh each frame; PrintStatistics shows the totals once the scene is drawn.
    verticesDrawn = 0;
    objectsDrawn = 0;
    // Done ahead of the main BeginScene, because the geometry pass opens a scene of its own
    // through renderToSurface and two scenes cannot be nested.
    if (renderMode == RENDER_POST_EFFECT)
    {
        EnsureScreenTargets();
        RenderShadowMaps();
        RenderGeometryPass();
    }
    if (!device->BeginScene()) return;
    // The passes above may have switched render targets and with them the viewport.
    device->SetViewport(&mainViewport);

    // Only queued here. It appears when the overlay is drawn at the end of the frame, and is
    // dropped with the queue while debugMode is off.
    if (frameHooks.printText) frameHooks.printText(RenderModeLabel(renderMode), 0.0f, 100.0f, 1);
    switch (renderMode)
    {
    case RENDER_SCENE_SHADOW:
    case RENDER_SCENE_GRID:
        RenderShadowMaps();
        DrawScene(lightFx.get(), "Light_Tech", true);
        break;
    case RENDER_WIRE_FRAME:
        DrawScene(wireFrameFx.get(), "Simple_Tech", false);
        break;
    case RENDER_COLLISION_LINES:
        RenderCollisionLines();
        break;
    case RENDER_SCENE_COLLISION_LINES:
        DrawScene(lightFx.get(), "Light_Tech", true);
        RenderCollisionLines();
        break;
    case RENDER_SCENE_COLLISION_GRID:
        RenderShadowMaps();
        DrawScene(lightFx.get(), "Light_Tech", true);
        RenderCollisionLines();
        break;
    case RENDER_SHADOW_MAP:
        RenderShadowMapView();
        break;
    case RENDER_POST_EFFECT:
        // Combines the targets that RenderGeometryPass filled before this scene began.
        RenderDeferredCombine();
        break;
    default:
        break;
    }

    // The post effect mode is left out because RenderGeometryPass has already drawn the particles
    // and the world UI into its targets.
    if (renderMode != RENDER_POST_EFFECT)
    {
        if (frameHooks.drawParticles && camera) frameHooks.drawParticles();
        RenderManager::Instance()->DrawUIWorld(camera);
        // The 3D picture only: the screen UI's pictures and text stay as they were painted.
        if (smoothing && camera && renderMode != RENDER_SHADOW_MAP) SmoothEdges();
    }
    if (frameHooks.drawUI) frameHooks.drawUI();
    // The overlay queues are either drawn or emptied here, so text queued while debugMode is off
    // does not pile up. The statistics go in before the overlay is drawn, or they would miss this
    // frame.
    if (debugMode)
    {
        PrintStatistics();
        if (frameHooks.drawOverlay) frameHooks.drawOverlay();
    }
    else if (frameHooks.discardOverlay)
        frameHooks.discardOverlay();
    device->EndScene();
    device->Present();
}

void GraphicsManager::PrintStatistics()
{
    if (!frameHooks.printText || !frameHooks.printNumber) return;
    // Measured from the right edge: on an 800 pixel screen the labels start at x = 600 and the
    // numbers at x = 720.
    const float w = static_cast<float>(screenWidth);
    frameHooks.printText("Vertices Total : ", w - 200.0f, 40.0f, 2);
    frameHooks.printNumber(w - 80.0f, 40.0f, verticesDrawn);
    frameHooks.printText("Objects Drawn  :", w - 200.0f, 60.0f, 2);
    frameHooks.printNumber(w - 80.0f, 60.0f, objectsDrawn);
}

// Draws the renderables with one technique. With perLight, pass number n draws them for light
// number n; otherwise the first pass alone runs, with light index 0. The transforms are reset even
// when a missing effect or camera ends the call early.
void GraphicsManager::DrawScene(Shader* shader, const char* techniqueName, bool perLight)
{
    ResetTransforms();
    if (!shader || !shader->effect || !camera) return;
    gfx::Effect& effect = *shader->effect;
    effect.SetTechnique(effect.GetTechniqueByName(techniqueName));
    device->SetTransform(gfx::TransformState::View, &camera->view);
    device->SetTransform(gfx::TransformState::Projection, &camera->projection);
    UINT passes = 0;
    if (!effect.Begin(&passes, 0)) return;
    RenderManager* renderables = RenderManager::Instance();
    if (perLight)
    {
        const UINT lights = static_cast<UINT>(LightManager::Instance()->lights.size());
        // The shorter of the two counts decides: 4 passes and 3 lights draw 3 times, and a level
        // without lights draws nothing here.
        for (UINT pass = 0; pass < passes && pass < lights; ++pass)
        {
            effect.BeginPass(pass);
            renderables->DrawLit(shader, camera, static_cast<int>(pass));
            effect.EndPass();
        }
    }
    else if (passes > 0)
    {
        effect.BeginPass(0);
        renderables->DrawLit(shader, camera, 0);
        effect.EndPass();
    }
    effect.End();
}

// There is one pair of slots, so a pass that saves must restore before another saves.
// RenderGeometryPass can call DrawScene in between because DrawScene does not save.
void GraphicsManager::SaveTargets()
{
    savedBackBuffer = device->GetRenderTarget(0);
    savedDepthStencil = device->GetDepthStencilSurface();
}

void GraphicsManager::RestoreTargets()
{
    if (savedBackBuffer) device->SetRenderTarget(0, savedBackBuffer);
    device->SetDepthStencilSurface(savedDepthStencil);
    // Slots 1 to 3 are filled by the geometry pass. Left bound, they would go on receiving output
    // from later draws.
    for (DWORD i = 1; i < 4; ++i)
        device->SetRenderTarget(i, nullptr);
}

// Draws the shadow casters once per pass for each light that casts a shadow and has a surface for
// it. The targets are saved once before the lights and restored once after them.
void GraphicsManager::RenderShadowMaps()
{
    if (!shadowFx || !shadowFx->effect || !camera) return;
    SaveTargets();
    gfx::Effect& effect = *shadowFx->effect;
    effect.SetTechnique(effect.GetTechniqueByName("ShadowMap_Tech"));
    UINT passes = 0;
    if (effect.Begin(&passes, 0))
    {
        for (RenderLight* light : LightManager::Instance()->lights)
        {
            if (!light->castShadow || !light->shadowSurface) continue;
            // A depth-only map is the depth target itself; the other kind is a colour surface that
            // needs the light's own depth buffer beside it.
            if (light->DepthOnlyShadowMap())
                device->SetDepthOnlyTarget(light->shadowSurface);
            else
            {
                device->SetRenderTarget(0, light->shadowSurface);
                device->SetDepthStencilSurface(light->shadowDepth.get());
            }
            // Depth 1 is the far end of the range, so the first caster drawn at a pixel passes the
            // depth test.
            device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, kOpaqueBlack, 1.0f, 0);
            for (UINT pass = 0; pass < passes; ++pass)
            {
                effect.BeginPass(pass);
                RenderManager::Instance()->DrawShadowCasters(shadowFx.get(), camera, light);
                effect.EndPass();
            }
        }
        effect.End();
    }
    // Outside the test on Begin, so the saved targets come back even if the effect could not
    // start.
    RestoreTargets();
}

// Draws the shadow casters into the current target instead of a light's map, for the first light
// in the list.
void GraphicsManager::RenderShadowMapView()
{
    ResetTransforms();
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, kOpaqueBlack, 1.0f, 0);
    device->SetTexture(0, nullptr);
    const std::vector<RenderLight*>& lights = LightManager::Instance()->lights;
    // Tested after the clear, so without a light, camera or effect the view is plain black and not
    // a leftover picture.
    if (!shadowFx || !shadowFx->effect || !camera || lights.empty()) return;
    gfx::Effect& effect = *shadowFx->effect;
    effect.SetTechnique(effect.GetTechniqueByName("ShadowMap_Tech"));
    device->SetTransform(gfx::TransformState::View, &camera->view);
    device->SetTransform(gfx::TransformState::Projection, &camera->projection);
    UINT passes = 0;
    if (!effect.Begin(&passes, 0)) return;
    for (UINT pass = 0; pass < passes; ++pass)
    {
        effect.BeginPass(pass);
        RenderManager::Instance()->DrawShadowCasters(shadowFx.get(), camera, lights.front());
        effect.EndPass();
    }
    effect.End();
}

// Renders the lit scene, particles and world UI into four targets at once, for
// RenderDeferredCombine to read. It does nothing unless the targets are complete.
void GraphicsManager::RenderGeometryPass()
{
    if (!colourTarget || !normalTarget || !viewPositionTarget || !cellShadeTarget || !renderToSurface) return;
    SaveTargets();
    for (gfx::Texture* target :
         {colourTarget.get(), normalTarget.get(), viewPositionTarget.get(), cellShadeTarget.get()})
        device->ColorFill(target->GetSurfaceLevel(0), nullptr, 0);
    device->SetRenderTarget(0, colourTarget->GetSurfaceLevel(0));
    device->SetRenderTarget(1, normalTarget->GetSurfaceLevel(0));
    device->SetRenderTarget(2, viewPositionTarget->GetSurfaceLevel(0));
    device->SetRenderTarget(3, cellShadeTarget->GetSurfaceLevel(0));
    if (renderToSurface->BeginScene(colourTarget->GetSurfaceLevel(0), &targetViewport))
    {
        device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, kOpaqueBlack, 1.0f, 0);
        // The same light effect also draws the normal views, so the flag is on for this one draw
        // and switched off right after it.
        if (lightFx) lightFx->geometryTargets = true;
        DrawScene(lightFx.get(), "Light_Tech", true);
        if (lightFx) lightFx->geometryTargets = false;
        if (frameHooks.drawParticles && camera) frameHooks.drawParticles();
        RenderManager::Instance()->DrawUIWorld(camera);
        renderToSurface->EndScene();
    }
    RestoreTargets();
}

// Draws the full-screen quad once per light and pass, with the geometry targets as input. Without
// lights no quad is drawn and the cleared black remains.
void GraphicsManager::RenderDeferredCombine()
{
    device->Clear(0, nullptr, gfx::CLEAR_TARGET, kOpaqueBlack, 1.0f, 0);
    ResetTransforms();
    if (!postEffectFx || !postEffectFx->effect) return;
    gfx::Effect& effect = *postEffectFx->effect;
    effect.SetTechnique(effect.GetTechniqueByName("CombinePostEffect_Tech"));
    UINT passes = 0;
    if (!effect.Begin(&passes, 0)) return;
    device->SetFVF(gfx::VertexFormat::TransformedDiffuseTex6);
    for (UINT pass = 0; pass < passes; ++pass)
    {
        effect.BeginPass(pass);
        for (RenderLight* light : LightManager::Instance()->lights)
        {
            postEffectFx->SetCombineParameters(colourTarget.get(), viewPositionTarget.get(),
                                               normalTarget.get(), cellShadeTarget.get(), camera, light);
            ResetTransforms();
            device->SetFVF(gfx::VertexFormat::TransformedDiffuseTex6);
            // Two triangles from the four strip vertices, read straight from memory without a
            // vertex buffer.
            device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, screenQuad, sizeof(ScreenVertex));
        }
        effect.EndPass();
    }
    effect.End();
}

// Runs the finished 3D picture through the smoothing effect and back onto the back buffer. A
// shader cannot sample the surface it is drawing to, so the picture is copied to smoothSource
// first.
void GraphicsManager::SmoothEdges()
{
    gfx::Surface* picture = device->GetBackBuffer();
    // Also steps aside when something other than the back buffer is bound, as the result would
    // land in the wrong target.
    if (!smoothFx || !smoothSource || device->GetRenderTarget(0) != picture) return;
    if (!device->StretchRect(picture, smoothSource->GetSurfaceLevel(0))) return;
    ResetTransforms();
    gfx::Effect& effect = *smoothFx;
    UINT passes = 0;
    if (!effect.Begin(&passes, 0)) return;
    const D3DXVECTOR4 texel(1.0f / static_cast<float>(smoothSource->Width()),
                            1.0f / static_cast<float>(smoothSource->Height()), 0.0f, 0.0f);
    effect.SetTexture(effect.GetParameterByName(nullptr, "gSceneTex"), smoothSource.get());
    // The shader value takes two floats, so only x and y are sent: 0.00125 and about 0.00167 for
    // 800 x 600.
    effect.SetValue(effect.GetParameterByName(nullptr, "gTexelSize"), &texel, 2 * sizeof(float));
    for (UINT pass = 0; pass < passes; ++pass)
    {
        effect.BeginPass(pass);
        device->SetFVF(gfx::VertexFormat::TransformedDiffuseTex6);
        device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, screenQuad, sizeof(ScreenVertex));
        effect.EndPass();
    }
    effect.End();
}

// Draws the debug batches with the camera's view. Markers and arrows set world matrices of their
// own, so the identity is put back before the lines, whose vertices are used as they were queued.
void GraphicsManager::RenderCollisionLines()
{
    if (!camera) return;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(gfx::TransformState::View, &camera->view);
    device->SetTransform(gfx::TransformState::Projection, &camera->projection);
    device->SetRenderState(gfx::RenderState::Lighting, TRUE);
    device->SetTransform(gfx::TransformState::World, &identity);
    if (frameHooks.drawMarkers) frameHooks.drawMarkers();
    // Unbound so that no texture left from an earlier draw is applied to the lines.
    device->SetTexture(0, nullptr);
    device->SetTransform(gfx::TransformState::World, &identity);
    if (frameHooks.drawLines) frameHooks.drawLines();
    device->SetRenderState(gfx::RenderState::Lighting, FALSE);
    device->SetTransform(gfx::TransformState::World, &identity);
    if (frameHooks.drawArrows) frameHooks.drawArrows();
}

// ---------------------------------------------------------------------------------------------
// Display-mode changes

void GraphicsManager::CheckDeviceState()
{
    // A lost device cannot be reset yet, so the frame waits 5 milliseconds and the next one asks
    // again. Once the device reports that it can be reset, ResetDevice rebuilds everything. A
    // driver error asks the program to quit.
    if (!device) return;
    switch (device->TestCooperativeLevel())
    {
    case gfx::DeviceState::Lost:
        Sleep(5);
        break;
    case gfx::DeviceState::NotReset:
        ResetDevice();
        break;
    case gfx::DeviceState::DriverInternalError:
        ShowError("Internal Driver Error... Exiting", "GraphicsManager Error");
        PostQuitMessage(0);
        break;
    case gfx::DeviceState::Ok:
        break;
    }
}

// Asking for the mode already in use does nothing. Leaving full screen goes to 800 x 600, whatever
// the window measured before.
void GraphicsManager::ToggleFullScreen(bool full)
{
    if (full == fullscreen) return;
    int width = kWindowedWidth, height = kWindowedHeight;
    if (full)
    {
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
    }
    int bits = bitsPerPixel;
    // The size and mode fields are written after this succeeds, so a refused mode leaves them as
    // they were.
    if (!os::SetVideoMode(width, height, full, bits)) return;
    // The drawable size can differ from the size asked for, and the rest of the renderer works
    // with the actual one.
    os::GetDrawableSize(width, height);
    screenWidth = width;
    screenHeight = height;
    fullscreen = full;
    presentParameters.Windowed = !full;
    ResetDevice();
}

// Releases targets, shadow maps and effects before the reset and makes them again afterwards, in
// the order Initialize uses. Under Direct3D 9 a reset fails while render targets in default memory
// are still held.
void GraphicsManager::ResetDevice()
{
    if (!device) return;
    ReleaseScreenTargets();
    for (RenderLight* light : LightManager::Instance()->lights)
        light->ReleaseShadowResources();
    ShaderManager::Instance()->ReleaseAll();
    ReleaseEffects();

    presentParameters.BackBufferWidth = static_cast<UINT>(screenWidth);
    presentParameters.BackBufferHeight = static_cast<UINT>(screenHeight);
    if (!device->Reset(presentParameters))
    {
        ShowError("Reset Of Device Failed", "GraphicsManager Error");
        // The effects and targets stay released after a failure; the drawing passes test for them
        // and skip their work.
        return;
    }
    presentParameters = device->GetPresentParameters();
    // Reads the main viewport again at the new size, which CreateScreenTargets needs next.
    SetDefaultStates();
    CreateEffects();
    CreateScreenTargets();
    CreateScreenQuad();
    for (RenderLight* light : LightManager::Instance()->lights)
        light->RestoreShadowResources();
    // The counterpart of ReleaseAll above; without it the shaders held by the manager would stay
    // released.
    ShaderManager::Instance()->InitAll();
}
