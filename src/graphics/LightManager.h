// The lights of the current level in reading order, the level's ambient colour and the
// shadows switch. Lights add themselves when read and remove themselves when freed.
#pragma once

#include "core/Singleton.h"

#include <functional>
#include <vector>

class RenderLight;

class LightManager : public Singleton<LightManager>
{
  public:
    void AddLight(RenderLight* light);
    void RemoveLight(RenderLight* light);
    // ambient = (v, v, v, v) with v the current level's ambient value (0 without a level).
    void SetAmbientFromLevel();

    // The current level's ambient value, set by the level list; empty gives 0.
    std::function<float()> currentLevelAmbient;

    std::vector<RenderLight*> lights; // not owned
    int lightCount = 0;               // +1 per light read, -1 per light freed
    float ambient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int shadowsOn = 1;
};
