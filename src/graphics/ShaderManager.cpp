/*
 * Keeps one unowned pointer per file name, so registering a second shader under a name replaces
 * the first.
 */
#include "graphics/ShaderManager.h"

#include "graphics/Shader.h"

void ShaderManager::Register(const std::string& fileName, Shader* shader)
{
    shaders[fileName] = shader;
}

void ShaderManager::InitAll()
{
    for (auto& [name, shader] : shaders)
        if (shader->effect) shader->InitParameters();
}

void ShaderManager::ReleaseAll()
{
    for (auto& [name, shader] : shaders)
        shader->ReleaseEffect();
    shaders.clear();
}
