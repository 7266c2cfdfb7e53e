#include "gameplay/XB360Input.h"
#include "physics/OBB.h"

#include "../graphics/MeshTestFolder.h"
#include "app/ComponentRegistry.h"
#include "app/SystemManager.h"
#include "core/Globals.h"
#include "gameplay/CameraMovement.h"
#include "graphics/MeshManager.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "graphics/TextureManager.h"
#include "input/KeyBoard.h"
#include "input/MouseIcon.h"
#include "input/PadState.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "unit/input/FakeController.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

namespace
{
// Stand-ins for the player's behaviours, counting what the pad asks of them.
template <typename Self> class Fake : public MonoBehaviour
{
  public:
    void Serialize(tinyxml2::XMLElement*&) override {}
    Component* Clone(GameObject*) override { return nullptr; }
};
// Keeps the last value it was given, so a flag that stays as it was shows that the component made
// no opposite call.
struct FakeRun : Fake<FakeRun>, IRunRequests
{
    void SetMoveLeft(bool on) override { moveLeft = on; }
    void SetMoveRight(bool on) override { moveRight = on; }
    bool moveLeft = false, moveRight = false;
};
struct FakeJump : Fake<FakeJump>, IJumpRequests
{
    void RequestJump() override { ++jumps; }
    void CancelJump() override {}
    void SetLeftHeld(bool) override {}
    void SetRightHeld(bool) override {}
    int jumps = 0;
};
// A test sets carrying directly, and the component reads it through IsCarrying to choose the idle
// animation.
struct FakeThrow : Fake<FakeThrow>, ILiftRequests
{
    void RequestLift() override { ++lifts; }
    void ClearLiftRequest() override {}
    bool IsCarrying() const override { return carrying; }
    int lifts = 0;
    bool carrying = false;
};
struct FakeDialog : Fake<FakeDialog>, IDialogueRequests
{
    void RequestAdvance() override { ++advances; }
    bool IsRunning() const override { return running; }
    int advances = 0;
    bool running = true;
};

class XB360InputTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fakepad::connected = true;
        fakepad::buttons = 0;
        // The reset comes before the reader is set, since it replaces the whole object and would
        // drop the reader.
        padState = PadState();
        padState.reader = fakepad::Read;
        keyBoard.Clear();
        input = new XB360Input;
        player.AddComponent(input);
        for (Component* behaviour : {static_cast<Component*>(run), static_cast<Component*>(jump),
                                     static_cast<Component*>(lift), static_cast<Component*>(camera)})
            player.AddComponent(behaviour);
        // The pad component was added before the behaviours it drives, so it can find them only
        // because initialization waits until all are in place.
        player.InitializeComponents();
    }
    void TearDown() override
    {
        player.FreeComponents();
        padState = PadState();
        keyBoard.Clear();
        SystemManager::Destroy();
    }
    // One pass as the pad sees it: the roll-over, then the buttons of this pass, then the update.
    void Pass(WORD buttons)
    {
        // Rolling over turns the last pass's buttons into the earlier ones. With A given in two
        // passes running, A is up then down in the first and down in both in the second, so only
        // the first counts as a press.
        padState.RollOver();
        keyBoard.RollOver();
        fakepad::buttons = buttons;
        input->Update();
    }

    GameObject player{"Player"};
    XB360Input* input = nullptr;
    FakeRun* run = new FakeRun;
    FakeJump* jump = new FakeJump;
    FakeThrow* lift = new FakeThrow;
    CameraMovement* camera = new CameraMovement;
};

// What the component writes into an object's element.
std::string Written(Component& component)
{
    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* element = out.NewElement("Object");
    out.InsertEndChild(element);
    component.Serialize(element);
    // The true argument asks for compact output, without line breaks or indents, so the text can
    // be compared exactly.
    tinyxml2::XMLPrinter printer(nullptr, true);
    out.Print(&printer);
    return printer.CStr();
}

