/*
 * Checks the camera, the movement component that steers it and the zoom triggers that push it
 * back, by running them frame by frame on objects built in memory. The components work through
 * shared globals: the current camera, the key and mouse state, the frame time and the game state
 * manager. A test attaches a component from a short XML text, sets input or positions, calls
 * Update and compares the numbers. Reading a camera makes it the current one, so the camera comes
 * first and the movement that acts on it is initialized afterwards. The fixture puts the globals
 * back between tests.
 */
#include "app/ComponentRegistry.h"
#include "app/DebugKeys.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/IGameState.h"
#include "gameplay/CamZoomTrigger.h"
#include "gameplay/CameraMovement.h"
#include "graphics/CameraBase.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "physics/OBB.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// A row of sibling elements without a root, so it isn't a document until Add wraps it. Projection
// type 1 has a matrix built for it, with the view reaching from 1 to 100 units ahead of the
// camera.
const char* const Perspective =
    R"(<Camera type="3"/><CameraProjection type="1"/><FOV value="45"/><NearPlane value="1"/><FarPlane value="100"/>)";

class CameraTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Add creates components by name through the factory, so the names have to be registered
        // before any test body runs.
        RegisterComponents();
        // As the game's start-up wires them: the debug keys and the cursor's camera.
        SetDebugControls(&DebugKeyBindings());
        mouseState.cameraSource = &CurrentCameraMatrices;
        keyBoard.Clear();
        // A tenth of a second per frame keeps the expected numbers simple: a speed of 75 moves 7.5
        // in one Update.
        frameTime = 0.1;
    }
    // Runs while cameraObject still exists, since members are destroyed after TearDown. The
    // globals outlive the fixture, so keys, mouse hooks or a current camera left here would reach
    // into the next test.
    void TearDown() override
    {
        SetDebugControls(nullptr);
        mouseState.cameraSource = nullptr;
        keyBoard.Clear();
        mouseState.Reset();
        SetCurrentCamera(nullptr);
        // A world builder state left on top would stop the chase in later tests. The check leaves
        // the manager alone when no test has made one.
        if (GameStateManager::Exists()) GameStateManager::Instance()->Free();
    }

    // Creates the component by its registered name, attaches it to the object and only then reads
    // the properties. The cast at the end is unchecked, so T has to be the class registered under
    // that name. The XML document dies on return, so the elements can't be used after the call.
    template <typename T> T* Add(GameObject& object, const std::string& type, const std::string& properties)
    {
        Component* component = ComponentFactory::Instance()->Create(type.c_str());
        EXPECT_TRUE(object.AddComponent(component));
        tinyxml2::XMLDocument xml;
        EXPECT_EQ(xml.Parse(("<Component>" + properties + "</Component>").c_str()), tinyxml2::XML_SUCCESS);
        // With empty properties there is no child element and Deserialize receives null, which is
        // how the tests ask for the defaults.
        component->Deserialize(xml.RootElement()->FirstChildElement());
        return static_cast<T*>(component);
    }

    // Up in the last frame and down in this one: a fresh press. It stays fresh over several
    // Updates, because nothing here moves the current keys to the previous ones; only Clear ends
    // it.
    void Press(int key)
    {
        keyBoard.previousKeys[key] = 0;
        keyBoard.currentKeys[key] = 1;
    }
    void Hold(int key) { keyBoard.previousKeys[key] = keyBoard.currentKeys[key] = 1; }

    GameObject cameraObject{"Camera"};
};

// The tests need a state only for the name it is registered under, so its handlers do nothing.
struct NoState : IGameState
{
    void OnEnter(const std::string&) override {}
    void Update() override {}
    void OnExit(const std::string&) override {}
    void OnOverride(const std::string&) override {}
    void OnResume(const std::string&) override {}
};
} // namespace

