/*
 * Checks how game objects hold their components and how the manager drives them: placing, loading,
 * updating, freeing, cloning and printing. Most components here are probes that append a line such
 * as "probe::Alpha.Load" to a shared log, and the tests compare that log to prove which calls
 * happened and in what order. Objects usually come from the manager singleton, which owns them and
 * passes each phase on to their components. The log and the manager outlive a test, so the fixture
 * empties both, and tests clear the log again before the phase they measure.
 */
#include "objects/GameObject.h"

#include "ProbeComponents.h"
#include "RecordingPrinter.h"
#include "core/Globals.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/InfoPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace probe;

namespace
{
class ObjectModel : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        RegisterComponents();
        ProbeLog().clear();
    }
    void TearDown() override
    {
        GameObjectManager::Instance()->Free();
        // The pause flag lives in the singleton and the update test ends with it set. Left on, it
        // would keep components from updating in the next test.
        GameObjectManager::Instance()->paused = false;
        ProbeLog().clear();
    }
    // Returns the components that logged an event, in log order, by matching the end of each line
    // and cutting the event and the dot before it. With "Load", the line "probe::Alpha.Load"
    // becomes "probe::Alpha".
    static std::vector<std::string> Log(const std::string& event)
    {
        std::vector<std::string> picked;
        for (const std::string& line : ProbeLog())
            if (line.size() > event.size() &&
                line.compare(line.size() - event.size(), event.size(), event) == 0)
                picked.push_back(line.substr(0, line.size() - event.size() - 1));
        return picked;
    }
    GameObjectManager& manager = *GameObjectManager::Instance();
};

using Names = std::vector<std::string>;

// An object holding one component of every kind, behaviours added out of name order.
GameObject* FullObject(GameObjectManager& manager, const std::string& name)
{
    GameObject* object = manager.CreateGameObject(name);
    for (Component* c :
         std::initializer_list<Component*>{new Gamma, new TestCollider, new LampB, new Alpha, new TestCamera,
                                           new LampA, new TestRigidBody, new TestRenderable, new Beta})
        object->AddComponent(c);
    return object;
}

// Records when it was initialised which transform it found: its owner's at that time.
class Follower : public MonoBehaviour
{
  public:
    void Initialize() override { target = owner->transform; }
    void Serialize(tinyxml2::XMLElement*&) override {}
    // The copy constructor copies target as well, so a fresh clone points at the source's
    // transform until its own Initialize() runs. The free-standing clone test relies on this to
    // notice a missing initialisation.
    Component* Clone(GameObject*) override { return new Follower(*this); }
    Transform* target = nullptr;
};
} // namespace

TEST_F(ObjectModel, ObjectsAreBornWithAnOwnedTransform)
{
    GameObject* named = manager.CreateGameObject("Crate");
    GameObject* unnamed = manager.CreateGameObject();
    EXPECT_TRUE(named->enabled);
    // Giving a name decides the starting state: a named object starts enabled, one made without a
    // name starts disabled.
    EXPECT_FALSE(unnamed->enabled);
    ASSERT_NE(named->transform, nullptr);
    EXPECT_EQ(named->transform->owner, named);
    EXPECT_EQ(named->transform->ownerName, "Crate");
    EXPECT_EQ(named->transform->scale, D3DXVECTOR3(1, 1, 1));
    EXPECT_EQ(named->renderable.Base(), nullptr);
    EXPECT_EQ(manager.objects.size(), 2u);
}

TEST_F(ObjectModel, AComponentIsPlacedByItsKind)
{
    // Renderable, rigid body and camera each have a single slot, while lights, colliders and
    // behaviours are collections. GetComponent finds a behaviour by its concrete class and gives
    // null for a class that was not added.
    GameObject* object = FullObject(manager, "Crate");
    EXPECT_NE(dynamic_cast<TestRenderable*>(object->renderable.Base()), nullptr);
    EXPECT_NE(dynamic_cast<TestRigidBody*>(object->rigidBody.Base()), nullptr);
    EXPECT_NE(dynamic_cast<TestCamera*>(object->camera.Base()), nullptr);
    EXPECT_EQ(object->lights.size(), 2u);
    EXPECT_EQ(object->colliders.size(), 1u);
    EXPECT_EQ(object->behaviours.size(), 3u);
    EXPECT_NE(object->GetComponent<Beta>(), nullptr);
    EXPECT_EQ(object->GetComponent<Follower>(), nullptr);
    for (MonoBehaviour* behaviour : object->behaviours)
    {
        EXPECT_EQ(behaviour->owner, object);
        EXPECT_EQ(behaviour->ownerName, "Crate");
    }
}

