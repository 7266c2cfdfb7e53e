// A named bag of components: four dedicated slots for the components the engine itself needs and
// three maps, keyed by concrete class, for lights, colliders and behaviours. The object owns them.
#pragma once

#include "objects/ComponentSlots.h"
#include "objects/MonoBehaviour.h"
#include "objects/Transform.h"

#include <string>
#include <type_traits>

class Renderable;
class RigidBody;
class CameraBase;
class Light;
class Collision;
class ControlManager;

class GameObject
{
  public:
    // Unnamed and disabled (a copy in the making).
    GameObject();
    // Named and enabled.
    explicit GameObject(const std::string& name);
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Takes ownership and places the component by its kind: a dedicated slot is overwritten (the
    // previous occupant is freed and deleted); a map refuses a second component of a concrete
    // class it already holds, and the refused component is deleted. Returns whether it was kept;
    // after false the pointer must not be used.
    bool AddComponent(Component* component);

    void LoadComponents();
    // Then finds the object's ControlManager behaviour.
    void InitializeComponents();
    // Transform, renderable and rigid body only while enabled; camera, lights, behaviours and
    // colliders always; each component only while active.
    void UpdateComponents();
    // PausedUpdate on every behaviour, active or not.
    void PausedUpdateComponents();
    void SetActive(bool flag);
    // Frees every component, then deletes them all; the slots and maps are left empty.
    void FreeComponents();
    // Rises whenever a shape joins or leaves any object's colliders, so that a list of shapes
    // taken from them can tell whether it still holds.
    static inline unsigned colliderChanges = 0;
    void PrintDebugInfo();

    // A copy with the same name and transform data and a clone of every other component, its
    // components initialised but not loaded; enabled false, no parent, no children. With no mode
    // the copy is listed in the object manager, with any mode it is free-standing and the caller
    // owns it.
    virtual GameObject* Clone(const std::string& mode = {});

    // The behaviour of concrete class T; or, for an interface T that behaviours implement, the
    // first behaviour in map order that does; nullptr if none. Slots are read directly.
    template <typename T> T* GetComponent() const
    {
        if constexpr (std::is_base_of_v<Component, T>)
            return behaviours.template Find<T>();
        else
        {
            for (MonoBehaviour* behaviour : behaviours)
                if (T* found = dynamic_cast<T*>(behaviour)) return found;
            return nullptr;
        }
    }

    std::string name;
    OwnedComponent<Transform> transform;
    OwnedComponent<Renderable> renderable;
    OwnedComponent<RigidBody> rigidBody;
    OwnedComponent<CameraBase> camera;
    ComponentMap<Light> lights;
    ComponentMap<Collision> colliders;
    ComponentMap<MonoBehaviour> behaviours;
    ComponentRef<ControlManager> controlManager; // not owned; found at InitializeComponents
    bool enabled = false;                        // while false transform, renderable, rigid body stand still

  private:
    void CreateTransform();
    // Every held component in pass order: slots, then lights, colliders, behaviours.
    template <typename Visit> void ForEachComponent(Visit visit) const;
    bool PlaceInSlot(std::unique_ptr<Component>& slot, Component* component);
    bool PlaceInMap(ComponentStorage& map, Component* component);
};

template <typename T> T* MonoBehaviour::Sibling() const
{
    return owner ? owner->GetComponent<T>() : nullptr;
}
