// An effect file of "Art Assets\Shaders\" with its technique and parameter handles. Each kind
// sets its parameters for one object, one light or one particle before a pass is drawn, and
// ends by committing them.
#pragma once

#include "platform/gfx/Effect.h"

#include <memory>
#include <string>

class GameObject;
class RenderCamera;
class RenderLight;
class Quad2D;
namespace gfx
{
struct Material;
class Texture;
} // namespace gfx

class Shader
{
  public:
    virtual ~Shader() = default;
    virtual void ReleaseEffect() = 0;
    // Finds the technique and the parameter handles and sets the constant parameters.
    virtual void InitParameters() = 0;
    virtual void SetObjectParameters(GameObject* owner, RenderCamera* camera, int lightIndex,
                                     const gfx::Material* material);
    virtual void SetShadowParameters(GameObject* owner, RenderCamera* camera, RenderLight* light);
    virtual void SetParticleParameters(const D3DXMATRIX& world, RenderCamera* camera, const float colour[4],
                                       Quad2D* quad);
    virtual void SetCombineParameters(gfx::Texture* colour, gfx::Texture* viewPosition, gfx::Texture* normal,
                                      gfx::Texture* cellShade, RenderCamera* camera, RenderLight* light);

    // Loads "Art Assets\Shaders\" + file as an effect. Compiler messages go to a message box
    // (no caption) and give false; otherwise the first valid technique is chosen and the shader
    // registered in the shader manager under its file name.
    bool CreateShader(const std::string& file);

    std::string fileName;
    std::unique_ptr<gfx::Effect> effect;
    std::string errors;                    // the compiler's messages of the last CreateShader
    gfx::EffectHandle technique = nullptr; // the first valid technique

  protected:
    gfx::EffectHandle Parameter(const char* name) const
    {
        return effect ? effect->GetParameterByName(nullptr, name) : nullptr;
    }
};
