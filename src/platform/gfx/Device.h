// The graphics device over OpenGL 3.3 core (libepoxy): render targets and depth surfaces,
// states, transforms, materials, buffers and draws, with the Direct3D 9 operation names the
// game is written against. Draws outside an effect pass go through one built-in program that
// stands in for the fixed-function pipeline: world x view x projection (or pre-transformed
// screen vertices), the material colour when lighting is on (else the vertex colour), the
// stage-0 texture with its texture transform, colour and alpha operations, alpha test.
//
// Conventions: D3DX matrices are used unchanged (row vectors, left-handed, depth 0..1); every
// render target, the back buffer included, is drawn with its top row first, and Present turns
// the back buffer the right way up for the window. Front faces are clockwise on screen.
//
// While a frame is not to be drawn (os::ShouldDraw() false, or SetDrawingSuppressed), every
// clear, draw and present returns true at once without touching OpenGL, so the frame's own
// logic runs unchanged.
#pragma once

#include "platform/gfx/Buffers.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Texture.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class Device;

// The stand-in for the Direct3D object: adapter queries and device creation.
// Whether the context is Mesa's software rasteriser (headless runs, machines without a GPU).
bool IsSoftwareRenderer();
// The renderer the OpenGL context reports ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty without one.
std::string RendererName();

class Direct3D
{
  public:
    // Nullptr when there is no OpenGL 3.3 context to draw with (no window).
    static std::unique_ptr<Direct3D> Create();

    // The window's drawable size as adapter 0's mode.
    bool GetAdapterDisplayMode(UINT adapter, DisplayMode* mode) const;
    // Whether back buffers of that format can be drawn.
    bool CheckDeviceType(UINT adapter, Format displayFormat, Format backBufferFormat, bool windowed) const;
    // Whether `samples` multisampling works for the format; qualityLevels receives 1 when it does.
    bool CheckDeviceMultiSampleType(UINT adapter, Format format, bool windowed, UINT samples,
                                    DWORD* qualityLevels) const;
    std::unique_ptr<Device> CreateDevice(const PresentParameters& parameters) const;
};

// The device made last and still alive; nullptr before it and after it.
Device* GetDevice();

class Device
{
  public:
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    DeviceState TestCooperativeLevel() const { return DeviceState::Ok; }
    // Re-creates the back buffer and its depth surface at the new size; states are reset to
    // their defaults, as after creation.
    bool Reset(const PresentParameters& parameters);
    const PresentParameters& GetPresentParameters() const { return present; }

    // Frame
    bool BeginScene();
    bool EndScene();
    bool InScene() const { return inScene; }
    // Shows the back buffer in the window (and writes a requested screenshot).
    bool Present();
    // count/rects: 0 and nullptr clear the whole viewport; otherwise each rectangle.
    bool Clear(DWORD count, const Rect* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);
    bool GetViewport(Viewport* viewport) const;
    bool SetViewport(const Viewport* viewport);

    // States
    bool SetRenderState(RenderState state, DWORD value);
    DWORD GetRenderState(RenderState state) const;
    bool SetTextureStageState(DWORD stage, TextureStageState state, DWORD value);
    DWORD GetTextureStageState(DWORD stage, TextureStageState state) const;
    bool SetSamplerState(DWORD sampler, SamplerState state, DWORD value);
    DWORD GetSamplerState(DWORD sampler, SamplerState state) const;
    bool SetTransform(TransformState state, const D3DMATRIX* matrix);
    bool GetTransform(TransformState state, D3DMATRIX* matrix) const;
    bool SetMaterial(const Material* material);
    bool GetMaterial(Material* material) const;
    // Stage 0 is the fixed-function texture; nullptr unbinds it (the stage then reads white).
    bool SetTexture(DWORD stage, Texture* texture);
    Texture* GetTexture(DWORD stage) const;

