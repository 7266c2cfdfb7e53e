/*
 * Sorts components into slots and maps by their kind, then runs each pass over those containers in
 * a fixed order. AddComponent takes over a raw pointer at once, so a component it turns down is
 * deleted there. Loading, initialising, updating and freeing are separate calls made from outside,
 * and Clone builds a second object through the same AddComponent path. All objects share
 * colliderChanges, which is raised wherever a collider may come or go.
 */
#include "objects/GameObject.h"

#include "objects/GameObjectManager.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"

#include <cstdio>

GameObject::GameObject()
{
    CreateTransform();
}

GameObject::GameObject(const std::string& name) : name(name), enabled(true)
{
    // The name is already set when the body runs, so AddComponent can copy it into the transform's
    // ownerName.
    CreateTransform();
}

GameObject::~GameObject()
{
    // The body runs before the members are destroyed, so the colliders can still be seen here.
    // After FreeComponents the map is empty and the count does not rise twice.
    if (!colliders.empty()) ++colliderChanges;
}

void GameObject::CreateTransform()
{
    Transform* created = ComponentFactory::Instance()->CreateByType<Transform>();
    // Every object needs a transform, so one is made even before the types are registered.
    AddComponent(created ? created : new Transform());
    transform->position = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    transform->scale = D3DXVECTOR3(1.0f, 1.0f, 1.0f);
}

bool GameObject::AddComponent(Component* component)
{
    if (!component) return false;
    component->ownerName = name;
    component->owner = this;
    switch (component->Kind())
    {
    case ComponentKind::Transform:
        return PlaceInSlot(transform.component, component);
    case ComponentKind::Renderable:
        return PlaceInSlot(renderable.component, component);
    case ComponentKind::RigidBody:
        return PlaceInSlot(rigidBody.component, component);
    case ComponentKind::Camera:
        return PlaceInSlot(camera.component, component);
    case ComponentKind::Light:
        return PlaceInMap(lights.entries, component);
    case ComponentKind::Collider:
        // Raised before the outcome is known, so a refused duplicate raises it too: a new value
        // means that lists may be out of date, not that they are.
        ++colliderChanges;
        return PlaceInMap(colliders.entries, component);
    case ComponentKind::Behaviour:
        // The behaviours map reads its entries with an unchecked static_cast to MonoBehaviour, so
        // anything else must be kept out here.
        if (!dynamic_cast<MonoBehaviour*>(component))
        {
            std::printf("GameObject %s: %s is not a behaviour, dropped\n", name.c_str(),
                        component->TypeName().c_str());
            delete component;
            return false;
        }
        return PlaceInMap(behaviours.entries, component);
    }
    // Reached only when Kind returns a value outside the cases above; ownership was already taken,
    // so the component is deleted.
    delete component;
    return false;
}

bool GameObject::PlaceInSlot(std::unique_ptr<Component>& slot, Component* component)
{
    // Adding the current occupant again must stop here: going on would free it, and reset would
    // delete the very object the slot then points to.
    if (slot.get() == component) return true;
    if (slot) slot->Free();
    slot.reset(component);
    return true;
}

bool GameObject::PlaceInMap(ComponentStorage& map, Component* component)
{
    // The reference points into the type name table, not into the component.
    const std::string& type = component->TypeName();
    const auto held = map.find(type);
    if (held == map.end())
    {
        map.emplace(type, component);
        return true;
    }
    // The same pointer added twice is already owned by the map, so it counts as kept and must not
    // reach the delete below.
    if (held->second.get() == component) return true;
    std::printf("GameObject %s: already has a %s, the second one is dropped\n", name.c_str(), type.c_str());
    delete component;
    return false;
}

template <typename Visit> void GameObject::ForEachComponent(Visit visit) const
{
    for (Component* slot : {transform.Base(), renderable.Base(), rigidBody.Base(), camera.Base()})
        if (slot) visit(slot);
    for (const ComponentStorage* map : {&lights.entries, &colliders.entries, &behaviours.entries})
        for (const auto& entry : *map)
            visit(entry.second.get());
}

void GameObject::LoadComponents()
{
    ForEachComponent([](Component* component) { component->Load(); });
}

void GameObject::InitializeComponents()
{
    ForEachComponent([](Component* component) { component->Initialize(); });
    // Looked up after every Initialize, so a manager added during that pass is found too. The
    // match is by exact class name, and the reference becomes null when there is none.
    controlManager.Reset(behaviours.FindBase("ControlManager"));
}

void GameObject::UpdateComponents()
{
    if (enabled)
        for (Component* slot : {transform.Base(), renderable.Base(), rigidBody.Base()})
            if (slot && slot->active) slot->Update();
    if (camera.Base() && camera.Base()->active) camera.Base()->Update();
    // Behaviours come before colliders here, unlike in ForEachComponent, so colliders update after
    // the behaviours have acted in the same pass.
    for (const ComponentStorage* map : {&lights.entries, &behaviours.entries, &colliders.entries})
        for (const auto& entry : *map)
            if (entry.second->active) entry.second->Update();
}

void GameObject::PausedUpdateComponents()
{
    for (MonoBehaviour* behaviour : behaviours)
        behaviour->PausedUpdate();
}

void GameObject::SetActive(bool flag)
{
    // Sets the flag on the components held now; enabled is untouched, and a component added later
    // keeps its own flag.
    ForEachComponent([flag](Component* component) { component->active = flag; });
}

void GameObject::FreeComponents()
{
    // Everything is freed before anything is deleted, so a component's Free may still look at
    // its siblings.
    ForEachComponent([](Component* component) { component->Free(); });
    // This reference does not own its target, so it is cleared before the behaviours it points
    // into are deleted.
    controlManager.Reset();
    transform.component.reset();
    renderable.component.reset();
    rigidBody.component.reset();
    camera.component.reset();
    lights.entries.clear();
    // Must be tested before the clear, while it still shows whether any collider is leaving.
    if (!colliders.entries.empty()) ++colliderChanges;
    colliders.entries.clear();
    behaviours.entries.clear();
}

void GameObject::PrintDebugInfo()
{
    InfoPrinter().AddInfoText(name, true);
    for (Component* slot : {transform.Base(), renderable.Base(), rigidBody.Base()})
        if (slot) slot->PrintDebugInfo();
    for (const ComponentStorage* map : {&colliders.entries, &behaviours.entries})
        for (const auto& entry : *map)
            entry.second->PrintDebugInfo();
}

GameObject* GameObject::Clone(const std::string& mode)
{
    // Only whether mode is empty matters; its text is not read.
    GameObject* copy = mode.empty() ? GameObjectManager::Instance()->CreateGameObject() : new GameObject();
    copy->name = name;
    // The copy gets a transform of its own on construction, so data is copied into it rather than
    // a clone put in its place.
    if (transform && copy->transform) copy->transform->CopyFrom(*transform);
    const auto cloneInto = [copy](Component* source)
    {
        // A null clone is skipped. AddComponent points the clone at its new owner and copies that
        // owner's name, which is why the name is assigned first.
        if (Component* clone = source->Clone(copy)) copy->AddComponent(clone);
    };
    for (Component* slot : {renderable.Base(), rigidBody.Base(), camera.Base()})
        if (slot) cloneInto(slot);
    for (const ComponentStorage* map : {&lights.entries, &colliders.entries, &behaviours.entries})
        for (const auto& entry : *map)
            cloneInto(entry.second.get());
    // Runs once all clones are attached, so Initialize can find its siblings in the copy.
    copy->InitializeComponents();
    return copy;
}
