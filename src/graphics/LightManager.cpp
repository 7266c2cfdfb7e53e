/*
 * Keeps the list of lights and its count in step, and spreads the level's single ambient value
 * over the four colour channels.
 */
#include "graphics/LightManager.h"

#include "objects/LevelManager.h"

#include <algorithm>

void LightManager::AddLight(RenderLight* light)
{
    lights.push_back(light);
    ++lightCount;
}

void LightManager::RemoveLight(RenderLight* light)
{
    const auto found = std::find(lights.begin(), lights.end(), light);
    // A light no longer listed, as after Clear, must not lower the count a second time.
    if (found == lights.end()) return;
    lights.erase(found);
    --lightCount;
}

void LightManager::Clear()
{
    lights.clear();
    lightCount = 0;
}

void LightManager::SetAmbientFromLevel()
{
    // The effects fetch their per-light parameters from the lights themselves at every pass.
    const float v = LevelManager::Exists() ? LevelManager::Instance()->GetCurrentAmbient() : 0.0f;
    for (float& channel : ambient)
        channel = v;
}
