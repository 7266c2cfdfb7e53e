// The lights of the current level in reading order, the level's ambient colour and the
// shadows switch. Lights add themselves when read and remove themselves when freed.
#pragma once

#include "core/Singleton.h"

#include <vector>

class RenderLight;

class LightManager : public Singleton<LightManager>
{
  public:
    void AddLight(RenderLight* light);
    void RemoveLight(RenderLight* light);
    // Forgets every light (the level has ended).
    void Clear();
    // ambient = (v, v, v, v) with v the current level's ambient value (0 without a level).
    void SetAmbientFromLevel();

    std::vector<RenderLight*> lights; // not owned
    int lightCount = 0;               // +1 per light read, -1 per light freed
    float ambient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int shadowsOn = 1;
};
