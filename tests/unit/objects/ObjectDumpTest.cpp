/*
 * Checks the exact JSON text that DumpGameObjects writes for the scene held by the shared
 * GameObjectManager. Two small components each override one dump hook, and a scene of two objects
 * shows where their output lands beside names, parents and transforms. Both tests use the same
 * manager, so a scene built here must be freed before an empty list can be expected.
 */
#include "ProbeComponents.h"
#include "core/StateDump.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObjectManager.h"

#include <gtest/gtest.h>

namespace dumptest
{
class Counter : public probe::ProbeOf<Counter>
{
  public:
    // The hook writes into the "fields" object that is already open, so its own object needs a
    // key.
    void DumpFields(JsonWriter& json) const override
    {
        json.BeginObject("Counter");
        json.Field("count", 3);
        json.EndObject();
    }
};

class Body : public probe::ProbeOf<Body, ComponentKind::RigidBody>
{
  public:
    // The "rigidBody" key is already written when this runs, so the object is opened without one.
    void DumpSlot(JsonWriter& json) const override
    {
        json.BeginObject();
        json.Field("mass", 2.0);
        json.EndObject();
    }
};
} // namespace dumptest

using namespace dumptest;

TEST(ObjectDump, ListsEveryObjectWithItsTransformAndComponents)
{
    RegisterComponents();
    GameObjectManager& manager = *GameObjectManager::Instance();
    GameObject* shelf = manager.CreateGameObject("Shelf \"A\"");
    GameObject* crate = manager.CreateGameObject("Crate");
    crate->transform->position = D3DXVECTOR3(1, 2.5f, -3);
    crate->transform->velocity = D3DXVECTOR3(0, -1, 0);
    crate->transform->angleY = 90;
    shelf->transform->AddChild(crate->transform);
    crate->AddComponent(new Counter);
    crate->AddComponent(new Body);
    crate->enabled = false;

    JsonWriter json;
    json.BeginObject();
    DumpGameObjects(json);
    json.EndObject();
    // The text is complete in json by now; freeing here leaves the manager empty for the
    // empty-scene test.
    manager.Free();

    // Body is listed before Counter although it was added after it: the list does not follow the
    // order of the AddComponent calls.
    EXPECT_EQ(json.Text(),
              "{\"objects\":["
              "{\"name\":\"Shelf \\\"A\\\"\",\"enabled\":true,\"parent\":null,\"position\":[0,0,0],"
              "\"velocity\":[0,0,0],\"angles\":[0,0,0],\"scale\":[1,1,1],\"components\":[\"Transform\"],"
              "\"rigidBody\":null,\"renderAlpha\":null,\"fields\":{}},"
              "{\"name\":\"Crate\",\"enabled\":false,\"parent\":\"Shelf \\\"A\\\"\",\"position\":[1,2.5,-3],"
              "\"velocity\":[0,-1,0],\"angles\":[0,90,0],\"scale\":[1,1,1],"
              "\"components\":[\"Transform\",\"dumptest::Body\",\"dumptest::Counter\"],"
              "\"rigidBody\":{\"mass\":2},\"renderAlpha\":null,\"fields\":{\"Counter\":{\"count\":3}}}"
              "]}");
}

TEST(ObjectDump, AnEmptySceneIsAnEmptyList)
{
    JsonWriter json;
    json.BeginObject();
    DumpGameObjects(json);
    json.EndObject();
    EXPECT_EQ(json.Text(), "{\"objects\":[]}");
}
