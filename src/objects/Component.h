// The interface every component implements: properties, the load/initialise/update/free passes,
// its debug information block and copying. A component lives in one GameObject, which owns it.
#pragma once

#include "objects/ICloneable.h"
#include "objects/ISerializable.h"

#include <string>
#include <typeinfo>

class GameObject;
class JsonWriter;

// Where GameObject::AddComponent stores a component.
enum class ComponentKind
{
    Transform,
    Renderable,
    RigidBody,
    Camera,
    Light,
    Collider,
    Behaviour,
};

class Component : public ISerializable, public ICloneable<Component, GameObject>
{
  public:
    Component() = default;
    ~Component() override = default;

    void Deserialize(const tinyxml2::XMLElement* first) override { (void)first; }
    virtual void Update() {}
    // After Load has run on every object of the level: other objects may be looked up here.
    virtual void Initialize() {}
    // Just before the component is deleted.
    virtual void Free() {}
    // First pass after a level is built: cache sibling components, create resources.
    virtual void Load() {}
    // Queues the component's labelled lines with the information printer.
    virtual void PrintDebugInfo() {}

    // The slot or map of its owner this component belongs in. The engine's own component classes
    // (renderable, rigid body, camera, lights, colliders) override it; everything else is a
    // behaviour.
    virtual ComponentKind Kind() const { return ComponentKind::Behaviour; }

    // State dump: members for the object's "fields" object, normally one member named after the
    // type, e.g. json.BeginObject("Health"); json.Field("hitPoints", 2); json.EndObject();
    virtual void DumpFields(JsonWriter& json) const { (void)json; }
    // State dump: the value the object entry shows for this component's slot ("rigidBody",
    // "renderAlpha"); null unless the slot's class says more.
    virtual void DumpSlot(JsonWriter& json) const;

    // The concrete class's name, which is also its registered type name and its key in the
    // owner's maps.
    const std::string& TypeName() const;

    std::string ownerName;       // copy of the owner's name, taken by AddComponent
    std::string label;           // display label of the information block
    GameObject* owner = nullptr; // not owned
    bool active = true;          // takes part in the update pass only while set

  protected:
    // Clone copies a component member-wise; the copy then belongs to no object until attached.
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
};

// The name of a class as written in the source ("Transform", "Health"); stable between runs.
const std::string& ComponentTypeName(const std::type_info& type);
template <typename T> const std::string& ComponentTypeName()
{
    return ComponentTypeName(typeid(T));
}
