#include "graphics/RenderManager.h"

#include "graphics/Renderable.h"

#include <algorithm>

std::vector<Renderable*>* RenderManager::ListFor(const std::string& layer)
{
    if (layer == "World") return &worldList;
    if (layer == "Particle") return &particleList;
    if (layer == "UIWorld") return &uiWorldList;
    return nullptr;
}

void RenderManager::AddRenderable(Renderable* renderable)
{
    if (std::vector<Renderable*>* list = ListFor(renderable->drawLayer)) list->push_back(renderable);
}

void RenderManager::RemoveRenderable(Renderable* renderable)
{
    if (std::vector<Renderable*>* list = ListFor(renderable->drawLayer))
        list->erase(std::remove(list->begin(), list->end(), renderable), list->end());
}

void RenderManager::ClearLists()
{
    worldList.clear();
    particleList.clear();
}
