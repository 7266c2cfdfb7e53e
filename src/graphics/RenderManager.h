// The draw lists of renderables by draw layer, in insertion order. The lists hold pointers only;
// each renderable adds itself when it reads its properties and removes itself when freed.
#pragma once

#include "core/Singleton.h"

#include <string>
#include <vector>

class Renderable;

class RenderManager : public Singleton<RenderManager>
{
  public:
    // At the end of the list of the renderable's layer; other layers are in no list.
    void AddRenderable(Renderable* renderable);
    // Every occurrence in the list of its layer.
    void RemoveRenderable(Renderable* renderable);
    // Empties the World and Particle lists; the UIWorld list stays as it is.
    void ClearLists();
    // The list of a layer name, or nullptr for a name that has none.
    std::vector<Renderable*>* ListFor(const std::string& layer);

    std::vector<Renderable*> worldList;    // "World": lit and shadow passes
    std::vector<Renderable*> particleList; // "Particle": kept, never drawn
    std::vector<Renderable*> uiWorldList;  // "UIWorld": the unlit pass after the scene
};