constexpr WORD A = XINPUT_GAMEPAD_A, X = XINPUT_GAMEPAD_X, Y = XINPUT_GAMEPAD_Y, B = XINPUT_GAMEPAD_B;
constexpr WORD Left = XINPUT_GAMEPAD_DPAD_LEFT, Right = XINPUT_GAMEPAD_DPAD_RIGHT;
} // namespace

TEST_F(XB360InputTest, InitializeFindsTheBehavioursItDrives)
{
    EXPECT_EQ(input->run, run);
    EXPECT_EQ(input->jump, jump);
    EXPECT_EQ(input->lift, lift);
    EXPECT_EQ(input->camera, camera);
    EXPECT_EQ(input->dialogue, nullptr);
    EXPECT_EQ(input->transform, player.transform.Get());
}

TEST_F(XB360InputTest, ButtonsBecomeRequestsWithTheirPressedHeldAndIdleTests)
{
    struct Step
    {
        const char* what;
        WORD buttons;
        int jumps, lifts; // totals so far
        bool moveLeft, moveRight, switchRequested;
    };
    // The rows run in order on one player. Left takes this path: down now only, nothing yet; down
    // twice, moveLeft turns on; up now but down before, it stays on; up twice, it turns off. Jump,
    // lift and switch act on the first down alone.
    const Step steps[] = {
        {"nothing", 0, 0, 0, false, false, false},
        {"A pressed jumps", A, 1, 0, false, false, false},
        {"A held does not jump again", A, 1, 0, false, false, false},
        {"X pressed lifts", X, 1, 1, false, false, false},
        {"left went down: not held yet", Left, 1, 1, false, false, false},
        {"left held runs left", Left, 1, 1, true, false, false},
        {"left released: neither held nor idle, keeps running", Right, 1, 1, true, false, false},
        {"left idle stops; right held runs right", Right, 1, 1, false, true, false},
        {"Y pressed asks for a switch", Y, 1, 1, false, true, true},
        {"the switch request stays until someone takes it; right idle stops", 0, 1, 1, false, false, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        Pass(step.buttons);
        EXPECT_EQ(jump->jumps, step.jumps);
        EXPECT_EQ(lift->lifts, step.lifts);
        EXPECT_EQ(run->moveLeft, step.moveLeft);
        EXPECT_EQ(run->moveRight, step.moveRight);
        EXPECT_EQ(input->switchRequested, step.switchRequested);
    }
}

TEST_F(XB360InputTest, WithoutAControllerNothingIsRequestedButF9StillTogglesTheCamera)
{
    // Set beforehand, because a failed read taken as all buttons up would clear it.
    run->moveLeft = true;
    fakepad::connected = false;
    fakepad::buttons = A | X | Y | Left;
    keyBoard.OnKeyDown(VK_F9);
    // Update is called directly so that no roll-over comes between the key press and the update.
    input->Update();
    EXPECT_EQ(jump->jumps, 0);
    EXPECT_EQ(lift->lifts, 0);
    EXPECT_FALSE(input->switchRequested);
    EXPECT_TRUE(run->moveLeft) << "a failed read is not idle either";
    EXPECT_TRUE(camera->toggleTracking);
}

TEST_F(XB360InputTest, InactiveInputAsksNothing)
{
    // The behaviours were already found in SetUp, so a missing target cannot be what keeps the pad
    // quiet.
    input->active = false;
    keyBoard.OnKeyDown(VK_F9);
    Pass(A | X | Y);
    EXPECT_EQ(jump->jumps + lift->lifts, 0);
    EXPECT_FALSE(camera->toggleTracking);
    EXPECT_FALSE(input->switchRequested);
}

TEST_F(XB360InputTest, ARunningDialogueTakesBAndHoldsEverythingElseUntilItEnds)
{
    GameObject dwarf("Dwarf");
    FakeDialog* dialog = new FakeDialog;
    dwarf.AddComponent(dialog);

    input->TakeDialogueFrom(&player);
    EXPECT_EQ(input->dialogue, nullptr) << "not from its own object";
    // Touching the dwarf's shape is how a dialogue is found in play.
    OBB* dwarfShape = new OBB;
    dwarf.AddComponent(dwarfShape);
    input->OnCollisionStay(nullptr);
    EXPECT_EQ(input->dialogue, nullptr);
    input->OnCollisionEnter(dwarfShape);
    EXPECT_EQ(input->dialogue, dialog);
    GameObject other("OtherDwarf");
    FakeDialog* second = new FakeDialog;
    other.AddComponent(second);
    input->TakeDialogueFrom(&other);
    EXPECT_EQ(input->dialogue, dialog) << "one dialogue at a time";

    // B and A go down together: B is used for the dialogue, and A must not reach the jump while it
    // runs.
    Pass(B | A);
    EXPECT_EQ(dialog->advances, 1);
    EXPECT_EQ(jump->jumps, 0);
    Pass(B | A);
    EXPECT_EQ(dialog->advances, 1) << "B held is not pressed";

    dialog->running = false;
    Pass(Y);
    EXPECT_EQ(input->dialogue, nullptr) << "an ended dialogue is let go";
    EXPECT_TRUE(input->switchRequested) << "and the rest of the pass runs";
    // The component no longer holds the dialogue at this point, so freeing the dwarf's components
    // leaves it no pointer to them.
    dwarf.FreeComponents();
    other.FreeComponents();
}

TEST_F(XB360InputTest, ActiveFlagReadsAndWritesAsAnInteger)
{
    tinyxml2::XMLDocument document;
    document.Parse("<Component type=\"XB360Input\"><Active flag=\"0\"/></Component>");
    input->Deserialize(document.RootElement()->FirstChildElement());
    EXPECT_FALSE(input->active);
    // The number is reduced to on or off: 7 is read as on and later written back as 1. Parsing
    // again discards the earlier elements, so the first child has to be fetched afresh.
    document.Parse("<Component type=\"XB360Input\"><Active flag=\"7\"/></Component>");
    input->Deserialize(document.RootElement()->FirstChildElement());
    EXPECT_TRUE(input->active);
    input->Deserialize(nullptr);
    EXPECT_TRUE(input->active) << "an absent property leaves the flag";

    EXPECT_EQ(Written(*input),
              "<Object><Component type=\"XB360Input\"><Active flag=\"1\"/></Component></Object>");
}

TEST_F(XB360InputTest, RegisteredWithTheMarkerThatIsNeverCopied)
{
    RegisterComponents();
    ComponentFactory& factory = *ComponentFactory::Instance();
    std::unique_ptr<Component> pad(factory.Create("XB360Input"));
    std::unique_ptr<Component> icon(factory.Create("MouseIcon"));
    ASSERT_NE(dynamic_cast<XB360Input*>(pad.get()), nullptr);
    ASSERT_NE(dynamic_cast<MouseIcon*>(icon.get()), nullptr);
    EXPECT_EQ(icon->Clone(&player), nullptr);

    // Both flags are moved off the values they start with, so a copy that was merely built fresh
    // would fail the checks.
    input->active = false;
    input->switchRequested = true;
    std::unique_ptr<Component> copy(input->Clone(&player));
    const auto* padCopy = dynamic_cast<XB360Input*>(copy.get());
    ASSERT_NE(padCopy, nullptr);
    EXPECT_FALSE(padCopy->active);
    EXPECT_TRUE(padCopy->switchRequested);
    EXPECT_EQ(padCopy->run, nullptr) << "found again on its own object";

    EXPECT_EQ(Written(*icon), "<Object><Component type=\"MouseIcon\"/></Object>");
}

namespace
{
// The arm fixture's sets stand in for the idle animations: "Player_Idle" is set 1, "Player_LiftIdle" set 2.
class XB360IdleTest : public XB360InputTest
{
  protected:
    void SetUp() override
    {
        XB360InputTest::SetUp();
        testing::internal::CaptureStderr(); // the fixture's texture has no device to load into
        auto skinned = std::make_unique<SkinnedMesh>();
        ASSERT_TRUE(skinned->Load("Art Assets\\Models\\skin_arm.x", ""));
        testing::internal::GetCapturedStderr();
        skinned->setIndexByName["Player_Idle"] = 1;
        skinned->setIndexByName["Player_LiftIdle"] = 2;
        mesh = skinned.get();
        auto* renderable = new Renderable;
        renderable->mesh = std::move(skinned);
        player.AddComponent(renderable);
        // The base SetUp initialized the component before there was a renderable, so it has to
        // look again.
        input->Initialize();
    }
    void TearDown() override
    {
        XB360InputTest::TearDown();
        TextureManager::Destroy();
        MeshManager::Destroy();
    }
    // The speed the current track reaches once its fade-in is over.
    float Speed() const
    {
        frameTime = 0.25;
        // Three updates of 0.25 add up to 0.75, enough for the fade-in to end before the speed is
        // read.
        for (int i = 0; i < 3; ++i)
            mesh->Update();
        D3DXTRACK_DESC desc;
        mesh->controller->GetTrackDesc(mesh->currentTrack, &desc);
        return desc.Speed;
    }

    MeshTestFolder folder{"qw_xb360_idle_test"};
    SkinnedMesh* mesh = nullptr;
};
} // namespace

TEST_F(XB360IdleTest, IdlePlaysOnlyWhileTheDPadRests)
{
    constexpr WORD Up = XINPUT_GAMEPAD_DPAD_UP, Down = XINPUT_GAMEPAD_DPAD_DOWN;
    struct Case
    {
        const char* what;
        WORD before, now; // buttons at the roll-over and in this pass
        bool idle;
    };
    const Case cases[] = {
        {"nothing down", 0, 0, true},      {"face buttons do not count", 0, A | B, true},
        {"left down now", 0, Left, false}, {"right down at the roll-over", Right, 0, false},
        {"up down now", 0, Up, false},     {"down released this pass", Down, 0, false},
        {"resting again", 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Stopped before each case, so a looping mesh afterwards can only come from this pass.
        mesh->playMode = PLAY_STOPPED;
        fakepad::buttons = c.before;
        // Reading here stores the earlier buttons, and the roll-over inside Pass then makes them
        // the previous state. For Right then 0, the right button is up now but was down before, so
        // idle must not start.
        padState.Read();
        Pass(c.now);
        EXPECT_EQ(mesh->playMode == PLAY_LOOP, c.idle);
    }
    EXPECT_EQ(mesh->currentSet, 1);
    EXPECT_FLOAT_EQ(Speed(), 0.8f);

    lift->carrying = true;
    Pass(0);
    EXPECT_EQ(mesh->currentSet, 2) << "carrying idles with the lift pose";
    EXPECT_FLOAT_EQ(Speed(), 1.0f);

    // The pad is at rest in the next pass and nothing is carried, so idle would mean set 1.
    // Staying on set 0 shows that the running animation is left alone.
    mesh->PlayAnimationOnce("Arm_Bend", 1.0f, 0.5f, 0.5f, 0.5f);
    lift->carrying = false;
    Pass(0);
    EXPECT_EQ(mesh->currentSet, 0) << "a play-once animation is not cut short";

    fakepad::connected = false;
    mesh->playMode = PLAY_STOPPED;
    Pass(0);
    EXPECT_EQ(mesh->playMode, PLAY_STOPPED) << "no controller, no idle";
}

TEST_F(XB360InputTest, AModelThatCannotBeAnimatedIsReportedOnce)
{
    player.AddComponent(new Renderable);
    input->Initialize();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        Pass(0);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string message = "This renderable component has no skinned Mesh";
    ASSERT_NE(errors.find(message), std::string::npos) << errors;
    // The first and last positions are equal when the message occurs once. The check above must
    // come first, as they would also be equal if it were absent.
    EXPECT_EQ(errors.find(message), errors.rfind(message)) << errors;
}