TEST_F(ObjectModel, AMapKeepsTheFirstOfAConcreteClassAndASlotTheLast)
{
    GameObject* object = manager.CreateGameObject("Crate");
    Alpha* first = new Alpha;
    EXPECT_TRUE(object->AddComponent(first));
    // Behaviours are keyed by concrete class, so a second Alpha is refused. The object deletes the
    // refused one itself, which means the caller must not touch the pointer after a false result.
    EXPECT_FALSE(object->AddComponent(new Alpha));
    EXPECT_EQ(object->GetComponent<Alpha>(), first);
    EXPECT_EQ(Log("deleted"), Names{"probe::Alpha"}); // the refused one, never freed

    ProbeLog().clear();
    TestRenderable* older = new TestRenderable;
    TestRenderable* newer = new TestRenderable;
    object->AddComponent(older);
    object->AddComponent(newer);
    EXPECT_EQ(object->renderable.Base(), newer);
    // A slot works the other way round: the newcomer wins, and the older renderable is freed first
    // and then deleted.
    EXPECT_EQ(ProbeLog(), (Names{"probe::TestRenderable.Free", "probe::TestRenderable.deleted"}));

    EXPECT_TRUE(object->AddComponent(newer)); // adding what it already holds changes nothing
    EXPECT_TRUE(object->AddComponent(first));
    EXPECT_EQ(object->renderable.Base(), newer);
    EXPECT_EQ(object->GetComponent<Alpha>(), first);
    EXPECT_FALSE(object->AddComponent(nullptr));
}

TEST_F(ObjectModel, LoadRunsOnEveryObjectBeforeAnyInitialize)
{
    FullObject(manager, "A");
    manager.CreateGameObject("B")->AddComponent(new Alpha);
    manager.Initialize();
    // The order is by kind: renderable, rigid body, camera, lights, colliders, behaviours. Within
    // a kind it goes by class name, so LampA precedes LampB although it was added later. The final
    // Alpha belongs to object B.
    const Names loadOrder{
        "probe::TestRenderable", "probe::TestRigidBody", "probe::TestCamera", "probe::LampA", "probe::LampB",
        "probe::TestCollider",   "probe::Alpha",         "probe::Beta",       "probe::Gamma", "probe::Alpha"};
    EXPECT_EQ(Log("Load"), loadOrder);
    EXPECT_EQ(Log("Initialize"), loadOrder);
    // Finds the first Alpha to be initialised, which is A's. Both Alpha loads must lie before that
    // point, so B was already loaded when A began to initialise.
    const auto lastLoad = std::find(ProbeLog().begin(), ProbeLog().end(), "probe::Alpha.Initialize");
    EXPECT_EQ(std::count(ProbeLog().begin(), lastLoad, "probe::Alpha.Load"), 2);
}

TEST_F(ObjectModel, TheUpdatePassOrderAndTheDisabledRule)
{
    GameObject* object = FullObject(manager, "Crate");
    // A velocity of 2 over a frame of 0.5 moves the object by 1 along x. The position then stays
    // at 1 through the disabled and the inactive passes, where one more step would give 2.
    object->transform->velocity = D3DXVECTOR3(2, 0, 0);
    frameTime = 0.5;

    manager.Update();
    // Colliders are updated last, after the behaviours, unlike in loading where they come before
    // them.
    EXPECT_EQ(Log("Update"),
              (Names{"probe::TestRenderable", "probe::TestRigidBody", "probe::TestCamera", "probe::LampA",
                     "probe::LampB", "probe::Alpha", "probe::Beta", "probe::Gamma", "probe::TestCollider"}));
    EXPECT_FLOAT_EQ(object->transform->position.x, 1);

    // Disabled: transform, renderable and rigid body stand still; the rest goes on.
    ProbeLog().clear();
    object->enabled = false;
    manager.Update();
    EXPECT_EQ(Log("Update"), (Names{"probe::TestCamera", "probe::LampA", "probe::LampB", "probe::Alpha",
                                    "probe::Beta", "probe::Gamma", "probe::TestCollider"}));
    EXPECT_FLOAT_EQ(object->transform->position.x, 1);

    // Inactive components skip Update but still get PausedUpdate.
    ProbeLog().clear();
    object->enabled = true;
    object->GetComponent<Beta>()->active = false;
    object->transform->active = false;
    manager.Update();
    EXPECT_EQ(std::count(ProbeLog().begin(), ProbeLog().end(), "probe::Beta.Update"), 0);
    EXPECT_FLOAT_EQ(object->transform->position.x, 1);

    ProbeLog().clear();
    // While paused, only behaviours are called. Beta is still inactive from the step above and
    // appears in the list all the same.
    manager.paused = true;
    manager.Update();
    EXPECT_EQ(ProbeLog(),
              (Names{"probe::Alpha.PausedUpdate", "probe::Beta.PausedUpdate", "probe::Gamma.PausedUpdate"}));
    // The frame time is a global that TearDown does not reset, so the test puts it back itself.
    frameTime = 0;
}

