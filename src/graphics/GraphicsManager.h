// The graphics device, the screen-size render targets and the six effects, and the frame:
// shadow maps, the lit scene (one pass per light, or deferred with a combine), particles, the
// world-space UI, the screen UI and the debug overlay, in one of eight render modes.
#pragma once

#include "core/GraphicsQuality.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/RenderToSurface.h"

#include <memory>
#include <string>

class RenderCamera;
class RenderLight;
class Shader;
class LightFX;
class ShadowFX;
class PostEffectFX;
class ParticlesFX;
class SimpleFX;
class DeferredRenderFX;

// Render modes; the debug overlay shows their labels.
enum RenderMode : int
{
    RENDER_SCENE_SHADOW = 0,
    RENDER_WIRE_FRAME = 1,
    RENDER_COLLISION_LINES = 2,
    RENDER_SCENE_COLLISION_LINES = 3,
    RENDER_SCENE_COLLISION_GRID = 4,
    RENDER_SCENE_GRID = 5,
    RENDER_SHADOW_MAP = 6,
    RENDER_POST_EFFECT = 7,
};

const char* RenderModeLabel(int mode);

// The render mode the debug controls ask for this pass, or -1: the first one on of the shadow
// map (6), modes 0 to 5 and the post effect (7).
int RenderModeFromControls();

struct ScreenVertex
{
    float x, y, z, rhw;
    DWORD colour;
    float uv[6][2];
};
static_assert(sizeof(ScreenVertex) == 68, "the screen quad's layout is drawn as it is");

// A single record, not polymorphic.
struct GraphicsManager
{
    GraphicsManager();
    ~GraphicsManager();
    GraphicsManager(const GraphicsManager&) = delete;
    GraphicsManager& operator=(const GraphicsManager&) = delete;

    // Creates the device if there is none, then the default states, effects, screen targets and
    // screen quad, the default textures, the primitive meshes and the text manager. Returns 0,
    // or 1 when no device could be made (after its message box).
    int Initialize();
    // Draws and presents one frame.
    void Render();
    void UpdateRenderMode();
    void ToggleFullScreen(bool full);
    void ResetDevice();
    void CheckDeviceState();
    // The lit scene pass: with perLight one pass per light, else pass 0 for light 0.
    void DrawScene(Shader* effect, const char* techniqueName, bool perLight);
    void ResetTransforms();
    // Releases the device and everything made on it (idempotent); at program end.
    void Release();

    // Pieces of the frame, in the order Render uses them.
    void SetDefaultStates();
    void CreateEffects();
    void ReleaseEffects();
    void CreateScreenTargets();
    void ReleaseScreenTargets();
    void CreateScreenQuad();
    void RenderShadowMaps();
    void RenderShadowMapView();
    void RenderGeometryPass();
    void RenderDeferredCombine();
    void RenderCollisionLines();
    // The quality of this device: the one asked for, else the renderer's (Low or High).
    void ChooseQuality();
    // The geometry targets of the deferred view, made when that view first draws at low quality.
    bool EnsureScreenTargets();
    // Edge smoothing over the back buffer's 3D picture, when the back buffer has no samples.
    void SmoothEdges();
    // A light's shadow map side for this quality: the full size at high, half at low.
    float ShadowMapSize(float full) const { return quality == GraphicsQuality::Low ? full * 3.0f / 8.0f : full; }

    int renderMode = 0;
    std::unique_ptr<gfx::Direct3D> direct3D;
    std::unique_ptr<gfx::Device> device;
    gfx::PresentParameters presentParameters;
    gfx::DisplayMode displayMode;
    gfx::Viewport mainViewport;
    gfx::Viewport targetViewport;
    RenderCamera* camera = nullptr; // set by the camera component
    std::unique_ptr<LightFX> lightFx;
    std::unique_ptr<ShadowFX> shadowFx;
    std::unique_ptr<PostEffectFX> postEffectFx;
    std::unique_ptr<ParticlesFX> particlesFx;
    std::unique_ptr<SimpleFX> wireFrameFx;
    std::unique_ptr<DeferredRenderFX> deferredFx; // created and released, drawn by no frame
    UINT verticesDrawn = 0;
    UINT objectsDrawn = 0;
    gfx::Surface* savedBackBuffer = nullptr;
    gfx::Surface* savedDepthStencil = nullptr;
    std::unique_ptr<gfx::Texture> colourTarget;
    std::unique_ptr<gfx::Texture> viewPositionTarget;
    std::unique_ptr<gfx::Texture> normalTarget;
    std::unique_ptr<gfx::Texture> cellShadeTarget;
    std::unique_ptr<gfx::RenderToSurface> renderToSurface;
    ScreenVertex screenQuad[4] = {};
    GraphicsQuality quality = GraphicsQuality::High; // Low or High once the device exists
    std::string renderer;                            // as the device reports it
    bool smoothing = false;                          // the edge-smoothing pass draws
    std::unique_ptr<gfx::Effect> smoothFx;           // "Smooth.fx"
    std::unique_ptr<gfx::Texture> smoothSource;      // the frame's picture the pass reads

  private:
    void SaveTargets();
    void RestoreTargets();
    void PrintStatistics();
};

extern GraphicsManager graphicsManager;

class JsonWriter;
// Primitives a batch of the frame holds on a software rasteriser before the device waits for the
// batch before it to be drawn.
constexpr UINT QueuedPrimitivesInSoftware = 5000;

// The state dump's "graphics": the quality, the renderer, how edges are smoothed, the share of
// particles drawn and the bytes the pictures read from files hold.
void DumpGraphics(JsonWriter& json);
