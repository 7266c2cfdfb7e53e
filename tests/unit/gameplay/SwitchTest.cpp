// Switches the characters turn on, the gate a dialogue opens, and the height below which an
// object is put back at its spawn.
#include "gameplay/Switch.h"
#include "gameplay/ChildSwitchEffects.h"
#include "gameplay/DeathBoundary.h"
#include "gameplay/SpawnLocation.h"
#include "gameplay/UnlockableDoor.h"

#include "DoorScene.h"
#include "graphics/CameraBase.h"
#include "graphics/Particles.h"
#include "graphics/SkinnedMesh.h"
#include "objects/GameObjectManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

using namespace character_test;
using namespace door_test;

namespace
{
class SwitchTest : public DoorScene
{
  protected:
    // A switch 16 wide standing on the floor at x: a trigger, or a solid step 4 high.
    GameObject* SwitchAt(float x, bool trigger, const std::string& properties = "")
    {
        const std::string shape = trigger ? "<Component type=\"OBB\"><IsTrigger value=\"true\"/>"
                                            "<OBBScale x=\"16\" y=\"8\" z=\"16\"/></Component>"
                                          : Box(16.0f, 4.0f);
        // The step is 4 high and centred at y = 2, so it runs from the floor at 0 to a top at 4,
        // where a character's feet should come to rest.
        return Add("Switch", At(x, trigger ? 8.0f : 2.0f) + shape + "<Component type=\"Switch\">" +
                                 properties + "</Component>");
    }
    static Switch* Of(GameObject* object) { return object->GetComponent<Switch>(); }
    // Counts the shared emitter list, not the emitters of one switch, so an expected number holds
    // only while nothing else in the scene gives off particles.
    static size_t EmitterCount() { return asap::Emitters().size(); }
};
} // namespace

TEST_F(SwitchTest, IsActivatedIsReadFromTheFirstPropertyAndWrittenBack)
{
    struct Case
    {
        const char* properties;
        bool activated;
    };
    // Only the exact text true turns the switch on. True and 1 read as off, and so does a switch
    // with no property at all.
    const Case cases[] = {
        {"<IsActivated value=\"true\"/>", true},
        {"<IsActivated value=\"false\"/>", false},
        {"<IsActivated value=\"True\"/>", false},
        {"<IsActivated value=\"1\"/>", false},
        {"<On value=\"true\"/>", true}, // the first element, whatever its name
        {"", false},
    };
    for (const Case& c : cases)
    {
        // Start is not called here, so the flag must already be set once the object has been
        // added. The switches of earlier cases stay in the scene, which has no effect because
        // nothing steps it.
        Switch* component = Of(SwitchAt(0.0f, true, c.properties));
        EXPECT_EQ(component->activated, c.activated) << c.properties;

        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* element = document.NewElement("GameObject");
        document.InsertEndChild(element);
        component->Serialize(element);
        const tinyxml2::XMLElement* written = element->FirstChildElement("IsActivated");
        ASSERT_NE(written, nullptr);
        // What is written is the parsed flag, not the text that was read: an input of 1 comes back
        // as false, and a switch that had no property gets one.
        EXPECT_STREQ(written->Attribute("value"), c.activated ? "true" : "false");
    }
}

TEST_F(SwitchTest, ATriggerSwitchFiresOnceWithSparklesAndItsChime)
{
    GameObject* lever = SwitchAt(40.0f, true);
    // The rabbit waits 80 units from the switch at 40, so of the two only the crate reaches it in
    // the first 60 passes.
    GameObject* rabbit = Character("Rabbit", 1, 0, -40.0f);
    GameObject* crate = Crate(40.0f, 30.0f);
    Start();
    Passes(60);
    EXPECT_FALSE(Of(lever)->activated) << "a falling crate is no character";

    rabbit->transform->position.x = 40.0f;
    Passes(3);
    EXPECT_TRUE(Of(lever)->activated);
    EXPECT_EQ(EmitterCount(), 1u);
    EXPECT_EQ(asap::Emitters()[0]->origin.x, 40.0f) << "at the switch";
    EXPECT_TRUE(sounds.Played("SwitchActivate"));

    rabbit->transform->position.x = -40.0f;
    Passes(3);
    rabbit->transform->position.x = 40.0f;
    Passes(3);
    EXPECT_TRUE(Of(lever)->activated);
    // At most one rather than exactly one, so the check holds whether or not the first burst is
    // still in the list by now.
    EXPECT_LE(EmitterCount(), 1u) << "the second touch adds nothing";
    (void)crate;
}

