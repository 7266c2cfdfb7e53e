// The graphics device over OpenGL 3.3 core: targets, states, transforms and draws, with the
// built-in program that stands in for the fixed-function pipeline.
#include "platform/gfx/Device.h"

#include "platform/gfx/GlFormats.h"
#include "platform/os/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace gfx
{
namespace
{
// Keeps Direct3D-style state in member fields and turns it into OpenGL calls as late as it can.
// Setters store values and raise dirty flags. Clears and draws first bind a framebuffer matching
// the current targets, and PrepareDraw then uploads only the inputs whose flags are up. Cached
// names for the framebuffer, program, textures and samplers let repeated binds be skipped, so code
// that changes GL bindings directly must reset the matching cache. A device is made through
// Direct3D::CreateDevice, and Present copies its back buffer to the window.
Device* currentDevice = nullptr;

// Pre-transformed vertices are mapped from pixels to clip space by hand. With a viewport at 0 and
// 640 wide, x = 0 gives 0.5 / 640 * 2 - 1, the centre of the first column. Multiplying by w undoes
// the later perspective divide yet keeps perspective-correct interpolation. Texture coordinates
// extend to (u, v, 1, 1), so an offset in either the third or the fourth matrix row moves them.
const char* kFixedVertex = R"(#version 330 core
layout(location = 0) in vec4 inPosition;
layout(location = 2) in vec2 inTex0;
layout(location = 3) in vec4 inDiffuse;
uniform mat4 uWorldViewProj;
uniform mat4 uTexMatrix;
uniform int uTexTransform;
uniform int uTransformed;
uniform vec4 uViewport;
uniform int uLighting;
uniform vec4 uMaterialColour;
out vec4 vColour;
out vec2 vTex;
void main()
{
    if (uTransformed != 0)
    {
        // Screen pixels with centres on whole numbers, y down, z 0..1, then 1/w.
        float w = inPosition.w > 0.0 ? 1.0 / inPosition.w : 1.0;
        vec2 ndc = vec2((inPosition.x + 0.5 - uViewport.x) / uViewport.z * 2.0 - 1.0,
                        1.0 - (inPosition.y + 0.5 - uViewport.y) / uViewport.w * 2.0);
        gl_Position = vec4(ndc * w, inPosition.z * w, w);
    }
    else
        gl_Position = uWorldViewProj * vec4(inPosition.xyz, 1.0);
    vTex = uTexTransform != 0 ? (uTexMatrix * vec4(inTex0, 1.0, 1.0)).xy : inTex0;
    vColour = uLighting != 0 ? uMaterialColour : inDiffuse;
}
)";

// Argument 2 selects the texel and every other value the vertex colour; operations other than 1,
// 2, 3 and 7 multiply the two arguments. Without a texture the texel is opaque white, so
// multiplying leaves the vertex colour unchanged. The alpha test rounds to whole steps of 255
// before comparing, so an alpha of 0.5 becomes 128 and the equality tests work against a
// whole-number reference.
const char* kFixedFragment = R"(#version 330 core
in vec4 vColour;
in vec2 vTex;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform ivec3 uColourOp; // operation, argument 1, argument 2
uniform ivec3 uAlphaOp;
uniform int uAlphaFunc;  // 0 when the alpha test is off
uniform float uAlphaRef;
layout(location = 0) out vec4 outColour;
// Further targets bound with the first keep their contents where blending is on (alpha 0).
layout(location = 1) out vec4 outOther1;
layout(location = 2) out vec4 outOther2;
layout(location = 3) out vec4 outOther3;

vec4 Argument(int which, vec4 texel)
{
    return which == 2 ? texel : vColour;
}
vec4 Operate(ivec3 op, vec4 texel)
{
    vec4 a = Argument(op.y, texel), b = Argument(op.z, texel);
    if (op.x == 1) return vColour;
    if (op.x == 2) return a;
    if (op.x == 3) return b;
    if (op.x == 7) return min(a + b, vec4(1.0));
    return a * b;
}
bool Passes(float alpha)
{
    float a = floor(alpha * 255.0 + 0.5);
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return a < uAlphaRef;
    if (uAlphaFunc == 3) return a == uAlphaRef;
    if (uAlphaFunc == 4) return a <= uAlphaRef;
    if (uAlphaFunc == 5) return a > uAlphaRef;
    if (uAlphaFunc == 6) return a != uAlphaRef;
    if (uAlphaFunc == 7) return a >= uAlphaRef;
    return true;
}
void main()
{
    vec4 texel = uHasTexture != 0 ? texture(uTexture, vTex) : vec4(1.0);
    vec4 colour = vec4(Operate(uColourOp, texel).rgb, Operate(uAlphaOp, texel).a);
    if (uAlphaFunc != 0 && !Passes(colour.a))
        discard;
    outColour = colour;
    outOther1 = outOther2 = outOther3 = vec4(0.0);
}
)";

