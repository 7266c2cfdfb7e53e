#include "graphics/LightManager.h"

#include <algorithm>

void LightManager::AddLight(RenderLight* light)
{
    lights.push_back(light);
    ++lightCount;
}

void LightManager::RemoveLight(RenderLight* light)
{
    const auto found = std::find(lights.begin(), lights.end(), light);
    if (found == lights.end()) return;
    lights.erase(found);
    --lightCount;
}

void LightManager::SetAmbientFromLevel()
{
    const float v = currentLevelAmbient ? currentLevelAmbient() : 0.0f;
    for (float& channel : ambient)
        channel = v;
}
