/*
 * Loads an effect file and registers the shader under its file name once that succeeds. The
 * parameter setters defined here have empty bodies and change nothing.
 */
#include "graphics/Shader.h"

#include "graphics/ShaderManager.h"
#include "platform/gfx/Device.h"
#include "platform/os/Win32.h"

void Shader::SetObjectParameters(GameObject*, RenderCamera*, int, const gfx::Material*) {}
void Shader::SetShadowParameters(GameObject*, RenderCamera*, RenderLight*) {}
void Shader::SetParticleParameters(const D3DXMATRIX&, RenderCamera*, const float*, Quad2D*) {}
void Shader::SetCombineParameters(gfx::Texture*, gfx::Texture*, gfx::Texture*, gfx::Texture*, RenderCamera*,
                                  RenderLight*)
{
}

bool Shader::CreateShader(const std::string& file)
{
    // Cleared so the message box shows only this attempt's errors.
    errors.clear();
    effect = gfx::Effect::FromFile(gfx::GetDevice(), "Art Assets\\Shaders\\" + file, &errors);
    if (!effect)
    {
        MessageBoxA(nullptr, errors.c_str(), nullptr, MB_OK);
        return false;
    }
    // A null starting point makes the search begin at the effect's first technique.
    effect->FindNextValidTechnique(nullptr, &technique);
    fileName = file;
    ShaderManager::Instance()->Register(fileName, this);
    return true;
}
