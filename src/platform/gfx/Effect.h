// Effects: our own text format holding GLSL programs in techniques and passes with render
// states, read from ".fx" files. Parameters are the programs' uniforms, found by their exact
// names; values set between passes reach the programs at BeginPass and CommitChanges.
//
// File format (comments with // or /* */ between blocks):
//
//   shared { GLSL }                 declarations and functions every program of the file sees
//   vertex Name { GLSL }            a vertex stage with its main()
//   fragment Name { GLSL }          a fragment stage with its main()
//   sampler gTexName { MinFilter = Linear; MagFilter = Linear; MipFilter = Linear;
//                      AddressU = Wrap; AddressV = Clamp; BorderColor = 1 1 1 1; }
//   technique Name_Tech {
//       pass P0 { VertexShader = Name; PixelShader = Name; AlphaBlendEnable = true;
//                 SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; ZWriteEnable = false; ... }
//   }
//
// Pass states: AlphaBlendEnable, ZEnable, ZWriteEnable, AlphaTestEnable, StencilEnable (true,
// false), SrcBlend, DestBlend (Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha,
// DestAlpha, InvDestAlpha, DestColor, InvDestColor), BlendOp (Add, Subtract, RevSubtract, Min,
// Max), CullMode (None, CW, CCW), ZFunc, AlphaFunc (Never, Less, Equal, LessEqual, Greater,
// NotEqual, GreaterEqual, Always), FillMode (Point, Wireframe, Solid), ColorWriteEnable, AlphaRef.
// Begin saves the device's render states and End puts them back. A texture parameter without a
// texture samples opaque white.
//
// Every stage is compiled as "#version 330 core" with these names defined in front of it:
// ATTR_POSITION 0, ATTR_NORMAL 1, ATTR_TEXCOORD0 2, ATTR_DIFFUSE 3, ATTR_TEXCOORD1..5 4..8 (the
// device's attribute locations), and, in vertex stages, `vec4 ScreenToClip(vec4 p)`, which turns
// a pre-transformed screen vertex (pixels, rhw) into clip space for the current viewport.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class Device;
class Texture;

struct EffectParameter;
struct EffectTechnique;
// Handles stay valid for the effect's lifetime; nullptr is "not found".
using EffectHandle = const void*;

class Effect
{
  public:
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Reads, compiles and links every program of the file. On failure returns nullptr and
    // gives the messages, one per line as "path(line): error: ...".
    static std::unique_ptr<Effect> FromFile(Device* device, const std::string& path, std::string* errors);
    static std::unique_ptr<Effect> FromText(Device* device, const std::string& text, const std::string& path,
                                            std::string* errors);

    EffectHandle GetTechniqueByName(const char* name) const;
    // The first technique after `after` (nullptr: from the start) whose passes all linked.
    bool FindNextValidTechnique(EffectHandle after, EffectHandle* technique) const;
    bool SetTechnique(EffectHandle technique);
    EffectHandle GetCurrentTechnique() const;
    const char* GetTechniqueName(EffectHandle technique) const;

    // flags are accepted for the familiar call shape; states are always saved and restored.
    bool Begin(UINT* passes, DWORD flags);
    bool BeginPass(UINT pass);
    // Sends parameters changed since BeginPass (or the last commit) to the pass's program.
    bool CommitChanges();
    bool EndPass();
    bool End();

    // parent is accepted for the familiar call shape and must be nullptr.
    EffectHandle GetParameterByName(EffectHandle parent, const char* name) const;
    bool SetMatrix(EffectHandle parameter, const D3DXMATRIX* matrix);
    // Copies bytes into a float or int parameter (a float3 takes 12 bytes).
    bool SetValue(EffectHandle parameter, const void* data, UINT bytes);
    bool SetFloat(EffectHandle parameter, float value);
    bool SetInt(EffectHandle parameter, int value);
    bool SetVector(EffectHandle parameter, const D3DXVECTOR4* vector);
    bool SetTexture(EffectHandle parameter, Texture* texture);
    bool GetFloat(EffectHandle parameter, float* value) const;
    bool GetInt(EffectHandle parameter, int* value) const;

    const std::string& Path() const { return path; }
    UINT ParameterCount() const;
    // The programs built so far, one per pass and one per combination of specialised flags drawn with.
    UINT ProgramCount() const;

    struct Impl;

  private:
    Effect() = default;
    std::string path;
    std::unique_ptr<Impl> impl;
};

// Reads an effect's text without building it (no device needed): false with the messages in
// errors when it does not read. The fuzz target of effect files runs this.
bool ParseEffectText(const std::string& text, const std::string& path, std::string* errors);

// The D3DX call shape over Effect::FromFile: false with the messages in errors on failure.
bool CreateEffectFromFile(Device* device, const std::string& path, std::unique_ptr<Effect>* effect,
                          std::string* errors);
} // namespace gfx