TEST_F(ObjectModel, SetActiveReachesEveryComponent)
{
    GameObject* object = FullObject(manager, "Crate");
    object->SetActive(false);
    EXPECT_FALSE(object->transform->active);
    EXPECT_FALSE(object->renderable.Base()->active);
    for (const ComponentStorage* map : {&object->lights.Entries(), &object->colliders.Entries()})
        for (const auto& entry : *map)
            EXPECT_FALSE(entry.second->active);
    // The object stays enabled here; the update is silent because each component has been switched
    // off.
    manager.Update();
    EXPECT_TRUE(Log("Update").empty());
}

TEST_F(ObjectModel, FreeingFreesEverythingBeforeDeletingAnything)
{
    FullObject(manager, "A");
    manager.Free();
    EXPECT_TRUE(manager.objects.empty());
    const auto firstDelete = std::find_if(ProbeLog().begin(), ProbeLog().end(),
                                          [](const std::string& line) { return line.ends_with(".deleted"); });
    // Nothing was loaded or updated, so the log holds only freeing and deleting. Index 9 for the
    // first deletion means that all nine Free calls came before it, so a component's Free() runs
    // while the other components still exist.
    EXPECT_EQ(firstDelete - ProbeLog().begin(), 9);
    EXPECT_EQ(Log("Free").size(), 9u);
    EXPECT_EQ(Log("deleted").size(), 9u);

    manager.Initialize(); // an empty scene
    EXPECT_EQ(Log("Load").size(), 0u);
}

TEST_F(ObjectModel, FindGameObjectReturnsTheEarliestOfAName)
{
    GameObject* first = manager.CreateGameObject("Coin");
    manager.CreateGameObject("Other");
    manager.CreateGameObject("Coin");
    EXPECT_EQ(manager.FindGameObject("Coin"), first);
    // The search is case-sensitive, and a name that is not found gives null.
    EXPECT_EQ(manager.FindGameObject("coin"), nullptr);
    EXPECT_EQ(manager.FindGameObject("Missing"), nullptr);
}

TEST_F(ObjectModel, CloneMakesADisabledCopyInitialisedButNotLoaded)
{
    GameObject* source = FullObject(manager, "Crate");
    GameObject* parent = manager.CreateGameObject("Shelf");
    source->transform->position = D3DXVECTOR3(1, 2, 3);
    source->transform->RotateY(45);
    source->transform->scale = D3DXVECTOR3(2, 2, 2);
    // The source gets a parent before it is cloned, so the checks below can tell whether the copy
    // was wrongly hung under the shelf too.
    parent->transform->AddChild(source->transform);
    source->GetComponent<Alpha>()->active = false;
    ProbeLog().clear();

    GameObject* copy = source->Clone();
    // Source, shelf and copy. The clone is registered with the manager at the end of its list, and
    // it is disabled although its source is enabled.
    ASSERT_EQ(manager.objects.size(), 3u);
    EXPECT_EQ(manager.objects.back().get(), copy);
    EXPECT_FALSE(copy->enabled);
    EXPECT_EQ(copy->name, "Crate");
    EXPECT_TRUE(Log("Load").empty());
    EXPECT_EQ(Log("Initialize").size(), 9u);

    EXPECT_EQ(copy->transform->position, D3DXVECTOR3(1, 2, 3));
    EXPECT_FLOAT_EQ(copy->transform->angleY, 45);
    EXPECT_EQ(copy->transform->scale, D3DXVECTOR3(2, 2, 2));
    EXPECT_EQ(copy->transform->owner, copy);
    // The copy is not wired into the source's family: whoever copies links it.
    EXPECT_EQ(copy->transform->parent, nullptr);
    EXPECT_EQ(parent->transform->children.size(), 1u);

    ASSERT_NE(copy->renderable.Base(), nullptr);
    EXPECT_NE(copy->renderable.Base(), source->renderable.Base());
    EXPECT_EQ(copy->renderable.Base()->owner, copy);
    EXPECT_EQ(copy->lights.size(), 2u);
    EXPECT_EQ(copy->colliders.size(), 1u);
    EXPECT_EQ(copy->behaviours.size(), 3u);
    // The active flag is copied per component: Alpha was switched off in the source and is off in
    // the copy.
    EXPECT_FALSE(copy->GetComponent<Alpha>()->active);
    EXPECT_EQ(copy->GetComponent<Beta>()->ownerName, "Crate");
}

