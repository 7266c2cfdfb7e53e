// Owns every game object of the current scene and drives the load, initialise, update and free
// passes over them in creation order. The scene's state calls the passes.
#pragma once

#include "core/IManager.h"
#include "core/PauseHelper.h"
#include "core/Singleton.h"
#include "objects/GameObject.h"

#include <memory>
#include <string>
#include <vector>

class JsonWriter;

class GameObjectManager : public Singleton<GameObjectManager>, public IManager, public PauseHelper
{
  public:
    GameObject* CreateGameObject(const std::string& name); // enabled
    GameObject* CreateGameObject();                        // unnamed, disabled
    // The first object in creation order with exactly that name, or nullptr.
    GameObject* FindGameObject(const std::string& name) const;

    // Appends a free-standing object; the manager owns it from now on.
    void Adopt(GameObject* object);
    // Takes object out of the list without freeing it; the caller owns it. False if not listed.
    bool Release(GameObject* object);

    // Load on every object, then Initialize on every object.
    void Initialize() override;
    // PausedUpdateComponents while paused, UpdateComponents otherwise.
    void Update() override;
    // Frees and deletes every object.
    void Free() override;

    std::vector<std::unique_ptr<GameObject>> objects; // creation order
};

// The state dump's "objects" member: every listed object with its transform, component types and
// the fields its components choose to show.
void DumpGameObjects(JsonWriter& json);