// The return after the switch covers a value outside the enumeration, which then draws as a
// triangle list.
GLenum GlPrimitive(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return GL_POINTS;
    case PrimitiveType::LineList:
        return GL_LINES;
    case PrimitiveType::LineStrip:
        return GL_LINE_STRIP;
    case PrimitiveType::TriangleList:
        return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
        return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// Turns a primitive count into the number of vertices or indices to read: 4 triangles need 12 in a
// list but 6 in a strip or fan, since each one after the first adds a single vertex.
UINT VertexCount(PrimitiveType type, UINT primitives)
{
    // Without this, zero primitives would give 1 for a line strip and 2 for a triangle strip or
    // fan, and the callers' test for an empty draw would miss them.
    if (primitives == 0) return 0;
    switch (type)
    {
    case PrimitiveType::PointList:
        return primitives;
    case PrimitiveType::LineList:
        return primitives * 2;
    case PrimitiveType::LineStrip:
        return primitives + 1;
    case PrimitiveType::TriangleList:
        return primitives * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primitives + 2;
    }
    return 0;
}

// Factors without a case here fall back to GL_ONE, so an unset or unlisted value still yields a
// valid GL enum.
GLenum GlBlend(DWORD blend)
{
    switch (blend)
    {
    case BLEND_ZERO:
        return GL_ZERO;
    case BLEND_ONE:
        return GL_ONE;
    case BLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum GlBlendOp(DWORD op)
{
    switch (op)
    {
    case BLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case BLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case BLENDOP_MIN:
        return GL_MIN;
    case BLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// Serves the depth function only; the alpha test compares in the fragment program with the raw
// number. Unlisted values let everything pass.
GLenum GlCompare(DWORD compare)
{
    switch (compare)
    {
    case CMP_NEVER:
        return GL_NEVER;
    case CMP_LESS:
        return GL_LESS;
    case CMP_EQUAL:
        return GL_EQUAL;
    case CMP_LESSEQUAL:
        return GL_LEQUAL;
    case CMP_GREATER:
        return GL_GREATER;
    case CMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case CMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

// Combines the filter within a level and the filter between levels into the one enum GL expects.
// Linear with a point mip filter gives GL_LINEAR_MIPMAP_NEAREST. Anisotropic counts as linear, and
// any mip filter other than none or point blends between levels.
GLint GlFilter(DWORD filter, DWORD mip)
{
    const bool linear = filter == FILTER_LINEAR || filter == FILTER_ANISOTROPIC;
    if (mip == FILTER_NONE) return linear ? GL_LINEAR : GL_NEAREST;
    if (mip == FILTER_POINT) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// Unlisted modes repeat the texture, the same result as wrapping.
GLint GlAddress(DWORD address)
{
    switch (address)
    {
    case ADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case ADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case ADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// Unpacks a colour stored as alpha, red, green, blue from the highest byte down into RGBA floats.
// 0x80FF4000 becomes red 1.0, green 0.251, blue 0.0 and alpha 0.502.
void ColourOf(D3DCOLOR colour, float out[4])
{
    out[0] = ((colour >> 16) & 0xFF) / 255.0f;
    out[1] = ((colour >> 8) & 0xFF) / 255.0f;
    out[2] = (colour & 0xFF) / 255.0f;
    out[3] = ((colour >> 24) & 0xFF) / 255.0f;
}

D3DMATRIX Identity()
{
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// Plain row-by-column product. With the row vectors used here the left matrix acts first, so
// swapping the arguments changes the transform.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] =
                a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    return out;
}

// Returns 0 when linking fails. A shader that does not compile is only logged and still attached;
// the link then fails, so callers need to test just the returned name.
GLuint CompileProgram(const char* vertex, const char* fragment)
{
    auto compile = [](GLenum type, const char* source)
    {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok)
        {
            char log[2048] = {};
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            std::printf("Graphics: built-in program does not compile: %s\n", log);
        }
        return shader;
    };
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here. GL frees it together with the program,
    // so no shader name has to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}
} // namespace

// The built-in program and what of its inputs changed since the last draw.
struct Device::FixedFunction
{
    GLuint program = 0;
    // Uniform locations, filled once by Device::Init. GL ignores an upload to location -1, so a
    // uniform that the linker dropped does no harm.
    GLint worldViewProj = -1, texMatrix = -1, texTransform = -1, transformed = -1, viewportRect = -1;
    GLint lighting = -1, materialColour = -1, hasTexture = -1, colourOp = -1, alphaOp = -1;
    GLint alphaFunc = -1, alphaRef = -1;
    // Each flag guards one group of uploads in PrepareDraw. All start raised so that the first
    // draw with the built-in program sends everything.
    bool transformsDirty = true, colourDirty = true, stageDirty = true, viewportDirty = true;
    // Last values uploaded for these two switches. They are compared rather than flagged because
    // they depend on the draw's vertex format and on whether a texture is set; -1 equals neither 0
    // nor 1, which forces the first upload.
    int lastTransformed = -1;
    int lastHasTexture = -1;
};

// Null until a device has finished most of Init, and null again once that device starts to be
// destroyed.
Device* GetDevice()
{
    return currentDevice;
}

// ---------------------------------------------------------------------------------------------
// Direct3D

std::unique_ptr<Direct3D> Direct3D::Create()
{
    // The context must exist before its version is asked for. epoxy reports the version as major
    // times ten plus minor, so 33 means 3.3.
    if (!gl::HasContext() || epoxy_gl_version() < 33) return nullptr;
    return std::make_unique<Direct3D>();
}

// Knows a single adapter, number 0. The size comes from the desktop, while the refresh rate and
// format are fixed answers rather than measured ones.
bool Direct3D::GetAdapterDisplayMode(UINT adapter, DisplayMode* mode) const
{
    if (adapter != 0 || !mode) return false;
    int width = 0, height = 0;
    os::GetDesktopSize(width, height);
    mode->Width = static_cast<UINT>(width);
    mode->Height = static_cast<UINT>(height);
    mode->RefreshRate = 60;
    mode->format = Format::X8R8G8B8;
    return true;
}

bool IsSoftwareRenderer()
{
    // The answer is cached after the first successful query. While GL gives no renderer string the
    // value stays -1, so a call made too early does not fix a wrong answer for later ones.
    static int software = -1;
    if (software < 0)
    {
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!renderer) return false;
        software = (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                    std::strstr(renderer, "swrast"))
                       ? 1
                       : 0;
    }
    return software == 1;
}

// Tests for a context first and gives an empty string without one, so it can be called before any
// device exists.
std::string RendererName()
{
    const char* renderer =
        gl::HasContext() ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
    return renderer ? renderer : "";
}

// Accepts only the two 32-bit colour formats for both the display and the back buffer, on adapter
// 0. The unnamed last argument has no effect on the answer.
bool Direct3D::CheckDeviceType(UINT adapter, Format displayFormat, Format backBufferFormat, bool) const
{
    const auto colour = [](Format f) { return f == Format::X8R8G8B8 || f == Format::A8R8G8B8; };
    return adapter == 0 && colour(displayFormat) && colour(backBufferFormat);
}

// A format passes when it has a GL internal format and the sample count is within the limit. On a
// software rasteriser a request for 4 samples lowers the limit to 1 and fails, while 0 or 1 sample
// still passes.
bool Direct3D::CheckDeviceMultiSampleType(UINT adapter, Format format, bool, UINT samples,
                                          DWORD* qualityLevels) const
{
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A software rasteriser pays for every sample on the processor: offer none there.
    if (IsSoftwareRenderer()) maxSamples = samples > 1 ? 1 : maxSamples;
    const bool ok =
        adapter == 0 && gl::Describe(format).internalFormat != 0 && static_cast<GLint>(samples) <= maxSamples;
    // One quality level is reported on success and none on failure; the pointer may be null.
    if (qualityLevels) *qualityLevels = ok ? 1 : 0;
    return ok;
}

// Returns null when Init fails. The partly built device is then destroyed on the way out, so the
// destructor has to cope with an Init that stopped early.
std::unique_ptr<Device> Direct3D::CreateDevice(const PresentParameters& parameters) const
{
    std::unique_ptr<Device> device(new Device());
    if (!device->Init(parameters)) return nullptr;
    return device;
}

// ---------------------------------------------------------------------------------------------
// Creation, reset, destruction

bool Device::Init(const PresentParameters& parameters)
{
    if (!gl::HasContext()) return false;
    // The parameters are copied first because CreateBackBuffer reads them from the member and
    // writes the final size and sample count back into it.
    present = parameters;
    os::SetSwapInterval(static_cast<int>(present.PresentationInterval));
    fixed = std::make_unique<FixedFunction>();
    fixed->program = CompileProgram(kFixedVertex, kFixedFragment);
    if (!fixed->program)
    {
        std::printf("Graphics: the built-in program does not link\n");
        return false;
    }
    FixedFunction& f = *fixed;
    f.worldViewProj = glGetUniformLocation(f.program, "uWorldViewProj");
    f.texMatrix = glGetUniformLocation(f.program, "uTexMatrix");
    f.texTransform = glGetUniformLocation(f.program, "uTexTransform");
    f.transformed = glGetUniformLocation(f.program, "uTransformed");
    f.viewportRect = glGetUniformLocation(f.program, "uViewport");
    f.lighting = glGetUniformLocation(f.program, "uLighting");
    f.materialColour = glGetUniformLocation(f.program, "uMaterialColour");
    f.hasTexture = glGetUniformLocation(f.program, "uHasTexture");
    f.colourOp = glGetUniformLocation(f.program, "uColourOp");
    f.alphaOp = glGetUniformLocation(f.program, "uAlphaOp");
    f.alphaFunc = glGetUniformLocation(f.program, "uAlphaFunc");
    f.alphaRef = glGetUniformLocation(f.program, "uAlphaRef");
    // glUniform calls act on the program in use, so it is bound just long enough to point the
    // sampler at texture unit 0. PrepareDraw binds the stage texture to the same unit.
    glUseProgram(f.program);
    glUniform1i(glGetUniformLocation(f.program, "uTexture"), 0);
    glUseProgram(0);

    // A sampler object overrides the filter and address settings of the texture it is bound with,
    // so stage state never has to be written into the textures themselves.
    glGenSamplers(1, &stageSampler);
    glGenBuffers(1, &upBuffer);
    glGenVertexArrays(1, &emptyArray);
    glGenFramebuffers(1, &resolveFramebuffer);

    // Top row first in every target; depth 0..1 as D3DX projections give it.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    // Clockwise triangles count as front faces. The CullMode case in ApplyRenderState depends on
    // this setting.
    glFrontFace(GL_CW);
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f); // a layout without colours reads white
    // Pixel rows are read and written without padding. At GL's default alignment of 4, a row of
    // three one-byte pixels would be taken as 4 bytes long and later rows would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    if (epoxy_has_gl_extension("GL_ARB_texture_gather"))
        shaderExtensions = "#extension GL_ARB_texture_gather : enable\n";
    if (!CreateBackBuffer()) return false;
    // Published only once the back buffer exists, so a device that failed earlier in Init is never
    // handed out by GetDevice.
    currentDevice = this;
    SetDefaultStates();
    return true;
}

// Builds the back buffer, its resolve copy and the automatic depth surface from the stored
// parameters, then makes them the current targets. Init and Reset both follow it with
// SetDefaultStates, which also raises the built-in program's viewport flag that is not raised
// here.
bool Device::CreateBackBuffer()
{
    int width = static_cast<int>(present.BackBufferWidth),
        height = static_cast<int>(present.BackBufferHeight);
    // A missing width or height takes both from the window's drawable area. The result is stored
    // in the parameters, since Present uses them as the size of its copy.
    if (width <= 0 || height <= 0) os::GetDrawableSize(width, height);
    if (width <= 0 || height <= 0) return false;
    present.BackBufferWidth = static_cast<UINT>(width);
    present.BackBufferHeight = static_cast<UINT>(height);
    // A sample type of 1 is treated as no multisampling, so samples is either 0 or at least 2.
    UINT samples = present.MultiSampleType > 1 ? present.MultiSampleType : 0;
    if (samples && IsSoftwareRenderer())
    {
        // Every sample costs processor time there, and memory: draw single-sampled, as a driver
        // without multisampling would.
        samples = 0;
        present.MultiSampleType = 0;
        present.MultiSampleQuality = 0;
    }

    // The target pointers are emptied before the surfaces they may point to are released;
    // otherwise they would dangle while the new buffers are made.
    colourTargets = {};
    depthTarget = nullptr;
    autoDepth.reset();
    resolveBuffer.reset();
    backBuffer = Surface::CreateRenderbuffer(present.BackBufferWidth, present.BackBufferHeight,
                                             Format::A8R8G8B8, samples);
    // A refused sample count is not fatal. The buffer is tried once more single-sampled, and only
    // a second refusal makes the method fail.
    if (!backBuffer && samples)
    {
        std::printf("Graphics: %u samples refused, drawing without multisampling\n", samples);
        present.MultiSampleType = 0;
        backBuffer = Surface::CreateRenderbuffer(present.BackBufferWidth, present.BackBufferHeight,
                                                 Format::A8R8G8B8, 0);
    }
    if (!backBuffer)
    {
        std::printf("Graphics: no back buffer of %u x %u\n", present.BackBufferWidth,
                    present.BackBufferHeight);
        return false;
    }
    // Needed only for a multisampled back buffer: GL cannot scale or flip while it resolves
    // samples, and the copy in Present may do both.
    if (backBuffer->Samples())
        resolveBuffer = Surface::CreateRenderbuffer(present.BackBufferWidth, present.BackBufferHeight,
                                                    Format::A8R8G8B8, 0);
    // Takes the sample count the back buffer really got, not the one asked for, because a
    // framebuffer is incomplete when its attachments differ in samples.
    if (present.EnableAutoDepthStencil)
        autoDepth = Surface::CreateRenderbuffer(present.BackBufferWidth, present.BackBufferHeight,
                                                present.AutoDepthStencilFormat, backBuffer->Samples());
    colourTargets[0] = backBuffer.get();
    depthTarget = autoDepth.get();
    targetsDirty = true;
    viewport = {0, 0, present.BackBufferWidth, present.BackBufferHeight, 0.0f, 1.0f};
    viewportDirty = true;
    return true;
}

// Keeps the GL objects and the compiled program from Init and replaces only the buffers and the
// states. A false result can come after the old target pointers have already been cleared.
bool Device::Reset(const PresentParameters& parameters)
{
    if (!gl::HasContext()) return false;
    present = parameters;
    os::SetSwapInterval(static_cast<int>(present.PresentationInterval));
    if (!CreateBackBuffer()) return false;
    SetDefaultStates();
    return true;
}

Device::~Device()
{
    // Cleared first, so anything that calls GetDevice during the teardown below gets null instead
    // of a half-destroyed device.
    if (currentDevice == this) currentDevice = nullptr;
    // Without a context no GL call may be made, so the explicit deletions are skipped.
    if (!gl::HasContext()) return;
    if (queueFence) glDeleteSync(static_cast<GLsync>(queueFence));
    backBuffer.reset();
    autoDepth.reset();
    resolveBuffer.reset();
    white.reset();
    for (const FramebufferEntry& entry : framebuffers)
        glDeleteFramebuffers(1, &entry.name);
    framebuffers.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL would only mark a program for deletion while it is in use, so it is unbound before being
    // deleted.
    glUseProgram(0);
    if (fixed && fixed->program) glDeleteProgram(fixed->program);
    glDeleteSamplers(1, &stageSampler);
    glDeleteBuffers(1, &upBuffer);
    glDeleteVertexArrays(1, &emptyArray);
    // Slots for layouts that DrawPrimitiveUP never drew with still hold 0 and are passed over.
    for (unsigned array : upArrays)
        if (array) glDeleteVertexArrays(1, &array);
    glDeleteFramebuffers(1, &resolveFramebuffer);
}

// The states Direct3D starts a device with.
void Device::SetDefaultStates()
{
    static const std::pair<RenderState, DWORD> defaults[] = {
        {RenderState::Lighting, TRUE},
        {RenderState::CullMode, CULL_CCW},
        {RenderState::ZEnable, TRUE},
        {RenderState::ZWriteEnable, TRUE},
        {RenderState::ZFunc, CMP_LESSEQUAL},
        {RenderState::SrcBlend, BLEND_ONE},
        {RenderState::DestBlend, BLEND_ZERO},
        {RenderState::BlendOp, BLENDOP_ADD},
        {RenderState::AlphaBlendEnable, FALSE},
        {RenderState::AlphaTestEnable, FALSE},
        {RenderState::AlphaRef, 0},
        {RenderState::AlphaFunc, CMP_ALWAYS},
        {RenderState::StencilEnable, FALSE},
        {RenderState::AntialiasedLineEnable, FALSE},
        {RenderState::MultisampleAntialias, TRUE},
        {RenderState::FillMode, FILL_SOLID},
        {RenderState::Ambient, 0},
        {RenderState::ColorWriteEnable, 0xF},
    };
    // Stores and applies each value without comparing. SetRenderState would skip a value equal to
    // the stored one, even where GL itself still holds something else.
    for (const auto& [state, value] : defaults)
    {
        renderStates[static_cast<size_t>(state)] = value;
        ApplyRenderState(state, value);
    }
    // Colour starts as texture times current colour, and alpha comes from the texture alone. With
    // no texture set the fragment program supplies an alpha of 1, so plain geometry is opaque and
    // its own alpha is not used.
    stageStates[static_cast<size_t>(TextureStageState::ColorOp)] = TOP_MODULATE;
    stageStates[static_cast<size_t>(TextureStageState::ColorArg1)] = TA_TEXTURE;
    stageStates[static_cast<size_t>(TextureStageState::ColorArg2)] = TA_CURRENT;
    stageStates[static_cast<size_t>(TextureStageState::AlphaOp)] = TOP_SELECTARG1;
    stageStates[static_cast<size_t>(TextureStageState::AlphaArg1)] = TA_TEXTURE;
    stageStates[static_cast<size_t>(TextureStageState::AlphaArg2)] = TA_CURRENT;
    stageStates[static_cast<size_t>(TextureStageState::TextureTransformFlags)] = TTFF_DISABLE;
    samplerStates[static_cast<size_t>(SamplerState::AddressU)] = ADDRESS_WRAP;
    samplerStates[static_cast<size_t>(SamplerState::AddressV)] = ADDRESS_WRAP;
    samplerStates[static_cast<size_t>(SamplerState::MagFilter)] = FILTER_POINT;
    samplerStates[static_cast<size_t>(SamplerState::MinFilter)] = FILTER_POINT;
    samplerStates[static_cast<size_t>(SamplerState::MipFilter)] = FILTER_NONE;
    samplerDirty = true;
    world = view = projection = textureMatrix = Identity();
    material = Material{};
    stageTexture = nullptr;
    vertexFormat = VertexFormat::None;
    stream = nullptr;
    indices = nullptr;
    // Zero selects the built-in program at the next draw.
    activeProgram = 0;
    fixed->transformsDirty = fixed->colourDirty = fixed->stageDirty = fixed->viewportDirty = true;
    glDisable(GL_SCISSOR_TEST);
    // Stencil always passes and changes nothing, so turning on StencilEnable alone has no visible
    // effect until other code sets a function.
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// ---------------------------------------------------------------------------------------------
// Frame

bool Device::Drawing() const
{
    // Clears, draws and fills test this and report success without touching GL, so callers need no
    // special path while nothing is to be shown.
    return !drawingSuppressed && os::ShouldDraw();
}

// Scenes do not nest: a second call before EndScene fails and leaves the draw counter alone. A
// successful call starts that counter again from zero.
bool Device::BeginScene()
{
    if (inScene) return false;
    inScene = true;
    drawCalls = 0;
    return true;
}

bool Device::EndScene()
{
    if (!inScene) return false;
    inScene = false;
    return true;
}

// Copies the back buffer to the window and swaps. It borrows the target fields to reuse
// BindTargets and puts them back afterwards, so the caller's targets survive the frame.
bool Device::Present()
{
    // Counted before the drawing test, so the number also advances for frames that are not shown.
    ++presents;
    if (!Drawing()) return true;
    if (!backBuffer) return false;
    int windowWidth = 0, windowHeight = 0;
    os::GetDrawableSize(windowWidth, windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    const GLint w = static_cast<GLint>(present.BackBufferWidth),
                h = static_cast<GLint>(present.BackBufferHeight);

    // The back buffer alone (never with other targets), then turned the right way up.
    const std::array<Surface*, 4> savedTargets = colourTargets;
    Surface* const savedDepth = depthTarget;
    colourTargets = {backBuffer.get(), nullptr, nullptr, nullptr};
    depthTarget = nullptr;
    targetsDirty = true;
    BindTargets();
    GLuint source = boundFramebuffer;
    // The scissor rectangle also limits framebuffer blits, so it must be off for the whole image
    // to be copied.
    glDisable(GL_SCISSOR_TEST);
    if (resolveBuffer)
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveBuffer->GlRenderbuffer());
        // Averages the samples into the single-sampled buffer. Both rectangles must have the same
        // size for a multisampled source, so any scaling waits for the second blit.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The destination's top and bottom are swapped because targets keep their top row first while
    // the window's row 0 is at the bottom. Nearest filtering gives an exact copy at equal sizes;
    // otherwise linear filtering smooths the scaling.
    glBlitFramebuffer(0, 0, w, h, 0, windowHeight, windowWidth, 0, GL_COLOR_BUFFER_BIT,
                      (w == windowWidth && h == windowHeight) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    os::SwapBuffers();

    colourTargets = savedTargets;
    depthTarget = savedDepth;
    // The window's framebuffer is now bound, so the cached name is reset and the next clear or
    // draw has to bind its targets again.
    boundFramebuffer = 0;
    targetsDirty = true;
    return true;
}

// Clears the chosen planes inside the viewport, or inside the part of each rectangle that overlaps
// it. Depth and stencil requests are dropped quietly when the current depth surface cannot take
// them.
bool Device::Clear(DWORD count, const Rect* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil)
{
    if (!Drawing()) return true;
    BindTargets();
    GLbitfield mask = 0;
    if (flags & CLEAR_TARGET)
    {
        float c[4];
        ColourOf(colour, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        // glClear obeys the write masks, so a mask left by the render states would keep old
        // contents. The depth and stencil masks below are opened for the same reason.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & CLEAR_ZBUFFER) && depthTarget)
    {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // Only D24S8 has stencil bits here; with another depth format the flag is ignored.
    if ((flags & CLEAR_STENCIL) && depthTarget && depthTarget->GetDesc().format == Format::D24S8)
    {
        glClearStencil(static_cast<GLint>(stencil));
        glStencilMask(0xFF);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask)
    {
        // glClear ignores the viewport, so the scissor rectangle is what confines it.
        glEnable(GL_SCISSOR_TEST);
        const Rect whole{static_cast<LONG>(viewport.X), static_cast<LONG>(viewport.Y),
                         static_cast<LONG>(viewport.X + viewport.Width),
                         static_cast<LONG>(viewport.Y + viewport.Height)};
        const DWORD n = (count == 0 || !rects) ? 1 : count;
        for (DWORD i = 0; i < n; ++i)
        {
            const Rect& r = (count == 0 || !rects) ? whole : rects[i];
            const LONG left = std::max(r.left, whole.left), top = std::max(r.top, whole.top);
            const LONG right = std::min(r.right, whole.right), bottom = std::min(r.bottom, whole.bottom);
            // A rectangle of 600,400 to 700,500 in a 640 by 480 viewport shrinks to 600,400 to
            // 640,480 and is cleared as 40 by 80. One wholly outside ends up empty or inverted and
            // is skipped, as glScissor rejects negative sizes.
            if (right <= left || bottom <= top) continue;
            glScissor(left, top, right - left, bottom - top);
            glClear(mask);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    // The clear ignored the write masks; put them back.
    ApplyRenderState(RenderState::ColorWriteEnable, GetRenderState(RenderState::ColorWriteEnable));
    // ApplyRenderState is called directly because SetRenderState would find the stored value
    // unchanged and never reach GL.
    ApplyRenderState(RenderState::ZWriteEnable, GetRenderState(RenderState::ZWriteEnable));
    return true;
}

bool Device::GetViewport(Viewport* out) const
{
    if (!out) return false;
    *out = viewport;
    return true;
}

// Rejects a null or empty viewport and keeps the old one. An empty one would also make the vertex
// program divide by zero.
bool Device::SetViewport(const Viewport* newViewport)
{
    if (!newViewport || newViewport->Width == 0 || newViewport->Height == 0) return false;
    viewport = *newViewport;
    viewportDirty = true;
    // Two flags are needed. ApplyViewport runs for every draw and lowers its own, but the uniform
    // is sent only when the built-in program draws, which may be much later.
    fixed->viewportDirty = true;
    return true;
}

void Device::ApplyViewport()
{
    if (!viewportDirty) return;
    viewportDirty = false;
    glViewport(static_cast<GLint>(viewport.X), static_cast<GLint>(viewport.Y),
               static_cast<GLsizei>(viewport.Width), static_cast<GLsizei>(viewport.Height));
    glDepthRange(viewport.MinZ, viewport.MaxZ);
}

// ---------------------------------------------------------------------------------------------
// States

bool Device::SetRenderState(RenderState state, DWORD value)
{
    const size_t i = static_cast<size_t>(state);
    if (i >= renderStates.size()) return false;
    if (renderStates[i] == value) return true;
    renderStates[i] = value;
    ApplyRenderState(state, value);
    return true;
}

DWORD Device::GetRenderState(RenderState state) const
{
    const size_t i = static_cast<size_t>(state);
    return i < renderStates.size() ? renderStates[i] : 0;
}

// Sends one state to GL, or marks it for the built-in program when core GL has no equivalent. The
// value must already be in renderStates, because some cases and the later uploads read it from
// there.
void Device::ApplyRenderState(RenderState state, DWORD value)
{
    const auto toggle = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    switch (state)
    {
    case RenderState::Lighting:
    case RenderState::Ambient:
    case RenderState::AlphaTestEnable:
    case RenderState::AlphaRef:
    case RenderState::AlphaFunc:
        // Lighting and ambient feed the colour uniforms and the alpha test feeds the stage
        // uniforms; raising both flags covers either group at the price of one extra upload.
        if (fixed) fixed->colourDirty = fixed->stageDirty = true;
        break;
    case RenderState::CullMode:
        if (value == CULL_CW || value == CULL_CCW)
        {
            glEnable(GL_CULL_FACE);
            // Front faces are clockwise: removing clockwise faces removes the front.
            glCullFace(value == CULL_CW ? GL_FRONT : GL_BACK);
        }
        else
            glDisable(GL_CULL_FACE);
        break;
    case RenderState::ZEnable:
        toggle(GL_DEPTH_TEST, value != 0);
        break;
    case RenderState::ZWriteEnable:
        glDepthMask(value ? GL_TRUE : GL_FALSE);
        break;
    case RenderState::ZFunc:
        glDepthFunc(GlCompare(value));
        break;
    case RenderState::SrcBlend:
    case RenderState::DestBlend:
        // GL takes both factors in one call, so whichever one changed, the other is read back from
        // the stored states.
        glBlendFunc(GlBlend(GetRenderState(RenderState::SrcBlend)),
                    GlBlend(GetRenderState(RenderState::DestBlend)));
        break;
    case RenderState::BlendOp:
        glBlendEquation(GlBlendOp(value));
        break;
    case RenderState::AlphaBlendEnable:
        toggle(GL_BLEND, value != 0);
        break;
    case RenderState::StencilEnable:
        toggle(GL_STENCIL_TEST, value != 0);
        break;
    case RenderState::AntialiasedLineEnable:
        toggle(GL_LINE_SMOOTH, value != 0);
        break;
    case RenderState::MultisampleAntialias:
        toggle(GL_MULTISAMPLE, value != 0);
        break;
    case RenderState::FillMode:
        glPolygonMode(GL_FRONT_AND_BACK, value == FILL_WIREFRAME ? GL_LINE
                                         : value == FILL_POINT   ? GL_POINT
                                                                 : GL_FILL);
        break;
    case RenderState::ColorWriteEnable:
        // Bits 1, 2, 4 and 8 enable red, green, blue and alpha. A value of 7 writes colour and
        // leaves the target's alpha untouched.
        glColorMask((value & 1) != 0, (value & 2) != 0, (value & 4) != 0, (value & 8) != 0);
        break;
    case RenderState::Count:
        break;
    }
}

// Returns false only for an unknown state on stage 0.
bool Device::SetTextureStageState(DWORD stage, TextureStageState state, DWORD value)
{
    const size_t i = static_cast<size_t>(state);
    if (stage != 0 || i >= stageStates.size())
        return stage != 0; // only stage 0 draws; other stages are accepted and ignored
    stageStates[i] = value;
    // The texture transform switch is uploaded with the matrices and the operations with the stage
    // group, so both flags go up.
    fixed->stageDirty = fixed->transformsDirty = true;
    return true;
}

DWORD Device::GetTextureStageState(DWORD stage, TextureStageState state) const
{
    const size_t i = static_cast<size_t>(state);
    return (stage == 0 && i < stageStates.size()) ? stageStates[i] : 0;
}

// Works like the stage states: samplers other than 0 are accepted without effect. The flag
// concerns only the built-in program's sampler object, which PrepareDraw updates.
bool Device::SetSamplerState(DWORD sampler, SamplerState state, DWORD value)
{
    const size_t i = static_cast<size_t>(state);
    if (sampler != 0 || i >= samplerStates.size()) return sampler != 0;
    if (samplerStates[i] != value)
    {
        samplerStates[i] = value;
        samplerDirty = true;
    }
    return true;
}

DWORD Device::GetSamplerState(DWORD sampler, SamplerState state) const
{
    const size_t i = static_cast<size_t>(state);
    return (sampler == 0 && i < samplerStates.size()) ? samplerStates[i] : 0;
}

// Only stores the matrix. The combined product is worked out once at the next built-in draw,
// however many matrices were set before it.
bool Device::SetTransform(TransformState state, const D3DMATRIX* matrix)
{
    if (!matrix) return false;
    switch (state)
    {
    case TransformState::World:
        world = *matrix;
        break;
    case TransformState::View:
        view = *matrix;
        break;
    case TransformState::Projection:
        projection = *matrix;
        break;
    case TransformState::Texture0:
        textureMatrix = *matrix;
        break;
    }
    fixed->transformsDirty = true;
    return true;
}

bool Device::GetTransform(TransformState state, D3DMATRIX* matrix) const
{
    if (!matrix) return false;
    switch (state)
    {
    case TransformState::World:
        *matrix = world;
        break;
    case TransformState::View:
        *matrix = view;
        break;
    case TransformState::Projection:
        *matrix = projection;
        break;
    case TransformState::Texture0:
        *matrix = textureMatrix;
        break;
    }
    return true;
}

bool Device::SetMaterial(const Material* newMaterial)
{
    if (!newMaterial) return false;
    material = *newMaterial;
    fixed->colourDirty = true;
    return true;
}

bool Device::GetMaterial(Material* out) const
{
    if (!out) return false;
    *out = material;
    return true;
}

// Keeps a plain pointer without taking ownership, so a texture must be reported through
// ForgetTexture before it goes away. Stages other than 0 are ignored.
bool Device::SetTexture(DWORD stage, Texture* texture)
{
    if (stage != 0) return true;
    if (stageTexture != texture)
    {
        stageTexture = texture;
        fixed->stageDirty = true;
    }
    return true;
}

Texture* Device::GetTexture(DWORD stage) const
{
    return stage == 0 ? stageTexture : nullptr;
}

// Unbinds the texture from every cached unit. Only when it is being destroyed is it also dropped
// as the stage texture; otherwise it stays selected and is bound again at the next built-in draw.
void Device::ForgetTexture(const Texture* texture, bool destroyed)
{
    if (destroyed && stageTexture == texture)
    {
        stageTexture = nullptr;
        fixed->stageDirty = true;
    }
    for (size_t unit = 0; unit < unitTextures.size(); ++unit)
        if (unitTextures[unit] == texture->GlName())
        {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, 0);
            // GL may give a deleted name to a new texture. A stale entry would then look like a
            // match, and BindTextureName would skip a bind that is needed.
            unitTextures[unit] = 0;
        }
    glActiveTexture(GL_TEXTURE0);
}

// Binds only what differs from the cached names. Sampler 0 means the texture's own settings apply.
// A unit beyond the cache is ignored.
void Device::BindTextureName(unsigned unit, unsigned name, unsigned sampler)
{
    if (unit >= unitTextures.size()) return;
    if (unitTextures[unit] != name)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, name);
        // Unit 0 is left active after each change, so other code that binds a texture without
        // choosing a unit reaches unit 0.
        glActiveTexture(GL_TEXTURE0);
        unitTextures[unit] = name;
    }
    if (unitSamplers[unit] != sampler)
    {
        glBindSampler(unit, sampler);
        unitSamplers[unit] = sampler;
    }
}

// Made on first request and kept until the device is destroyed. Returns 0 if it could not be
// created, and tries again at the next call.
unsigned Device::WhiteTextureName()
{
    if (!white)
    {
        white = Texture::Create(1, 1, 1, 0, Format::A8R8G8B8);
        const unsigned char pixel[4] = {255, 255, 255, 255};
        if (white) white->SetPixels(pixel);
    }
    return white ? white->GlName() : 0;
}

// To be called after other code has changed the program, textures or samplers behind the caches.
// The all-ones value is not a name in use, so the next bind of each always reaches GL. Framebuffer
// and render state caches are not covered.
void Device::InvalidateBindings()
{
    currentProgram = ~0u;
    unitTextures.fill(~0u);
    unitSamplers.fill(~0u);
}

// Captures the render states alone; textures, samplers, transforms and targets are not part of the
// block.
Device::StateBlock Device::CaptureStates() const
{
    StateBlock block;
    block.renderStates = renderStates;
    return block;
}

// Goes through SetRenderState, so only the states that differ from the current ones cause GL
// calls.
void Device::ApplyStates(const StateBlock& block)
{
    for (size_t i = 0; i < block.renderStates.size(); ++i)
        SetRenderState(static_cast<RenderState>(i), block.renderStates[i]);
}

// ---------------------------------------------------------------------------------------------
// Render targets

Surface* Device::GetRenderTarget(DWORD index) const
{
    return index < 4 ? colourTargets[index] : nullptr;
}

// Target 0 cannot be removed here, though the other three accept null. Depth formats are refused
// for all of them.
bool Device::SetRenderTarget(DWORD index, Surface* surface)
{
    if (index >= 4 || (index == 0 && !surface)) return false;
    if (surface && gl::Describe(surface->GetDesc().format).depth) return false;
    colourTargets[index] = surface;
    targetsDirty = true;
    // A new main target resets the viewport to its full size, so a caller wanting a smaller one
    // must set it afterwards.
    if (index == 0) ViewportOver(*surface);
    return true;
}

void Device::ViewportOver(const Surface& surface)
{
    const SurfaceDesc desc = surface.GetDesc();
    viewport = {0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
    viewportDirty = true;
    fixed->viewportDirty = true;
}

// Drops every colour target so that only depth is written. The surface must be backed by a
// texture; a renderbuffer is refused. Colour drawing resumes once SetRenderTarget gives a surface
// for index 0.
bool Device::SetDepthOnlyTarget(Surface* depth)
{
    if (!depth || !depth->GlTexture() || !gl::Describe(depth->GetDesc().format).depth) return false;
    colourTargets = {nullptr, nullptr, nullptr, nullptr};
    depthTarget = depth;
    targetsDirty = true;
    ViewportOver(*depth);
    return true;
}

// Null is allowed and means drawing without depth.
bool Device::SetDepthStencilSurface(Surface* surface)
{
    if (surface && !gl::Describe(surface->GetDesc().format).depth) return false;
    depthTarget = surface;
    targetsDirty = true;
    return true;
}

// Finds or builds the framebuffer for the current mix of targets. Entries are matched by surface
// address, so ForgetSurface must remove them before a surface dies, or a new one at the same
// address would find the old framebuffer.
unsigned Device::FramebufferFor()
{
    for (const FramebufferEntry& entry : framebuffers)
        if (entry.depth == depthTarget &&
            std::equal(entry.colour.begin(), entry.colour.end(), colourTargets.begin()))
            return entry.name;

    FramebufferEntry entry;
    std::copy(colourTargets.begin(), colourTargets.end(), entry.colour.begin());
    entry.depth = depthTarget;
    glGenFramebuffers(1, &entry.name);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.name);
    GLenum buffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    GLsizei bufferCount = 0;
    for (GLenum i = 0; i < 4; ++i)
    {
        const Surface* s = colourTargets[i];
        if (!s) continue;
        if (s->GlRenderbuffer())
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_RENDERBUFFER,
                                      s->GlRenderbuffer());
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, s->GlTexture(),
                                   static_cast<GLint>(s->Level()));
        buffers[i] = GL_COLOR_ATTACHMENT0 + i;
        // Holds the highest used slot plus one. With targets 0 and 2 the list is attachment 0,
        // none, attachment 2 and the count is 3, so shader output 2 still reaches target 2.
        bufferCount = static_cast<GLsizei>(i + 1);
    }
    glDrawBuffers(bufferCount, buffers);
    // Depth alone: nothing to read colour from either.
    if (bufferCount == 0) glReadBuffer(GL_NONE);
    if (depthTarget)
    {
        // A combined format must be attached to both points at once, or its stencil part would be
        // unusable.
        const GLenum attachment = depthTarget->GetDesc().format == Format::D24S8 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                                 : GL_DEPTH_ATTACHMENT;
        if (depthTarget->GlRenderbuffer())
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthTarget->GlRenderbuffer());
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, depthTarget->GlTexture(),
                                   static_cast<GLint>(depthTarget->Level()));
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && depthTarget)
    {
        // Usually a depth surface with other multisampling than the targets: draw without depth.
        std::printf("Graphics: depth surface does not fit the render targets; drawing without it\n");
        // Both attachment points are cleared, whichever was used. The entry is still stored under
        // the requested depth surface, so later lookups find it and the message is not repeated
        // for this combination.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    framebuffers.push_back(entry);
    return entry.name;
}

// Does nothing while the targets are unchanged. Code that alters the target fields or binds
// another framebuffer must raise targetsDirty, or drawing would go to the wrong place.
void Device::BindTargets()
{
    if (!targetsDirty) return;
    targetsDirty = false;
    const unsigned name = FramebufferFor();
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    boundFramebuffer = name;
    viewportDirty = true;
}

// Removes every trace of a surface before it disappears: the cached framebuffers that use it and
// the current target slots.
void Device::ForgetSurface(const Surface* surface)
{
    bool bound = false;
    for (size_t i = 0; i < framebuffers.size();)
    {
        FramebufferEntry& entry = framebuffers[i];
        const bool uses = entry.depth == surface ||
                          std::find(entry.colour.begin(), entry.colour.end(), surface) != entry.colour.end();
        if (uses)
        {
            bound = bound || entry.name == boundFramebuffer;
            if (gl::HasContext()) glDeleteFramebuffers(1, &entry.name);
            // The next entry moves into this position, so the index advances only when nothing was
            // erased.
            framebuffers.erase(framebuffers.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
            ++i;
    }
    for (size_t i = 1; i < 4; ++i)
        if (colourTargets[i] == surface) colourTargets[i] = nullptr;
    // A lost main target falls back to the back buffer, unless the back buffer itself is going, in
    // which case the slot becomes empty.
    if (colourTargets[0] == surface)
        colourTargets[0] = (surface == backBuffer.get()) ? nullptr : backBuffer.get();
    if (depthTarget == surface) depthTarget = nullptr;
    // Deleting the bound framebuffer makes GL fall back to name 0, and the cached name has to
    // follow.
    if (bound) boundFramebuffer = 0;
    targetsDirty = true;
}

// Fills a surface, or one rectangle of it, by making it the only target for a moment. The caller's
// targets, depth surface and viewport are put back at the end, and the flags make the next draw
// bind them again.
bool Device::ColorFill(Surface* surface, const Rect* rect, D3DCOLOR colour)
{
    if (!surface || gl::Describe(surface->GetDesc().format).depth) return false;
    if (!Drawing()) return true;
    const std::array<Surface*, 4> savedTargets = colourTargets;
    Surface* const savedDepth = depthTarget;
    const Viewport savedViewport = viewport;
    colourTargets = {surface, nullptr, nullptr, nullptr};
    depthTarget = nullptr;
    targetsDirty = true;
    BindTargets();
    const SurfaceDesc desc = surface->GetDesc();
    Rect whole{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    const Rect r = rect ? *rect : whole;
    float c[4];
    ColourOf(colour, c);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clears draw buffer 0 with the colour passed in, so the clear colour stored in GL stays as it
    // was.
    glClearBufferfv(GL_COLOR, 0, c);
    glDisable(GL_SCISSOR_TEST);
    ApplyRenderState(RenderState::ColorWriteEnable, GetRenderState(RenderState::ColorWriteEnable));
    colourTargets = savedTargets;
    depthTarget = savedDepth;
    viewport = savedViewport;
    targetsDirty = true;
    viewportDirty = true;
    return true;
}

// Reads a colour surface back as four floats per pixel, replacing what the vector held. It does
// not test Drawing, so it reads even while drawing is suppressed. glReadPixels makes the processor
// wait until the pending drawing is done.
bool Device::GetRenderTargetData(Surface* surface, std::vector<float>* rgba)
{
    if (!surface || !rgba || gl::Describe(surface->GetDesc().format).depth) return false;
    const SurfaceDesc desc = surface->GetDesc();
    const GLint w = static_cast<GLint>(desc.Width), h = static_cast<GLint>(desc.Height);
    GLuint read = 0;
    glGenFramebuffers(1, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    if (surface->GlRenderbuffer())
        glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  surface->GlRenderbuffer());
    else
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->GlTexture(),
                               static_cast<GLint>(surface->Level()));
    // Multisampled pixels cannot be read directly, so they are first resolved into the shared
    // single-sampled buffer and read from there.
    if (surface->Samples() && resolveBuffer)
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveBuffer->GlRenderbuffer());
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // The width is widened before multiplying, so the product is computed as size_t. A surface of
    // 640 by 480 needs 1228800 floats.
    rgba->resize(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_FLOAT, rgba->data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &read);
    boundFramebuffer = 0;
    targetsDirty = true;
    return true;
}

// Copies a whole colour surface onto another, scaling if the sizes differ. It refuses a copy onto
// itself, multisampled surfaces and depth formats. While drawing is suppressed it returns true
// before looking at its arguments.
bool Device::StretchRect(Surface* source, Surface* destination)
{
    if (!Drawing()) return true;
    if (!source || !destination || source == destination || source->Samples() || destination->Samples())
        return false;
    const SurfaceDesc from = source->GetDesc(), to = destination->GetDesc();
    if (gl::Describe(from.format).depth || gl::Describe(to.format).depth) return false;
    const auto attach = [](GLenum target, Surface* surface)
    {
        if (surface->GlRenderbuffer())
            glFramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      surface->GlRenderbuffer());
        else
            glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->GlTexture(),
                                   static_cast<GLint>(surface->Level()));
    };
    // Two temporary framebuffers, separate from the cached ones, so these attachments never
    // disturb a combination used for drawing.
    GLuint framebuffers[2] = {};
    glGenFramebuffers(2, framebuffers);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    attach(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    attach(GL_DRAW_FRAMEBUFFER, destination);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, static_cast<GLint>(from.Width), static_cast<GLint>(from.Height), 0, 0,
                      static_cast<GLint>(to.Width), static_cast<GLint>(to.Height), GL_COLOR_BUFFER_BIT,
                      (from.Width == to.Width && from.Height == to.Height) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, framebuffers);
    boundFramebuffer = 0;
    targetsDirty = true;
    viewportDirty = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Resources

std::unique_ptr<Texture> Device::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                               Format format)
{
    std::unique_ptr<Texture> texture = Texture::Create(width, height, levels, usage, format);
    if (!texture) std::printf("Graphics: cannot create a %u x %u texture\n", width, height);
    return texture;
}

// Returns null for a format that is not a depth format, without a message; a message is printed
// only when the creation itself fails.
std::unique_ptr<Surface> Device::CreateDepthStencilSurface(UINT width, UINT height, Format format,
                                                           UINT samples)
{
    if (!gl::Describe(format).depth) return nullptr;
    std::unique_ptr<Surface> surface = Surface::CreateRenderbuffer(width, height, format, samples);
    if (!surface) std::printf("Graphics: cannot create a %u x %u depth surface\n", width, height);
    return surface;
}

std::unique_ptr<VertexBuffer> Device::CreateVertexBuffer(UINT length, VertexFormat format)
{
    return VertexBuffer::Create(length, format);
}

std::unique_ptr<IndexBuffer> Device::CreateIndexBuffer(UINT length, IndexFormat format)
{
    return IndexBuffer::Create(length, format);
}

// ---------------------------------------------------------------------------------------------
// Draws

bool Device::SetFVF(VertexFormat format)
{
    vertexFormat = format;
    return true;
}

// Only stream 0 exists. The buffer is kept as a plain pointer, and a stride of 0 means the size of
// the current vertex format, worked out at draw time.
bool Device::SetStreamSource(UINT streamNumber, VertexBuffer* buffer, UINT offsetBytes, UINT stride)
{
    if (streamNumber != 0) return false;
    stream = buffer;
    streamOffset = offsetBytes;
    streamStride = stride;
    return true;
}

bool Device::SetIndices(IndexBuffer* buffer)
{
    indices = buffer;
    return true;
}

// Selects a program for the following draws; 0 returns to the built-in one at the next draw. A
// nonzero program is bound at once when drawing is on, so the caller can set its uniforms straight
// away.
void Device::UseProgram(unsigned program)
{
    activeProgram = program;
    if (program && currentProgram != program && Drawing())
    {
        glUseProgram(program);
        currentProgram = program;
    }
}

// Brings GL in line with the stored state before a draw. Targets come before the viewport, because
// binding new targets marks the viewport for sending again.
bool Device::PrepareDraw(VertexFormat format)
{
    BindTargets();
    ApplyViewport();
    const unsigned program = activeProgram ? activeProgram : fixed->program;
    if (currentProgram != program)
    {
        glUseProgram(program);
        currentProgram = program;
    }
    // Another program handles its own uniforms and textures. The dirty flags stay raised, so
    // changes made meanwhile reach the built-in program when it next draws.
    if (activeProgram) return true;

    FixedFunction& f = *fixed;
    // Only this one vertex format carries ready-made screen positions; all others go through the
    // matrices.
    const int transformed = format == VertexFormat::TransformedDiffuseTex6 ? 1 : 0;
    if (f.transformsDirty)
    {
        const D3DMATRIX wvp = Multiply(Multiply(world, view), projection);
        // The rows are sent untransposed and GL reads them as columns. The program's matrix times
        // vector therefore equals the row vector times matrix that this order of multiplication
        // assumes.
        glUniformMatrix4fv(f.worldViewProj, 1, GL_FALSE, &wvp.m[0][0]);
        glUniformMatrix4fv(f.texMatrix, 1, GL_FALSE, &textureMatrix.m[0][0]);
        glUniform1i(f.texTransform,
                    stageStates[static_cast<size_t>(TextureStageState::TextureTransformFlags)] !=
                        TTFF_DISABLE);
        f.transformsDirty = false;
    }
    if (f.lastTransformed != transformed)
    {
        glUniform1i(f.transformed, transformed);
        f.lastTransformed = transformed;
    }
    if (f.viewportDirty)
    {
        glUniform4f(f.viewportRect, static_cast<float>(viewport.X), static_cast<float>(viewport.Y),
                    static_cast<float>(viewport.Width), static_cast<float>(viewport.Height));
        f.viewportDirty = false;
    }
    if (f.colourDirty)
    {
        float ambient[4];
        ColourOf(GetRenderState(RenderState::Ambient), ambient);
        const D3DCOLORVALUE& e = material.Emissive;
        const D3DCOLORVALUE& a = material.Ambient;
        glUniform1i(f.lighting, GetRenderState(RenderState::Lighting) != 0);
        // No lights are summed: the colour is emissive plus ambient light times ambient
        // reflectance, capped at 1. Emissive 0.2 with ambient 0.5 and reflectance 1.0 gives 0.7;
        // emissive 0.8 would give 1.3 and is cut to 1.0. Alpha comes from the diffuse colour.
        glUniform4f(f.materialColour, std::min(1.0f, e.r + ambient[0] * a.r),
                    std::min(1.0f, e.g + ambient[1] * a.g), std::min(1.0f, e.b + ambient[2] * a.b),
                    material.Diffuse.a);
        f.colourDirty = false;
    }
    if (f.stageDirty)
    {
        const auto stage = [this](TextureStageState s)
        { return static_cast<GLint>(stageStates[static_cast<size_t>(s)]); };
        glUniform3i(f.colourOp, stage(TextureStageState::ColorOp), stage(TextureStageState::ColorArg1),
                    stage(TextureStageState::ColorArg2));
        glUniform3i(f.alphaOp, stage(TextureStageState::AlphaOp), stage(TextureStageState::AlphaArg1),
                    stage(TextureStageState::AlphaArg2));
        const bool alphaTest = GetRenderState(RenderState::AlphaTestEnable) != 0;
        glUniform1i(f.alphaFunc, alphaTest ? static_cast<GLint>(GetRenderState(RenderState::AlphaFunc)) : 0);
        // Only the low byte counts, sent on the 0 to 255 scale that the fragment program rounds
        // its alpha to.
        glUniform1f(f.alphaRef, static_cast<float>(GetRenderState(RenderState::AlphaRef) & 0xFF));
        f.stageDirty = false;
    }
    const int hasTexture = stageTexture ? 1 : 0;
    if (f.lastHasTexture != hasTexture)
    {
        glUniform1i(f.hasTexture, hasTexture);
        f.lastHasTexture = hasTexture;
    }
    if (samplerDirty)
    {
        const auto state = [this](SamplerState s) { return samplerStates[static_cast<size_t>(s)]; };
        glSamplerParameteri(stageSampler, GL_TEXTURE_MIN_FILTER,
                            GlFilter(state(SamplerState::MinFilter), state(SamplerState::MipFilter)));
        // GL accepts no mipmap filters for magnification, so the mip filter is passed as none
        // whatever the state says.
        glSamplerParameteri(stageSampler, GL_TEXTURE_MAG_FILTER,
                            GlFilter(state(SamplerState::MagFilter), FILTER_NONE));
        glSamplerParameteri(stageSampler, GL_TEXTURE_WRAP_S, GlAddress(state(SamplerState::AddressU)));
        glSamplerParameteri(stageSampler, GL_TEXTURE_WRAP_T, GlAddress(state(SamplerState::AddressV)));
        samplerDirty = false;
    }
    if (stageTexture) stageTexture->Ready();
    BindTextureName(0, stageTexture ? stageTexture->GlName() : 0, stageSampler);
    return true;
}

// Draws from the vertex buffer set as the stream. Missing inputs give false even while drawing is
// suppressed, whereas an empty draw counts as success.
bool Device::DrawPrimitive(PrimitiveType type, UINT startVertex, UINT primitiveCount)
{
    if (!stream || vertexFormat == VertexFormat::None) return false;
    if (!Drawing()) return true;
    const UINT count = VertexCount(type, primitiveCount);
    if (count == 0) return true;
    const UINT stride = streamStride ? streamStride : VertexSize(vertexFormat);
    // Compares the end of the vertex range with the buffer's length. Starting at vertex 4, two
    // listed triangles with a stride of 24 and no offset need (4 + 6) * 24 = 240 bytes.
    if (streamOffset + static_cast<size_t>(startVertex + count) * stride > stream->GetLength()) return false;
    PrepareDraw(vertexFormat);
    glBindVertexArray(stream->VertexArrayFor(vertexFormat, stride, streamOffset));
    glDrawArrays(GlPrimitive(type), static_cast<GLint>(startVertex), static_cast<GLsizei>(count));
    ++drawCalls;
    CountQueued(primitiveCount);
    return true;
}

// Draws from memory the caller owns. The vertices are copied into a shared GL buffer during the
// call, so the caller may reuse the memory on return.
bool Device::DrawPrimitiveUP(PrimitiveType type, UINT primitiveCount, const void* vertices, UINT stride)
{
    if (!vertices || vertexFormat == VertexFormat::None || stride == 0) return false;
    if (!Drawing()) return true;
    const UINT count = VertexCount(type, primitiveCount);
    if (count == 0) return true;
    PrepareDraw(vertexFormat);
    const size_t layout = static_cast<size_t>(vertexFormat);
    // One vertex array is kept for each vertex format, created the first time that format is drawn
    // this way.
    if (upArrays.size() <= layout) upArrays.resize(layout + 1, 0);
    if (!upArrays[layout]) glGenVertexArrays(1, &upArrays[layout]);
    glBindVertexArray(upArrays[layout]);
    glBindBuffer(GL_ARRAY_BUFFER, upBuffer);
    // Allocates fresh storage on every call, which lets the driver avoid waiting for an earlier
    // draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * stride, vertices, GL_STREAM_DRAW);
    // The attribute pointers record the buffer bound at this moment, so upBuffer must be bound
    // first. They are set on every call because the stride may differ between calls with the same
    // format.
    SetVertexAttributes(vertexFormat, stride, 0);
    glDrawArrays(GlPrimitive(type), 0, static_cast<GLsizei>(count));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    stream = nullptr; // as on Direct3D, the stream source is unset afterwards
    ++drawCalls;
    CountQueued(primitiveCount);
    return true;
}

// The two unnamed arguments are ignored, as GL needs no hint about the range of vertices used. The
// index range is checked against the index buffer before anything is bound.
bool Device::DrawIndexedPrimitive(PrimitiveType type, int baseVertexIndex, UINT, UINT, UINT startIndex,
                                  UINT primitiveCount)
{
    if (!stream || !indices || vertexFormat == VertexFormat::None) return false;
    if (!Drawing()) return true;
    const UINT count = VertexCount(type, primitiveCount);
    if (count == 0) return true;
    const UINT indexSize = indices->IndexSize();
    if (static_cast<size_t>(startIndex + count) * indexSize > indices->GetLength()) return false;
    const UINT stride = streamStride ? streamStride : VertexSize(vertexFormat);
    PrepareDraw(vertexFormat);
    glBindVertexArray(stream->VertexArrayFor(vertexFormat, stride, streamOffset));
    // The index buffer binding belongs to the vertex array, so it must come after
    // glBindVertexArray; the other way round it would change the previous array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->GlName());
    // GL takes the start as a byte offset, so index 300 with 2-byte indices becomes 600. The base
    // vertex is added to each index after it is read.
    glDrawElementsBaseVertex(
        GlPrimitive(type), static_cast<GLsizei>(count), indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * indexSize), baseVertexIndex);
    ++drawCalls;
    CountQueued(primitiveCount);
    return true;
}

// Keeps the processor from running far ahead of the graphics card. Each time the primitive count
// reaches the limit it waits for the fence of the previous batch and then places a new one, so
// about two batches can be outstanding. With a limit of 1000, two draws of 600 reach it and the
// count restarts at 0. A limit of 0 turns this off.
void Device::CountQueued(UINT primitives)
{
    if (queueLimit == 0) return;
    queued += primitives;
    if (queued < queueLimit) return;
    queued = 0;
    if (queueFence)
    {
        constexpr GLuint64 OneSecond = 1000000000ull;
        // The flush bit makes sure the fence has been sent to the card, otherwise the wait could
        // run its full length. After one second drawing goes on regardless, so a stalled card
        // delays the program but does not hang it here.
        glClientWaitSync(static_cast<GLsync>(queueFence), GL_SYNC_FLUSH_COMMANDS_BIT, OneSecond);
        glDeleteSync(static_cast<GLsync>(queueFence));
    }
    queueFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}
} // namespace gfx
