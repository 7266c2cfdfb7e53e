/*
 * Keeps the scene's objects in one vector of owning pointers and runs each pass by walking it from
 * front to back. Objects enter through the Create calls or Adopt and leave through Release or
 * Free; the raw pointers handed out in between own nothing. Initialize finishes one step for the
 * whole list before it starts the next, while Update reads the pause switch as it goes. The dump
 * walks the same list and only reads it.
 */
#include "objects/GameObjectManager.h"

#include "core/StateDump.h"

#include <algorithm>

GameObject* GameObjectManager::CreateGameObject(const std::string& name)
{
    // The vector holds pointers, so the address returned stays good when later objects make it
    // grow.
    objects.push_back(std::make_unique<GameObject>(name));
    return objects.back().get();
}

GameObject* GameObjectManager::CreateGameObject()
{
    objects.push_back(std::make_unique<GameObject>());
    return objects.back().get();
}

GameObject* GameObjectManager::FindGameObject(const std::string& name) const
{
    for (const auto& object : objects)
        if (object->name == name) return object.get();
    return nullptr;
}

void GameObjectManager::Adopt(GameObject* object)
{
    // Null and an object already in the list are ignored: a second owning pointer to the same
    // object would delete it twice.
    if (object && std::none_of(objects.begin(), objects.end(),
                               [object](const auto& held) { return held.get() == object; }))
        objects.emplace_back(object);
}

bool GameObjectManager::Release(GameObject* object)
{
    const auto found = std::find_if(objects.begin(), objects.end(),
                                    [object](const auto& held) { return held.get() == object; });
    if (found == objects.end()) return false;
    // Ownership has to be given up before the erase, which would otherwise delete the object the
    // caller is about to own.
    found->release();
    objects.erase(found);
    return true;
}

void GameObjectManager::Initialize()
{
    // Two loops, so every object has loaded its components before the first one initialises. Both
    // hold iterators into the list, so nothing may be added or removed during them.
    for (const auto& object : objects)
        object->LoadComponents();
    for (const auto& object : objects)
        object->InitializeComponents();
}

void GameObjectManager::Update()
{
    // Indexed: a behaviour may create objects (Clone) during the pass.
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        if (paused)
            objects[i]->PausedUpdateComponents();
        else
            objects[i]->UpdateComponents();
    }
}

void GameObjectManager::Free()
{
    // Components are freed while all the objects still exist; only then does clear delete the
    // objects.
    for (const auto& object : objects)
        object->FreeComponents();
    objects.clear();
}

namespace
{
void DumpVector(JsonWriter& json, const char* key, const D3DXVECTOR3& v)
{
    json.Vec3(key, v.x, v.y, v.z);
}

void DumpSlot(JsonWriter& json, const char* key, const Component* slot)
{
    json.Key(key);
    if (slot)
        slot->DumpSlot(json);
    else
        json.Null();
}

void DumpObject(JsonWriter& json, const GameObject& object)
{
    // The filled single slots come first, then the entries of the three maps. "components" and
    // "fields" below both follow this order.
    std::vector<const Component*> components;
    for (const Component* slot :
         {object.transform.Base(), object.renderable.Base(), object.rigidBody.Base(), object.camera.Base()})
        if (slot) components.push_back(slot);
    for (const ComponentStorage* map :
         {&object.lights.Entries(), &object.colliders.Entries(), &object.behaviours.Entries()})
        for (const auto& entry : *map)
            components.push_back(entry.second.get());

    json.BeginObject();
    json.Field("name", object.name);
    json.Field("enabled", object.enabled);
    const Transform* transform = object.transform;
    json.Key("parent");
    // The parent is shown by its owner's name, and as null when any link on the way to that name
    // is missing.
    if (transform && transform->parent && transform->parent->owner)
        json.Value(transform->parent->owner->name);
    else
        json.Null();
    if (transform)
    {
        DumpVector(json, "position", transform->position);
        DumpVector(json, "velocity", transform->velocity);
        json.Vec3("angles", transform->angleX, transform->angleY, transform->angleZ);
        DumpVector(json, "scale", transform->scale);
    }
    json.BeginArray("components");
    for (const Component* component : components)
        json.Value(component->TypeName());
    json.EndArray();
    DumpSlot(json, "rigidBody", object.rigidBody.Base());
    DumpSlot(json, "renderAlpha", object.renderable.Base());
    // All components write into this one object, so their field names share a single level.
    json.BeginObject("fields");
    for (const Component* component : components)
        component->DumpFields(json);
    json.EndObject();
    json.EndObject();
}
} // namespace

void DumpGameObjects(JsonWriter& json)
{
    json.BeginArray("objects");
    if (GameObjectManager::Exists())
        for (const auto& object : GameObjectManager::Instance()->objects)
            DumpObject(json, *object);
    json.EndArray();
}