TEST_F(SwitchTest, ASolidSwitchIsTurnedOnSilentlyByACharacterOnIt)
{
    GameObject* step = SwitchAt(40.0f, false);
    GameObject* rabbit = Character("Rabbit", 1, 0, 40.0f, 30.0f);
    Start();
    Settle(rabbit);
    EXPECT_TRUE(Of(step)->activated);
    EXPECT_NEAR(Feet(rabbit), 4.0f, 0.5f) << "it stands on the switch";
    EXPECT_EQ(EmitterCount(), 0u);
    EXPECT_FALSE(sounds.Played("SwitchActivate"));
}

TEST_F(SwitchTest, ASwitchOnInTheFileStaysOnWithoutSparklesOrChime)
{
    GameObject* lever = SwitchAt(40.0f, true, "<IsActivated value=\"true\"/>");
    // The rabbit starts at the switch, so there is contact from the beginning; it is the flag read
    // as already on that must keep the sparkles and the chime away.
    GameObject* rabbit = Character("Rabbit", 1, 0, 40.0f);
    Start();
    Passes(10);
    EXPECT_TRUE(Of(lever)->activated);
    EXPECT_EQ(EmitterCount(), 0u);
    EXPECT_FALSE(sounds.Played("SwitchActivate"));
    (void)rabbit;
}

TEST_F(SwitchTest, BelowTheBoundaryAnObjectIsBackAtItsSpawnInTheSameFrameKeepingItsVelocity)
{
    struct Case
    {
        float y;
        bool respawned;
    };
    // The comparison is strict. With the boundary at -50, an object at -50.1 goes back, one at
    // exactly -50 stays, and how far below it is makes no difference, as -400 shows.
    const Case cases[] = {{-50.1f, true}, {-50.0f, false}, {-20.0f, false}, {-400.0f, true}};
    for (const Case& c : cases)
    {
        GameObject* stone = Add(
            "Stone", At(5.0f, c.y) + "<Component type=\"RigidBody\"><Mass value=\"1\"/></Component>"
                                     "<Component type=\"SpawnLocation\"><Position x=\"30\" y=\"60\" z=\"2\"/>"
                                     "</Component><Component type=\"DeathBoundary\"><Position y=\"-50\"/>"
                                     "</Component>");
        stone->LoadComponents();
        // No pass is run, so the components are loaded and initialized by hand, and no gravity or
        // movement step touches the values. That is why position and velocity can be compared
        // exactly.
        stone->InitializeComponents();
        stone->rigidBody->linearVelocity = D3DXVECTOR3(3.0f, -80.0f, 0.0f);
        stone->GetComponent<DeathBoundary>()->Update();
        const D3DXVECTOR3 expected =
            c.respawned ? D3DXVECTOR3(30.0f, 60.0f, 2.0f) : D3DXVECTOR3(5.0f, c.y, 0.0f);
        EXPECT_EQ(stone->transform->position, expected) << c.y;
        EXPECT_EQ(stone->rigidBody->linearVelocity, D3DXVECTOR3(3.0f, -80.0f, 0.0f)) << c.y;
    }

    // Without a spawn location the boundary does nothing.
    GameObject* lost =
        Add("Lost", At(0.0f, -60.0f) + "<Component type=\"DeathBoundary\"><Position y=\"-50\"/></Component>");
    lost->InitializeComponents();
    lost->GetComponent<DeathBoundary>()->Update();
    EXPECT_EQ(lost->transform->position.y, -60.0f);
}

