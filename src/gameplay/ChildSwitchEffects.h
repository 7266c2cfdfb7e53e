// The switch's look: when the switch two objects up turns on, its model plays "switch_Activate"
// once, and when that ends this object's activated model takes its place.
#pragma once

#include "objects/MonoBehaviour.h"

class Renderable;
class SkinnedMesh;
class Switch;
class Transform;
template <typename T> class PropertyTable;

class ChildSwitchEffects : public MonoBehaviour
{
  public:
    static const PropertyTable<ChildSwitchEffects>& Properties();
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void Update() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    Transform* transform = nullptr;
    GameObject* parent = nullptr;           // the switch model
    Switch* sourceSwitch = nullptr;         // of the grandparent object
    Renderable* renderable = nullptr;       // the activated model
    Renderable* parentRenderable = nullptr; // the switch model's
    SkinnedMesh* switchMesh = nullptr;      // the switch model's skinned mesh
    bool started = false;
    bool done = false;
};
