// The component that gives a game object something to draw: its mesh, made from the mesh name
// in the level file, the per-object flags the lit effect reads, and its place in the draw list
// of its layer.
#pragma once

#include "objects/Component.h"
#include "objects/MeshBounds.h"

#include <memory>
#include <string>

class Mesh;
class SkinnedMesh;
namespace gfx
{
class Device;
}

template <typename T> class PropertyTable;

class Renderable : public Component, public IMeshBounds
{
  public:
    Renderable();
    ~Renderable() override;

    static const PropertyTable<Renderable>& Properties();

    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Update() override;
    void Initialize() override;
    void Free() override;
    void Load() override {}
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    ComponentKind Kind() const override { return ComponentKind::Renderable; }
    // The mesh's bounds, for the colliders sized to it.
    bool GetMeshBounds(MeshBounds& out) const override;
    void DumpFields(JsonWriter& json) const override;
    void DumpSlot(JsonWriter& json) const override;

    // Draws the mesh while the component is active, the mesh visible and the alpha above 0.
    // The caller has set the world transform and the effect.
    virtual void Draw();
    // The same for a shadow map: from coarser faces `cell` wide in the mesh's units (Mesh::DrawCaster),
    // or as Draw for a cell of 0.
    void DrawCaster(float cell);

    // The mesh when it is skinned; otherwise the message "This renderable component has no
    // skinned Mesh" and none.
    SkinnedMesh* GetSkinnedMesh();
    // Lowers renderAlpha towards target by frame time x rate, never below -0.1.
    void FadeAlpha(float rate, float target);
    // Builds the mesh the name asks for, loads it and, when the owner has a transform, computes
    // its bounds and gives the transform its pivot.
    void CreateMesh(const std::string& texture, const std::string& mesh, GameObject* boundsOwner);
    // A skinned mesh loops initialAnimation from initialAnimationTime at initialAnimationSpeed;
    // nothing without a name. Behaviours that play animations take over as usual.
    void StartInitialAnimation();

    int castShadow = 1;
    int receiveShadow = 1;
    int cellShade = 0;
    std::unique_ptr<Mesh> mesh;
    std::string meshName;
    std::string textureName;
    std::string drawLayer; // "World", "Particle" or "UIWorld"; anything else is never drawn
    bool culled = false;   // set by the lit pass
    int emissive = 0;
    gfx::Device* device;
    float renderAlpha = 1.0f;
    // "InitialAnimation" ("name", "time", "speed"): the set a skinned mesh starts in, so a level
    // can pose an object that no behaviour animates; speed 0 holds the pose.
    std::string initialAnimation;
    float initialAnimationTime = 0.0f;
    float initialAnimationSpeed = 1.0f;
};

// The mesh a renderable's mesh name asks for, unloaded, and the path to load it from; nullptr
// for a name that asks for none.
std::unique_ptr<Mesh> MeshForName(const std::string& meshName, std::string* loadPath);
