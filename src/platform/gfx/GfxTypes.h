// The small vocabulary of the graphics device: formats, vertex layouts, states, viewports and
// materials. Values are our own; the names follow the Direct3D 9 ideas the game is written in.
#pragma once

#include "platform/math/D3DXMath.h"

namespace gfx
{
// Pixel formats of textures, render targets and depth surfaces.
enum class Format
{
    Unknown,
    A8R8G8B8,      // colour with alpha, 8 bits per channel
    X8R8G8B8,      // colour, alpha reads 1
    A16B16G16R16F, // four half floats
    R32F,          // one 32-bit float (shadow maps)
    D16,           // depth
    D24S8,         // depth and stencil
};

// Vertex layouts, by what a vertex holds (in this order in memory). Attribute locations seen by
// GLSL programs: 0 position, 1 normal, 2 first texture coordinate set, 3 diffuse colour,
// 4..8 texture coordinate sets 1..5. An attribute the layout lacks reads (0,0,0,1), except
// the diffuse colour, which reads opaque white.
enum class VertexFormat
{
    None,
    Position,                  // float3                                   12 bytes
    PositionDiffuse,           // float3, D3DCOLOR                         16 bytes (debug lines)
    PositionDiffuseTex1,       // float3, D3DCOLOR, float2                 24 bytes (quads)
    PositionNormal,            // float3, float3                           24 bytes
    PositionNormalTex1,        // float3, float3, float2                   32 bytes (meshes)
    PositionNormalDiffuseTex1, // float3, float3, D3DCOLOR, float2       36 bytes
    TransformedDiffuseTex6,    // float4 (x, y in pixels, z, rhw), D3DCOLOR, six float2   68 bytes
};

// Bytes per vertex of a layout.
unsigned VertexSize(VertexFormat format);

enum class PrimitiveType
{
    PointList,
    LineList,
    LineStrip,
    TriangleList,
    TriangleStrip,
    TriangleFan,
};

enum class IndexFormat
{
    Index16,
    Index32,
};

enum class RenderState
{
    Lighting,              // bool: fixed-function colour from the material instead of the vertex
    CullMode,              // Cull
    ZEnable,               // bool: depth test
    ZWriteEnable,          // bool
    ZFunc,                 // Compare
    SrcBlend,              // Blend
    DestBlend,             // Blend
    BlendOp,               // BlendOp
    AlphaBlendEnable,      // bool
    AlphaTestEnable,       // bool
    AlphaRef,              // 0..255
    AlphaFunc,             // Compare
    StencilEnable,         // bool
    AntialiasedLineEnable, // bool
    MultisampleAntialias,  // bool
    FillMode,              // Fill
    Ambient,               // D3DCOLOR: global ambient of the fixed-function lighting
    ColorWriteEnable,      // bit mask: 1 red, 2 green, 4 blue, 8 alpha
    Count
};

enum Cull : DWORD
{
    CULL_NONE = 1,
    CULL_CW = 2,  // removes faces that are clockwise on screen
    CULL_CCW = 3, // removes faces that are counter-clockwise on screen (front is clockwise)
};

enum Blend : DWORD
{
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
};

enum BlendOp : DWORD
{
    BLENDOP_ADD = 1,
    BLENDOP_SUBTRACT = 2,
    BLENDOP_REVSUBTRACT = 3,
    BLENDOP_MIN = 4,
    BLENDOP_MAX = 5,
};

enum Compare : DWORD
{
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8,
};

enum Fill : DWORD
{
    FILL_POINT = 1,
    FILL_WIREFRAME = 2,
    FILL_SOLID = 3,
};

// Texture-stage states of stage 0, used by the fixed-function draws.
enum class TextureStageState
{
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    TextureTransformFlags, // TTFF_DISABLE or TTFF_COUNT2
    Count
};

enum TextureOp : DWORD
{
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_ADD = 7,
};

enum TextureArg : DWORD
{
    TA_DIFFUSE = 0,
    TA_CURRENT = 1,
    TA_TEXTURE = 2,
};

enum TextureTransformFlags : DWORD
{
    TTFF_DISABLE = 0,
    TTFF_COUNT2 = 2,
};

enum class SamplerState
{
    AddressU,  // Address
    AddressV,  // Address
    MagFilter, // Filter
    MinFilter, // Filter
    MipFilter, // Filter (FILTER_NONE: no mip levels used)
    Count
};

enum Address : DWORD
{
    ADDRESS_WRAP = 1,
    ADDRESS_MIRROR = 2,
    ADDRESS_CLAMP = 3,
    ADDRESS_BORDER = 4,
};

enum Filter : DWORD
{
    FILTER_NONE = 0,
    FILTER_POINT = 1,
    FILTER_LINEAR = 2,
    FILTER_ANISOTROPIC = 3,
};

enum class TransformState
{
    World,
    View,
    Projection,
    Texture0, // stage-0 texture transform, applied to (u, v, 1, 1): translation may sit in row 3 or 4
};

// Clear flags.
constexpr DWORD CLEAR_TARGET = 1;
constexpr DWORD CLEAR_ZBUFFER = 2;
constexpr DWORD CLEAR_STENCIL = 4;

// Texture usage.
constexpr DWORD USAGE_RENDERTARGET = 1;
constexpr DWORD USAGE_DEPTHSTENCIL = 2; // a depth texture: drawn into as the depth surface, read as a picture

// Pixels from the top-left corner of the bound render target.
struct Viewport
{
    DWORD X = 0, Y = 0, Width = 0, Height = 0;
    float MinZ = 0.0f, MaxZ = 1.0f;
};

struct Rect
{
    LONG left = 0, top = 0, right = 0, bottom = 0;
};

// Fixed-function material. With lighting on, a fixed-function draw's colour is
// Emissive + Ambient render state x Ambient (the game sets no fixed-function lights).
struct Material
{
    D3DCOLORVALUE Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    D3DCOLORVALUE Ambient{0.0f, 0.0f, 0.0f, 0.0f};
    D3DCOLORVALUE Specular{0.0f, 0.0f, 0.0f, 0.0f};
    D3DCOLORVALUE Emissive{0.0f, 0.0f, 0.0f, 0.0f};
    float Power = 0.0f;
};

struct SurfaceDesc
{
    Format format = Format::Unknown;
    DWORD usage = 0;
    UINT Width = 0, Height = 0;
};

// What the device is created with (and reset with when the display mode changes).
struct PresentParameters
{
    UINT BackBufferWidth = 0, BackBufferHeight = 0;
    Format BackBufferFormat = Format::X8R8G8B8;
    UINT BackBufferCount = 1;
    bool Windowed = true;
    bool EnableAutoDepthStencil = true;
    Format AutoDepthStencilFormat = Format::D16;
    UINT MultiSampleType = 0; // samples; 0 or 1 is none
    DWORD MultiSampleQuality = 0;
    UINT PresentationInterval = 1; // 1 waits for the vertical retrace (ignored headless)
};

struct DisplayMode
{
    UINT Width = 0, Height = 0, RefreshRate = 0;
    Format format = Format::X8R8G8B8;
};

// Results of TestCooperativeLevel. OpenGL never loses its device, so only OK is returned.
enum class DeviceState
{
    Ok,
    Lost,
    NotReset,
    DriverInternalError,
};
} // namespace gfx
