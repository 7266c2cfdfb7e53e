// The draw lists of renderables by draw layer, in insertion order. The lists hold pointers only;
// each renderable adds itself when it reads its properties and removes itself when freed.
#pragma once

#include "core/Singleton.h"
#include "platform/os/Win32.h"

#include <string>
#include <vector>

class Renderable;
class RenderCamera;
class RenderLight;
class Shader;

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

    // The World list, sorted by render alpha, largest first (equal alphas keep their order), lit
    // by the light at lightIndex: each active renderable in sight of the camera and the light
    // gets its world transform and the effect's object parameters and is drawn; the others are
    // marked culled. The fully opaque ones are drawn first, nearest first (DrawOrder).
    void DrawLit(Shader* effect, RenderCamera* camera, int lightIndex);
    // Every World renderable that casts a shadow where the camera sees it (IsVisible for a
    // shadow) gets the shadow effect's parameters and is drawn.
    void DrawShadowCasters(Shader* effect, RenderCamera* camera, RenderLight* light);
    // The UIWorld list with the camera's view, unlit and not culled; nothing without a camera.
    void DrawUIWorld(RenderCamera* camera);
    // The mesh's bounding sphere, placed by the owner's world matrix and scaled by its largest
    // scale, meets the frustum and, for a light with a cull range, the light's culling sphere,
    // which must itself meet the frustum. No light, or a cull range of 0, reaches everything.
    // For a shadow of a directional light: the sphere lies in the light's frustum and its path
    // along the light's direction passes through the camera's frustum (it may itself be outside).
    bool IsVisible(RenderCamera* camera, RenderLight* light, Renderable* renderable, bool shadow) const;

    // The order a lit pass draws the sorted World list in: its opaque renderables (render alpha
    // 1, a mesh whose picture has no transparent pixel) nearest to the camera first, then the
    // others in the list's order. Nothing an opaque one covers shows through it, so the picture
    // is the list's, while the depth test spares the shading of what the near ones hide.
    const std::vector<Renderable*>& DrawOrder(RenderCamera* camera);

    // The faces of a renderable that the lit pass (for an opaque one) and the shadow pass leave
    // undrawn: the back faces of a solid mesh (Mesh::Solid), which its front faces hide, so the
    // picture and the shadow map are the same; they wind the other way under a mirroring world
    // matrix. Nothing (CULL_NONE) of anything else, which may show its back, or while
    // cullSolidBackFaces is off.
    DWORD Culling(const Renderable* renderable) const;
    bool cullSolidBackFaces = true;

    std::vector<Renderable*> worldList;    // "World": lit and shadow passes
    std::vector<Renderable*> particleList; // "Particle": kept, never drawn
    std::vector<Renderable*> uiWorldList;  // "UIWorld": the unlit pass after the scene

  private:
    std::vector<Renderable*> drawOrder;
    std::vector<std::pair<float, Renderable*>> opaqueByDepth;
};