TEST_F(ObjectModel, AFreeStandingCloneOutlivesItsSource)
{
    // Made with new and not through the manager, so the test owns it and must call
    // FreeComponents() before delete.
    GameObject* source = new GameObject("Palette item");
    source->AddComponent(new Follower);
    source->AddComponent(new TestRenderable);
    source->InitializeComponents();

    // This overload leaves the copy outside the manager, which stays empty. The copy keeps the
    // source's name and not the argument, as the search for "Palette item" shows later.
    GameObject* copy = source->Clone("palette");
    EXPECT_TRUE(manager.objects.empty());
    source->FreeComponents();
    delete source;

    // References to other components were found again for the copy, not copied from the source.
    EXPECT_EQ(copy->GetComponent<Follower>()->target, copy->transform.Get());
    copy->transform->Translate(D3DXVECTOR3(1, 0, 0));
    // Adopt() hands the object to the manager and Release() hands it back. The first release gives
    // true and leaves the caller to free and delete it; the second gives false because the manager
    // no longer holds it.
    manager.Adopt(copy);
    EXPECT_EQ(manager.FindGameObject("Palette item"), copy);
    EXPECT_TRUE(manager.Release(copy));
    EXPECT_FALSE(manager.Release(copy));
    copy->FreeComponents();
    delete copy;
}

namespace probe
{
// Adds a PrintDebugInfo() that prints the probe's tag to whichever probe class it is given. tag
// needs this-> because it comes from a base that depends on the template parameter.
template <typename Base> class Labelled : public Base
{
  public:
    void PrintDebugInfo() override { InfoPrinter().AddInfoText(this->tag, true); }
};
struct PrintedRenderable : Labelled<ProbeOf<PrintedRenderable, ComponentKind::Renderable>>
{
};
struct PrintedCamera : Labelled<ProbeOf<PrintedCamera, ComponentKind::Camera>>
{
};
struct PrintedLight : Labelled<ProbeOf<PrintedLight, ComponentKind::Light>>
{
};
struct PrintedCollider : Labelled<ProbeOf<PrintedCollider, ComponentKind::Collider>>
{
};
struct PrintedBehaviour : Labelled<ProbeOf<PrintedBehaviour>>
{
};
} // namespace probe

TEST_F(ObjectModel, TheInformationBlockNamesTheObjectThenItsComponents)
{
    GameObject* object = manager.CreateGameObject("Crate");
    for (Component* c :
         std::initializer_list<Component*>{new PrintedBehaviour, new PrintedCollider, new PrintedLight,
                                           new PrintedCamera, new PrintedRenderable})
        object->AddComponent(c);
    object->transform->position = D3DXVECTOR3(1, 2, 3);
    // Turning by 90 degrees about Y takes the forward direction 0,0,1 to 1,0,0, the value expected
    // in the ForwardVec line.
    object->transform->RotateY(90);
    object->transform->BuildMatrices();

    RecordingPrinter printer;
    SetInfoPrinter(&printer);
    object->PrintDebugInfo();
    // The printer is a local variable, so the global pointer to it must be cleared before the test
    // returns.
    SetInfoPrinter(nullptr);

    // No camera and no lights in the block.
    const Names expected{"Crate",
                         "\t\t\t\t\t",
                         "=============================",
                         "Transform",
                         "=============================",
                         "Position : 1,2,3",
                         "Velocity : 0,0,0",
                         "Scale    : 1,1,1",
                         "Rot X    : 0",
                         "Rot Y    : 90",
                         "Rot Z    : 0",
                         "ForwardVec  : 1,0,0",
                         "probe::PrintedRenderable",
                         "probe::PrintedCollider",
                         "probe::PrintedBehaviour"};
    EXPECT_EQ(printer.lines, expected);
}