TEST_F(CameraTest, FrustumAcceptsWhatIsAheadAndRejectsWhatIsBehind)
{
    // From z = -50, looking along +z, the planes at 1 and 100 leave z = -49 to 50 visible. The
    // sphere at z = 60 with radius 15 reaches back to 45 and is seen; with radius 0.5 it stops at
    // 59.5 and is not.
    CameraBase* camera = Add<CameraBase>(cameraObject, "CameraBase", Perspective);
    cameraObject.transform->position = D3DXVECTOR3(10, 5, -50);
    camera->Update();
    struct Case
    {
        D3DXVECTOR3 centre;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {{10, 5, -20}, 0.5f, true},     // straight ahead
        {{10, 5, -80}, 0.5f, false},    // behind
        {{10, 5, 60}, 0.5f, false},     // past the far plane
        {{10, 5, 60}, 15.0f, true},     // reaching back across it
        {{40, 5, -20}, 1.0f, false},    // far off to the right
        {{10, 5, -49.5f}, 0.1f, false}, // before the near plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera->SphereInFrustum(c.centre, c.radius), c.visible)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
    // The plane normals must have length 1, or a point's signed distance from a plane couldn't be
    // compared with a sphere's radius.
    for (const D3DXPLANE& plane : camera->frustum)
        EXPECT_NEAR(std::sqrt(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c), 1.0f, 1e-5f);
}

TEST_F(CameraTest, ReadingMakesTheCurrentCameraWithTheDefaultsOfAbsentProperties)
{
    CameraBase* camera = Add<CameraBase>(cameraObject, "CameraBase", "");
    EXPECT_EQ(CurrentCamera(), camera);
    EXPECT_EQ(camera->mode, CAMERA_TOP_VIEW);
    EXPECT_EQ(camera->projectionType, 2);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(camera->projection, identity); // no projection is built for type 2
    EXPECT_FLOAT_EQ(camera->nearPlane, 2.0f);
    EXPECT_FLOAT_EQ(camera->farPlane, 2.0f);
    // The angle is kept in radians though the file gives degrees: 30 degrees are about 0.5236.
    EXPECT_NEAR(camera->fov, 30.0f * 0.017453292f, 1e-6f);
    // Initialize moves the camera from the top view it was read with to the follow mode.
    camera->Initialize();
    EXPECT_EQ(camera->mode, CAMERA_FOLLOW);

    // The mouse casts its picking ray through the current camera, and through none once it is freed.
    D3DXMATRIX projection, view;
    EXPECT_TRUE(mouseState.cameraSource && mouseState.cameraSource(projection, view));
    cameraObject.FreeComponents();
    EXPECT_EQ(CurrentCamera(), nullptr);
    EXPECT_FALSE(mouseState.cameraSource(projection, view));
}

TEST_F(CameraTest, WrittenCameraReadsBackTheSame)
{
    CameraBase* camera = Add<CameraBase>(cameraObject, "CameraBase", Perspective);
    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* element = out.NewElement("GameObject");
    out.InsertEndChild(element);
    camera->Serialize(element);
    EXPECT_STREQ(element->Attribute("type"), "CameraBase");
    // Written back in degrees, so the radians held in memory must not leak into the file.
    EXPECT_STREQ(element->FirstChildElement("FOV")->Attribute("value"), "45");
    GameObject other("Other");
    CameraBase* copy = Add<CameraBase>(other, "CameraBase", "");
    // This second read replaces the defaults the copy got from the empty properties.
    copy->Deserialize(element->FirstChildElement());
    EXPECT_EQ(copy->mode, CAMERA_FOLLOW);
    EXPECT_EQ(copy->projection, camera->projection);
    EXPECT_FLOAT_EQ(copy->farPlane, 100.0f);
    other.FreeComponents();
}

TEST_F(CameraTest, ModeKeysSwitchAndPlaceTheDebugViews)
{
    CameraBase* camera = Add<CameraBase>(cameraObject, "CameraBase", Perspective);
    camera->Initialize();
    Press(VK_F3);
    Press(VK_F4);
    camera->Update();
    EXPECT_EQ(camera->mode, CAMERA_SIDE_VIEW); // F3 wins over F4
    EXPECT_EQ(cameraObject.transform->position, D3DXVECTOR3(0, 0, -200));

    // Without clearing, F3 would still count as pressed and win over F4 again.
    keyBoard.Clear();
    Press(VK_F4);
    camera->Update();
    EXPECT_EQ(camera->mode, CAMERA_TOP_VIEW);
    EXPECT_EQ(cameraObject.transform->position, D3DXVECTOR3(0, 200, 0));
    EXPECT_NEAR(camera->lookOffset.y, -1.0f, 1e-6f); // looking straight down

    keyBoard.Clear();
    Press(VK_F1);
    Press(VK_F2);
    camera->Update();
    EXPECT_EQ(camera->mode, CAMERA_FOLLOW);
}

TEST_F(CameraTest, FreeLookMovesLevelAndTurnsWithTheHeldMouse)
{
    CameraBase* camera = Add<CameraBase>(cameraObject, "CameraBase", Perspective);
    camera->mode = CAMERA_FREE_LOOK;
    *camera->pitch = 0.5f; // looking down a little: forward still stays level
    Hold('I');
    camera->Update();
    // 75 x 0.1 x cos(0.5) is about 6.58. The pitch shortens the step along z, but none of it goes
    // into the height.
    EXPECT_NEAR(cameraObject.transform->position.z, 75.0f * 0.1f * std::cos(0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(cameraObject.transform->position.y, 0.0f);

    keyBoard.Clear();
    mouseState.x = 100.0f;
    camera->Update(); // the button is up: the last position just follows
    // Down now and in the frame before, so the mouse counts as held and not as just clicked.
    mouseState.left.down = mouseState.left.wasDown = true;
    mouseState.x = 110.6f;
    camera->Update();
    // dx = 10 whole pixels, smoothed to 5; 12 x 5 degrees per second for 0.1 s.
    EXPECT_NEAR(*camera->yaw, 6.0f * 3.14159265f / 180.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->yawRate, 60.0f);
}

TEST_F(CameraTest, TrackingChasesTheTargetButNeverSidewaysFromXZero)
{
    CameraBase* camera = Add<CameraBase>(cameraObject, "CameraBase", Perspective);
    camera->Initialize();
    GameObject player("Player");
    player.transform->position = D3DXVECTOR3(50, 10, 0);
    // The player stands at y = 10 and the elevation adds 20, so the cases below start at the
    // wanted height of 30 and only x and depth have to change.
    CameraMovement* movement = Add<CameraMovement>(
        player, "CameraMovement",
        R"(<Zoom value="100"/><ElevateY value="20"/><TrackSpeedX value="30"/><TrackSpeedY value="30"/>
           <TrackSpeedZ value="30"/>)");
    movement->Initialize();
    // Set directly instead of through toggleTracking, so the camera chases at its track speeds and
    // doesn't begin with the catch-up glide.
    movement->tracking = true;

    struct Case
    {
        D3DXVECTOR3 start;
        bool movesSideways;
    };
    const Case cases[] = {{{0, 30, -150}, false}, {{10, 30, -150}, true}, {{-10, 30, -150}, true}};
    for (const Case& c : cases)
    {
        cameraObject.transform->position = c.start;
        movement->Update();
        const D3DXVECTOR3& now = cameraObject.transform->position;
        EXPECT_EQ(now.x != c.start.x, c.movesSideways) << c.start.x;
        EXPECT_GE(now.x, c.start.x); // towards the target on the right
        EXPECT_GT(now.z, c.start.z); // and always in depth
    }
    EXPECT_EQ(camera->target, player.transform.Get());

    // Debug modes and the world builder stop the chase.
    cameraObject.transform->position = D3DXVECTOR3(10, 30, -100);
    // From x = 10 the chase does move the camera, as the second case shows, so an unchanged
    // position proves that it stopped. From x = 0 the sideways part would prove nothing.
    camera->mode = CAMERA_FREE_LOOK;
    movement->Update();
    EXPECT_EQ(cameraObject.transform->position, D3DXVECTOR3(10, 30, -100));
    // Back in the follow mode, only the world builder state can be what holds the camera still.
    camera->mode = CAMERA_FOLLOW;
    GameStateManager* states = GameStateManager::Instance();
    states->Initialize();
    states->RegisterState<NoState>("GSWorldBuilder"); // the only state: at once the top
    ASSERT_EQ(states->CurrentState(), "GSWorldBuilder");
    movement->Update();
    EXPECT_EQ(cameraObject.transform->position, D3DXVECTOR3(10, 30, -100));
    EXPECT_EQ(camera->mode, CAMERA_FOLLOW);
    player.FreeComponents();
}

TEST_F(CameraTest, SwitchedOnTrackingGlidesToTheTargetInTheCatchUpTimeThenChasesWithoutShaking)
{
    Add<CameraBase>(cameraObject, "CameraBase", Perspective)->Initialize();
    GameObject player("Player");
    player.transform->position = D3DXVECTOR3(50, 10, 0);
    CameraMovement* movement = Add<CameraMovement>(
        player, "CameraMovement",
        R"(<Zoom value="100"/><ElevateY value="20"/><TrackSpeedX value="30"/><TrackSpeedY value="30"/>)");
    movement->Initialize();
    cameraObject.transform->position = D3DXVECTOR3(-500, 30, -100); // 550 away: the chase needs 18 s

    frameTime = 0.05;
    // Rounded up, so that a last frame only partly needed for the glide is counted too.
    const int glideFrames = static_cast<int>(std::ceil(CameraMovement::CatchUpTime / frameTime));
    // A request that the next Update takes up and clears, so each switch below needs its own
    // Update.
    movement->toggleTracking = true;
    float lastX = cameraObject.transform->position.x;
    for (int frame = 1; frame <= glideFrames; ++frame)
    {
        movement->Update();
        const float x = cameraObject.transform->position.x;
        EXPECT_GT(x, lastX) << "frame " << frame;
        lastX = x;
    }
    EXPECT_FALSE(movement->catchingUp);
    // There: behind and above the target, at the depth it had (the level tracks no depth).
    EXPECT_NEAR(cameraObject.transform->position.x, 50.0f, 1e-3f);
    EXPECT_NEAR(cameraObject.transform->position.y, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cameraObject.transform->position.z, -100.0f);

    // The chase of a step (1.5) stops on a target closer than that instead of passing it.
    player.transform->position.x = 50.5f;
    // The target moved by 0.5, less than the step of 30 x 0.05 = 1.5. Without the stop the camera
    // would jump past it and back, which the repeated frames would show.
    for (int frame = 0; frame < 3; ++frame)
    {
        movement->Update();
        EXPECT_FLOAT_EQ(cameraObject.transform->position.x, 50.5f) << "frame " << frame;
    }

    // Switched off in the middle of a glide, the camera stays where it got to.
    cameraObject.transform->position.x = -500.0f;
    movement->toggleTracking = true; // off
    movement->Update();
    movement->toggleTracking = true; // on again
    movement->Update();
    EXPECT_TRUE(movement->catchingUp);
    movement->toggleTracking = true; // off
    movement->Update();
    // Read after the Update that took up the switch-off; the next Update must leave it unchanged.
    const float stopped = cameraObject.transform->position.x;
    movement->Update();
    EXPECT_FALSE(movement->catchingUp);
    EXPECT_FLOAT_EQ(cameraObject.transform->position.x, stopped);
    player.FreeComponents();
}

TEST_F(CameraTest, TrackingToggleAndPanning)
{
    Add<CameraBase>(cameraObject, "CameraBase", Perspective);
    GameObject player("Player");
    CameraMovement* movement =
        Add<CameraMovement>(player, "CameraMovement", R"(<ElevateY value="20"/><KeyPan value="5"/>)");
    movement->Initialize();
    movement->toggleTracking = true;
    movement->Update();
    EXPECT_TRUE(movement->tracking);
    EXPECT_FALSE(movement->toggleTracking);
    EXPECT_FLOAT_EQ(movement->elevation, 20.0f);
    movement->panDown = true;
    movement->Update();
    EXPECT_FLOAT_EQ(movement->elevation, 15.0f);
    movement->panDown = false;
    movement->panUp = true;
    movement->Update();
    // Counted from the ElevateY of 20 and not from the 15 the pan down left: 20 + 2 x 5 = 30.
    EXPECT_FLOAT_EQ(movement->elevation, 30.0f); // up pans twice as far
    player.FreeComponents();
}

TEST_F(CameraTest, ZoomTriggersPullTheCameraBackAndBringItHome)
{
    Add<CameraBase>(cameraObject, "CameraBase", Perspective);
    cameraObject.transform->position = D3DXVECTOR3(5, 20, -100);
    GameObject player("Player");
    CameraMovement* movement = Add<CameraMovement>(player, "CameraMovement", "");
    // Initialize takes the camera's depth at that moment as the base for zooming, so the camera
    // has to be placed before it.
    movement->Initialize();
    ASSERT_FLOAT_EQ(movement->baseZ, -100.0f);

    // Makes a separate object for each trigger, because a trigger works once. The caller owns the
    // object and frees its components at the end.
    const auto trigger = [&](float amount)
    {
        auto object = std::make_unique<GameObject>("Trigger");
        Add<CamZoomTrigger>(*object, "CamZoomTrigger",
                            "<zoomAmt value=\"" + std::to_string(amount) + "\"/><zoomSpeed value=\"50\"/>");
        return object;
    };
    const auto settle = [&]
    {
        // The limit keeps a zoom that never ends from hanging the test; the checks after it then
        // fail instead.
        for (int i = 0; i < 100 && movement->zooming; ++i)
            movement->Update();
    };
    float& z = cameraObject.transform->position.z;

    // A positive amount in the normal state starts nothing, but the trigger is used up.
    std::unique_ptr<GameObject> in = trigger(30.0f);
    movement->ZoomTrigger(in.get());
    EXPECT_FALSE(movement->zooming);
    EXPECT_TRUE(in->GetComponent<CamZoomTrigger>()->used);
    EXPECT_EQ(movement->zoomState, ZOOM_NORMAL);

    // Out by 30, when the tracked object's collider touches the trigger's ...
    std::unique_ptr<GameObject> out = trigger(-30.0f);
    auto* collider = new OBB();
    ASSERT_TRUE(out->AddComponent(collider));
    // Handed only the collider, the movement has to find the trigger through the object that both
    // belong to.
    movement->OnCollisionEnter(collider);
    EXPECT_TRUE(movement->zooming);
    settle();
    EXPECT_EQ(movement->zoomState, ZOOM_OUT);
    // The tolerance of 5 allows for one frame's step: a speed of 50 for 0.1 s.
    EXPECT_NEAR(z, -130.0f, 5.0f);
    // ... a used trigger does nothing the second time ...
    movement->ZoomTrigger(out.get());
    EXPECT_FALSE(movement->zooming);
    // ... and back in to where it started.
    std::unique_ptr<GameObject> back = trigger(30.0f);
    // The same amount of 30 that started nothing in the normal state brings the camera in now,
    // because it is zoomed out.
    movement->ZoomTrigger(back.get());
    EXPECT_TRUE(movement->zooming);
    settle();
    EXPECT_EQ(movement->zoomState, ZOOM_NORMAL);
    EXPECT_NEAR(z, -100.0f, 5.0f);
    EXPECT_FLOAT_EQ(movement->zoomAmount, 0.0f);
    EXPECT_FLOAT_EQ(movement->zoomSpeed, 0.0f);

    for (auto* object : {in.get(), out.get(), back.get()})
        object->FreeComponents();
    player.FreeComponents();
}