    // Geometry
    bool SetFVF(VertexFormat format);
    VertexFormat GetFVF() const { return vertexFormat; }
    bool SetStreamSource(UINT stream, VertexBuffer* buffer, UINT offsetBytes, UINT stride);
    bool SetIndices(IndexBuffer* buffer);
    bool DrawPrimitive(PrimitiveType type, UINT startVertex, UINT primitiveCount);
    bool DrawPrimitiveUP(PrimitiveType type, UINT primitiveCount, const void* vertices, UINT stride);
    bool DrawIndexedPrimitive(PrimitiveType type, int baseVertexIndex, UINT minIndex, UINT numVertices,
                              UINT startIndex, UINT primitiveCount);

    // Resources (nullptr on failure, with one line naming what failed)
    std::unique_ptr<Texture> CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, Format format);
    std::unique_ptr<Surface> CreateDepthStencilSurface(UINT width, UINT height, Format format,
                                                       UINT samples = 0);
    std::unique_ptr<VertexBuffer> CreateVertexBuffer(UINT length, VertexFormat format);
    std::unique_ptr<IndexBuffer> CreateIndexBuffer(UINT length, IndexFormat format);

    // Render targets: four colour targets and one depth surface. Target 0 cannot be unbound;
    // setting it resets the viewport to the target's full size.
    Surface* GetRenderTarget(DWORD index) const;
    bool SetRenderTarget(DWORD index, Surface* surface);
    Surface* GetDepthStencilSurface() const { return depthTarget; }
    bool SetDepthStencilSurface(Surface* surface);
    // Draws into a depth texture's surface alone: no colour target, the viewport the surface's
    // full size. SetRenderTarget(0, ...) brings a colour target back.
    bool SetDepthOnlyTarget(Surface* depth);
    Surface* GetBackBuffer() const { return backBuffer.get(); }
    // Fills a colour surface (or a rectangle of it) with a colour, whatever is bound.
    bool ColorFill(Surface* surface, const Rect* rect, D3DCOLOR colour);

    // Reads a colour surface back as RGBA floats, top row first (tests, tools).
    bool GetRenderTargetData(Surface* surface, std::vector<float>* rgba);

    // Frame statistics: draw calls since BeginScene.
    UINT DrawCallCount() const { return drawCalls; }
    // A rasteriser that draws in software keeps every triangle sent to it, set up and sorted into
    // the screen's tiles, in main memory until it has drawn it, and takes in a frame faster than
    // it draws one. With a limit, after each batch of that many primitives the device waits until
    // the batch before it is drawn, so about two batches wait at a time. 0: no limit.
    void LimitQueuedPrimitives(UINT primitives) { queueLimit = primitives; }
    UINT QueuedPrimitiveLimit() const { return queueLimit; }
    // Frames presented (or skipped by a run that does not draw them) since the device was made.
    unsigned long long PresentCount() const { return presents; }
    // Skips all OpenGL work of clears, draws and presents (benchmarks use it to time the frame's
    // own code); frames not to be drawn under --no-draw are skipped the same way.
    void SetDrawingSuppressed(bool suppressed) { drawingSuppressed = suppressed; }
    // Lines ("#define NAME VALUE\n") every effect stage is compiled with after its version line.
    void SetShaderDefines(const std::string& defines) { shaderDefines = defines; }
    // Those lines after the extensions the stages may use where the context has them
    // (GL_ARB_texture_gather; a stage tests the extension's name with #ifdef).
    std::string ShaderDefines() const { return shaderExtensions + shaderDefines; }
    // Whether an effect's trilinear samplers blend the two nearest mip levels; without, they read
    // the nearer level alone (bilinear), which a software rasteriser does in about half the time.
    // Effects take it when they are built.
    void SetBlendMipLevels(bool blend) { blendMipLevels = blend; }
    bool BlendMipLevels() const { return blendMipLevels; }
    // Copies a colour surface onto another of the same size (neither multisampled), whatever is
    // bound; false when either cannot be read or drawn.
    bool StretchRect(Surface* source, Surface* destination);
    bool Drawing() const;

    // For the effect layer
    // Binds `program` now (for its uniforms) and draws with it until it is set back to 0 (the
    // fixed-function program).
    void UseProgram(unsigned program);
    // Binds a texture (by its OpenGL name) with a sampler object to a texture unit (0..15).
    void BindTextureName(unsigned unit, unsigned texture, unsigned sampler);
    // A 1 x 1 opaque white texture, for texture parameters without a texture.
    unsigned WhiteTextureName();
    // Forgets which program, textures and samplers are bound, so the next draw binds them again.
    void InvalidateBindings();
    // Render states and stage-0 settings, saved by an effect's Begin and restored by its End.
    struct StateBlock
    {
        std::array<DWORD, static_cast<size_t>(RenderState::Count)> renderStates{};
    };
    StateBlock CaptureStates() const;
    void ApplyStates(const StateBlock& block);

  private:
    // The viewport over the whole of a surface being drawn into.
    void ViewportOver(const Surface& surface);
    friend class Direct3D;
    Device() = default;
    bool Init(const PresentParameters& parameters);
    bool CreateBackBuffer();
    void SetDefaultStates();
    void ApplyRenderState(RenderState state, DWORD value);
    bool PrepareDraw(VertexFormat format);
    void CountQueued(UINT primitives);
    unsigned FramebufferFor();
    void BindTargets();
    void ApplyViewport();
    void ForgetSurface(const Surface* surface);
    // A texture's name is unbound; a destroyed texture is no longer the stage's either.
    void ForgetTexture(const Texture* texture, bool destroyed = true);
    friend class Surface;
    friend class Texture;

    struct FramebufferEntry
    {
        std::array<const Surface*, 4> colour{};
        const Surface* depth = nullptr;
        unsigned name = 0;
    };

    PresentParameters present;
    std::unique_ptr<Surface> backBuffer;
    std::unique_ptr<Surface> autoDepth;
    std::unique_ptr<Surface> resolveBuffer; // single-sample copy of a multisampled back buffer
    unsigned resolveFramebuffer = 0;
    std::array<Surface*, 4> colourTargets{};
    Surface* depthTarget = nullptr;
    std::vector<FramebufferEntry> framebuffers;
    unsigned boundFramebuffer = 0;
    bool targetsDirty = true;
    Viewport viewport;
    bool viewportDirty = true;
    bool inScene = false;
    bool drawingSuppressed = false;
    UINT drawCalls = 0;
    unsigned long long presents = 0;
    UINT queueLimit = 0, queued = 0;
    void* queueFence = nullptr; // the fence after the last batch
    std::string shaderDefines, shaderExtensions;
    bool blendMipLevels = true;

    std::array<DWORD, static_cast<size_t>(RenderState::Count)> renderStates{};
    std::array<DWORD, static_cast<size_t>(TextureStageState::Count)> stageStates{};
    std::array<DWORD, static_cast<size_t>(SamplerState::Count)> samplerStates{};
    D3DMATRIX world{}, view{}, projection{}, textureMatrix{};
    Material material;
    Texture* stageTexture = nullptr;

    VertexFormat vertexFormat = VertexFormat::None;
    VertexBuffer* stream = nullptr;
    UINT streamOffset = 0, streamStride = 0;
    IndexBuffer* indices = nullptr;
    unsigned upBuffer = 0;          // streaming buffer of DrawPrimitiveUP
    std::vector<unsigned> upArrays; // one vertex array per layout for it
    unsigned emptyArray = 0;
    std::unique_ptr<Texture> white;

    unsigned activeProgram = 0; // an effect pass's program, 0 outside passes
    unsigned currentProgram = 0;
    struct FixedFunction;
    std::unique_ptr<FixedFunction> fixed;
    unsigned stageSampler = 0; // sampler object of stage 0
    bool samplerDirty = true;
    std::array<unsigned, 16> unitTextures{};
    std::array<unsigned, 16> unitSamplers{};
};
} // namespace gfx
