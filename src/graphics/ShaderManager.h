// Every loaded effect by file name, so that all of them can find their handles again once a
// level's lights exist, and release together before a display-mode change and at the end.
#pragma once

#include "core/Singleton.h"

#include <map>
#include <string>

class Shader;

class ShaderManager : public Singleton<ShaderManager>
{
  public:
    void Register(const std::string& fileName, Shader* shader);
    // InitParameters on every registered shader that has an effect.
    void InitAll();
    // ReleaseEffect on every shader and an empty map; the graphics manager owns the objects.
    void ReleaseAll();

    std::map<std::string, Shader*> shaders; // not owned
};