TEST_F(SwitchTest, AnUnlockedGateTakesTheCameraFadesOpensTheWayAndLetsTheCharactersGo)
{
    Add("Camera",
        At(0.0f, 40.0f, -300.0f) + "<Component type=\"CameraBase\"><Camera type=\"3\"/></Component>");
    GameObject* rabbit = Character("Rabbit", 1, SWITCHES, -40.0f);
    GameObject* talker = Add("Dwarf", At(60.0f, 8.0f));
    DialogStandIn* dialog = new DialogStandIn();
    ASSERT_TRUE(talker->AddComponent(dialog));
    GameObject* gate =
        Add("Gate", At(40.0f, 30.0f) + "<Component type=\"Renderable\"/>" + Box(10.0f, 60.0f) +
                        "<Component type=\"CameraMovement\"/>" + "<Component type=\"UnlockableDoor\"/>");
    // This parent link is the only tie made here between the gate and the talker who carries the
    // dialogue, and it is in place before Start.
    talker->transform->AddChild(gate->transform);
    Start();
    CameraMovement* follow = rabbit->GetComponent<CameraMovement>();
    CameraMovement* look = gate->GetComponent<CameraMovement>();
    follow->tracking = true;
    CurrentCamera()->target = rabbit->transform;
    dialog->running = true;
    Passes(30);
    EXPECT_EQ(gate->renderable->renderAlpha, 1.0f) << "locked";

    dialog->doorUnlocked = true;
    Pass();
    EXPECT_FALSE(follow->tracking) << "the camera leaves the rabbit";
    EXPECT_TRUE(look->tracking) << "and looks at the gate";
    // With the pass above this makes 60 since the unlock. The gate is half faded by then, so the
    // whole fade takes about 120 passes, and the collider blocks the way until it is over.
    Passes(59);
    EXPECT_NEAR(gate->renderable->renderAlpha, 0.5f, 0.03f);
    EXPECT_TRUE(gate->colliders.Find<OBB>()->active);
    EXPECT_TRUE(dialog->running) << "the characters wait for the gate";

    // 60 + 62 = 122 passes, just past the end of the fade. Opening the way, ending the dialogue
    // and giving the camera back must all have happened by then.
    Passes(62);
    EXPECT_FALSE(gate->colliders.Find<OBB>()->active) << "the way is open";
    EXPECT_EQ(gate->renderable->castShadow, 0);
    EXPECT_FALSE(dialog->running);
    EXPECT_TRUE(follow->tracking) << "the camera is back on the rabbit";
    EXPECT_FALSE(look->tracking);
    EXPECT_FALSE(gate->GetComponent<UnlockableDoor>()->active);

    // The rabbit walks through where the gate stood.
    rabbit->GetComponent<PlayerInput>()->active = true;
    Down('D');
    Passes(90);
    // The gate was 10 wide around x = 40, so its far side was at 45, and the rabbit started at
    // -40.
    EXPECT_GT(rabbit->transform->position.x, 50.0f) << "past the gate";
}

TEST_F(SwitchTest, TheSwitchModelPlaysItsActivationThenTheLitModelTakesItsPlace)
{
    GameObject* lever = SwitchAt(40.0f, true);
    GameObject* model =
        Add("SwitchModel", At(40.0f, 0.0f) + "<Component type=\"Renderable\">"
                                             "<Mesh name=\"skin_switch_mushroom.x\"/></Component>");
    GameObject* lit =
        Add("SwitchOn", At(40.0f, 0.0f) +
                            "<Component type=\"Renderable\"><Mesh name=\"static_switch_mushroom_on.x\"/>"
                            "</Component><Component type=\"ChildSwitchEffects\"/>");
    // The chain runs from the switch to the model that plays and on to the lit model, which holds
    // the effects component. Both links are made before Start, and switchMesh is then checked
    // before anything reads through it.
    lever->transform->AddChild(model->transform);
    model->transform->AddChild(lit->transform);
    GameObject* rabbit = Character("Rabbit", 1, 0, -40.0f);
    Start();
    ChildSwitchEffects* effects = lit->GetComponent<ChildSwitchEffects>();
    ASSERT_NE(effects->switchMesh, nullptr);
    EXPECT_EQ(lit->renderable->renderAlpha, 0.0f) << "the lit model waits unseen";
    Passes(30);
    EXPECT_FALSE(effects->started);

    rabbit->transform->position.x = 40.0f;
    Passes(4);
    ASSERT_TRUE(effects->started);
    SkinnedMesh* mesh = effects->switchMesh;
    EXPECT_EQ(mesh->currentSet, mesh->AnimationIndex("switch_Activate"));
    EXPECT_EQ(model->renderable->renderAlpha, 1.0f) << "while it plays";
    EXPECT_FALSE(effects->done);

    // The swap waits for the end of the animation. Once done is set, the playing model has gone to
    // alpha 0 and the lit one to 1.
    Passes(70); // the animation lasts 0.95 s
    EXPECT_TRUE(effects->done);
    EXPECT_EQ(model->renderable->renderAlpha, 0.0f);
    EXPECT_EQ(lit->renderable->renderAlpha, 1.0f);
}
