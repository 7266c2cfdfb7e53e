/*
 * Feeds window messages to the mouse state and checks what it reports about buttons, wheel,
 * position and the ray into the world under the cursor. Messages change the current state, and
 * RollOver closes a pass by keeping the buttons for comparison and clearing what lasts one pass.
 * The ray functions are also tested alone, by projecting known points to pixels and back. The last
 * tests place the cursor sprite from the same mouse state, first without a graphics device and
 * then with one.
 */
#include "input/MouseState.h"

#include "../core/IdleState.h"
#include "../graphics/MeshTestFolder.h"
#include "../platform/gfx/GfxTestContext.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "graphics/MeshManager.h"
#include "graphics/ScreenSprite.h"
#include "graphics/TextureManager.h"
#include "ui/MouseCursor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Buttons
{
    bool left, right, middle;
};

// Each button keeps its down state twice, as a flag and as the kMouseDown bit of its word, and the
// two must agree. The other bits of the word are not looked at here.
void ExpectDown(const MouseState& mouse, Buttons expected)
{
    EXPECT_EQ(mouse.left.down, expected.left);
    EXPECT_EQ(mouse.right.down, expected.right);
    EXPECT_EQ(mouse.middle.down, expected.middle);
    EXPECT_EQ(mouse.left.word & kMouseDown, expected.left ? kMouseDown : 0u);
    EXPECT_EQ(mouse.right.word & kMouseDown, expected.right ? kMouseDown : 0u);
    EXPECT_EQ(mouse.middle.word & kMouseDown, expected.middle ? kMouseDown : 0u);
}

void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera 10 up and 10 behind the origin, looking at it, with a 45 degree lens on 800 x 600.
struct TestCamera
{
    D3DXMATRIX projection, view;
    TestCamera(const D3DXVECTOR3& eye = D3DXVECTOR3(0.0f, 10.0f, -10.0f),
               const D3DXVECTOR3& at = D3DXVECTOR3(0.0f, 0.0f, 0.0f))
    {
        const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4.0f, 800.0f / 600.0f, 1.0f, 1000.0f);
    }
    // The pixel a world point is drawn at.
    void Pixel(const D3DXVECTOR3& world, float& x, float& y) const
    {
        D3DXMATRIX viewProjection;
        D3DXMatrixMultiply(&viewProjection, &view, &projection);
        D3DXVECTOR3 ndc;
        // This transform also divides by w, so the result runs from -1 to 1 across the screen and
        // can be scaled straight to pixels.
        D3DXVec3TransformCoord(&ndc, &world, &viewProjection);
        x = (ndc.x + 1.0f) * 0.5f * 800.0f;
        // Pixel rows count downwards while y in the view points up, hence the flip: a y of 1 gives
        // row 0 and a y of -1 gives row 600.
        y = (1.0f - ndc.y) * 0.5f * 600.0f;
    }
};

// FromTestCamera takes no camera as an argument, so it finds the one to use here. Null stands for
// having no camera. The pointer is to a test's local variable, so TearDown clears it.
TestCamera* sourceCamera = nullptr;
bool FromTestCamera(D3DXMATRIX& projection, D3DXMATRIX& view)
{
    // Returning false leaves both matrices as they were and tells the mouse that there is no
    // camera to cast through.
    if (!sourceCamera) return false;
    projection = sourceCamera->projection;
    view = sourceCamera->view;
    return true;
}

// Sets the global screen size to 800 x 600 for each test and puts the old one back afterwards. The
// expected numbers rest on it: pixel (400, 300) is the centre, and the cursor's drawing position
// is measured from there.
class MouseStateTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        savedWidth = screenWidth;
        savedHeight = screenHeight;
        screenWidth = 800;
        screenHeight = 600;
    }
    void TearDown() override
    {
        screenWidth = savedWidth;
        screenHeight = savedHeight;
        sourceCamera = nullptr;
    }
    MouseState mouse;
    int savedWidth = 0, savedHeight = 0;
};
} // namespace

// The flag word lists everything that is down, not just the button that changed, and it is
// compared as a whole. MK_LBUTTON is 1 and MK_RBUTTON is 2, so pressing left while right is held
// gives 3, which matches no button.
TEST_F(MouseStateTest, ButtonDownRegistersOnlyASingleButtonsFlagWord)
{
    struct Case
    {
        const char* what;
        WPARAM flags;
        Buttons after;
    };
    const Case cases[] = {
        {"left", MK_LBUTTON, {true, false, false}},
        {"right", MK_RBUTTON, {false, true, false}},
        {"middle", MK_MBUTTON, {false, false, true}},
        {"left while right is held", MK_LBUTTON | MK_RBUTTON, {false, false, false}},
        {"middle while left is held", MK_MBUTTON | MK_LBUTTON, {false, false, false}},
        {"left with Shift", MK_LBUTTON | MK_SHIFT, {false, false, false}},
        {"right with Ctrl", MK_RBUTTON | MK_CONTROL, {false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MouseState fresh;
        fresh.OnButtonDown(c.flags);
        ExpectDown(fresh, c.after);
    }
}

// Here the flags tell what is still down after the release. A button survives only if its code is
// the entire word: MK_RBUTTON with MK_SHIFT is 2 + 4 = 6, which matches none, so even the right
// button that is still held is cleared.
TEST_F(MouseStateTest, ButtonUpClearsEveryButtonExceptTheOneMatchingTheFlagsStillDown)
{
    struct Case
    {
        const char* what;
        WPARAM flags; // buttons and keys still down
        Buttons after;
    };
    const Case cases[] = {
        {"nothing left down", 0, {false, false, false}},
        {"right still down keeps right", MK_RBUTTON, {false, true, false}},
        {"left still down keeps left", MK_LBUTTON, {true, false, false}},
        {"middle still down keeps middle", MK_MBUTTON, {false, false, true}},
        {"two still down: no single code, all cleared", MK_LBUTTON | MK_RBUTTON, {false, false, false}},
        {"with Shift held all three are cleared", MK_RBUTTON | MK_SHIFT, {false, false, false}},
        {"with Ctrl held all three are cleared", MK_CONTROL, {false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MouseState all;
        // The three buttons are put down by separate messages with one flag each, because a
        // combined word would register none of them.
        all.OnButtonDown(MK_LBUTTON);
        all.OnButtonDown(MK_RBUTTON);
        all.OnButtonDown(MK_MBUTTON);
        ExpectDown(all, {true, true, true});
        all.OnButtonUp(c.flags);
        ExpectDown(all, c.after);
    }
}

TEST_F(MouseStateTest, ASecondButtonPressedWhileOneIsHeldIsNeverSeen)
{
    mouse.OnButtonDown(MK_RBUTTON);
    // Without this roll-over the right button would still count as newly pressed, and the Held
    // test further down would fail.
    mouse.RollOver();
    mouse.OnButtonDown(MK_RBUTTON | MK_LBUTTON);
    EXPECT_FALSE(mouse.left.Pressed());
    mouse.OnButtonUp(MK_RBUTTON);
    EXPECT_TRUE(mouse.right.Held()) << "releasing the unseen left button keeps the right one";
    mouse.OnButtonUp(0);
    EXPECT_TRUE(mouse.right.Released());
}

TEST_F(MouseStateTest, RollOverCopiesAndStateWordsFollowThePasses)
{
    struct Step
    {
        const char* what;
        int message; // 0 none, 1 left down, 2 all up, 3 down then up
        bool pressed, held, released, up;
        DWORD word; // advanced at this pass's roll-over, then this pass's messages
    };
    const DWORD down = kMouseDown, was = kMouseWasDown, copy = kMouseDownCopy;
    const Step steps[] = {
        {"untouched", 0, false, false, false, true, 0},
        {"went down this pass", 1, true, false, false, false, down},
        {"held for a whole pass; the word reports the press now", 0, false, true, false, false,
         down | was | copy | kMousePressed},
        {"released this pass", 2, false, false, true, false, was | copy},
        {"up for a whole pass; the word reports the release now", 0, false, false, false, true,
         kMouseReleased},
        {"down and up between two roll-overs is never pressed", 3, false, false, false, true, 0},
        {"and leaves nothing in the word either", 0, false, false, false, true, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // Each step is one pass: the roll-over first, then the messages, then the tests. The steps
        // share one mouse, so their order matters.
        mouse.RollOver();
        if (step.message & 1) mouse.OnButtonDown(MK_LBUTTON);
        if (step.message & 2) mouse.OnButtonUp(0);
        EXPECT_EQ(mouse.left.Pressed(), step.pressed);
        EXPECT_EQ(mouse.left.Held(), step.held);
        EXPECT_EQ(mouse.left.Released(), step.released);
        EXPECT_EQ(mouse.left.Up(), step.up);
        // The word runs a pass behind the tests: Pressed is true in the pass of the message, but
        // kMousePressed appears after the next roll-over. A release leaves kMouseWasDown and
        // kMouseDownCopy standing until the roll-over that turns the word into kMouseReleased
        // alone.
        EXPECT_EQ(mouse.left.word, step.word);
    }
}

TEST_F(MouseStateTest, WheelTotalWrapsToZeroAtExactlySixtyThousand)
{
    struct Case
    {
        const char* what;
        int start, delta, notches, total;
    };
    const Case cases[] = {
        {"499 notches up", 0, 120, 499, 59880},
        {"500 notches up wrap", 0, 120, 500, 0},
        {"500 notches down wrap", 0, -120, 500, 0},
        {"501 notches up", 0, 120, 501, 120},
        {"passing 60000 without hitting it", 59990, 120, 1, 60110},
        {"up and down cancel", 120, -120, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MouseState wheel;
        wheel.wheelTotal = c.start;
        // The wheel delta travels in the high 16 bits. A delta of -120 is stored there as 65416
        // and has to be read back as a signed number.
        for (int i = 0; i < c.notches; ++i)
            wheel.OnWheel(MAKEWPARAM(0, c.delta));
        // The total is reset only when it lands on 60000 or -60000 exactly. 500 x 120 hits it and
        // gives 0, while 59990 + 120 steps over it and stays at 60110.
        EXPECT_EQ(wheel.wheelTotal, c.total);
        // The direction flags follow the sign of the message, not of the total, so they are set
        // even when the total has just become 0.
        EXPECT_EQ(wheel.wheelUp, c.delta > 0);
        EXPECT_EQ(wheel.wheelDown, c.delta < 0);
        wheel.RollOver();
        EXPECT_FALSE(wheel.wheelUp || wheel.wheelDown) << "flags last one pass";
    }
}

TEST_F(MouseStateTest, MoveKeepsThePreviousPositionAndSignedDeltas)
{
    mouse.OnMouseMove(MAKELPARAM(300, 200));
    mouse.OnMouseMove(MAKELPARAM(310, 180));
    EXPECT_EQ(mouse.previousX, 300.0f);
    EXPECT_EQ(mouse.previousY, 200.0f);
    EXPECT_EQ(mouse.x, 310.0f);
    EXPECT_EQ(mouse.y, 180.0f);
    EXPECT_EQ(mouse.dx, 10);
    EXPECT_EQ(mouse.dy, -20);
    EXPECT_TRUE(mouse.moved);

    // Dragged past the left edge: the position reads the unsigned word, the delta stays signed.
    mouse.OnMouseMove(MAKELPARAM(-5, 180));
    EXPECT_EQ(mouse.x, 65531.0f);
    // As a 16-bit word -5 reads 65536 - 5 = 65531, which is what x holds. The delta is -5 - 310 =
    // -315, so it must be taken from the signed position kept in lastX and not from x.
    EXPECT_EQ(mouse.dx, -315);
    EXPECT_EQ(mouse.lastX, -5);

    mouse.RollOver();
    EXPECT_FALSE(mouse.moved);
}

TEST(CursorRay, ThePixelAPointIsDrawnAtLeadsBackToThatPointOnThePlane)
{
    // The second camera is turned sideways as well as down, so a mix-up of axes that the first,
    // symmetrical view could hide shows up here.
    const TestCamera cameras[] = {
        TestCamera(),
        TestCamera(D3DXVECTOR3(-40.0f, 25.0f, -60.0f), D3DXVECTOR3(10.0f, 2.0f, 5.0f)),
    };
    const D3DXVECTOR3 points[] = {{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 4.0f}, {-6.0f, 2.5f, 1.0f}};
    for (const TestCamera& camera : cameras)
        for (const D3DXVECTOR3& point : points)
        {
            float x = 0.0f, y = 0.0f;
            camera.Pixel(point, x, y);
            const PickRay ray = CursorRay(x, y, 800.0f, 600.0f, camera.projection, camera.view);
            D3DXVECTOR3 hit;
            // The plane is horizontal and must lie at the point's own height. At another height
            // the slanting ray would meet it nearer or farther away than the point.
            ASSERT_TRUE(RayPlanePoint(ray, point.y, hit));
            ExpectNear(hit, point);
        }
}

TEST(CursorRay, OriginIsTheCameraAndTheCentreLooksAlongTheView)
{
    const TestCamera camera;
    const PickRay ray = CursorRay(400.0f, 300.0f, 800.0f, 600.0f, camera.projection, camera.view);
    ExpectNear(ray.origin, D3DXVECTOR3(0.0f, 10.0f, -10.0f));
    const float s = 1.0f / std::sqrt(2.0f);
    // From (0, 10, -10) to the origin the ray falls as fast as it goes forward, so both parts are
    // 1 / sqrt(2), about 0.707.
    ExpectNear(ray.direction, D3DXVECTOR3(0.0f, -s, s), 1e-5f);

    // Straight ahead from an unturned camera at the origin, the corner ray is the lens's extent.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const PickRay corner = CursorRay(800.0f, 0.0f, 800.0f, 600.0f, camera.projection, identity);
    const float tanHalf = std::tan(D3DX_PI / 8.0f);
    // Pixel (800, 0) is the top right corner. The expected direction is about (0.552, 0.414, 1):
    // the ray has depth 1 along the view and is not scaled to length 1, so code using it must not
    // take it for a unit vector.
    ExpectNear(corner.direction, D3DXVECTOR3(tanHalf * 800.0f / 600.0f, tanHalf, 1.0f), 1e-5f);
}

TEST(CursorRay, ARayAlongThePlaneMeetsItNowhere)
{
    PickRay level;
    level.origin = D3DXVECTOR3(1.0f, 5.0f, 2.0f);
    level.direction = D3DXVECTOR3(1.0f, 0.0f, 1.0f);
    D3DXVECTOR3 point(7.0f, 8.0f, 9.0f);
    // The ray stays at height 5 and the plane is at 0. On failure the output point keeps its old
    // value, so a caller has to look at the result before using it.
    EXPECT_FALSE(RayPlanePoint(level, 0.0f, point));
    ExpectNear(point, D3DXVECTOR3(7.0f, 8.0f, 9.0f));
}

TEST_F(MouseStateTest, MovingCastsTheRayThroughTheCurrentCameraOnly)
{
    mouse.OnMouseMove(MAKELPARAM(400, 300));
    // No camera source has been set yet, so moving the mouse leaves the ray at zero.
    ExpectNear(mouse.rayDirection, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    ExpectNear(mouse.rayDirectionChange, D3DXVECTOR3(0.0f, 0.0f, 0.0f));

    TestCamera camera;
    sourceCamera = &camera;
    mouse.cameraSource = FromTestCamera;
    mouse.pickPlaneHeight = 2.0f;
    mouse.OnMouseMove(MAKELPARAM(400, 300));
    ExpectNear(mouse.rayOrigin, D3DXVECTOR3(0.0f, 10.0f, -10.0f));
    // The ray starts at height 10 and drops 8 to reach the plane at 2. At 45 degrees it also goes
    // 8 forward, from z = -10 to z = -2.
    ExpectNear(mouse.planePoint, D3DXVECTOR3(0.0f, 2.0f, -2.0f));
    const D3DXVECTOR3 first = mouse.rayDirection;
    // The direction before this move was zero, so the whole direction counts as change. It is
    // scaled by 100 in x and y and by 300 in z, giving about (0, -70.7, 212.1).
    ExpectNear(mouse.rayDirectionChange, D3DXVECTOR3(first.x * 100.0f, first.y * 100.0f, first.z * 300.0f));

    mouse.OnMouseMove(MAKELPARAM(500, 300));
    const D3DXVECTOR3 change = mouse.rayDirection - first;
    ExpectNear(mouse.rayDirectionChange,
               D3DXVECTOR3(change.x * 100.0f, change.y * 100.0f, change.z * 300.0f));
    EXPECT_GT(mouse.planePoint.x, 0.0f);
    // The roll-over clears the change but not the direction itself, which the last check of this
    // test relies on.
    mouse.RollOver();
    ExpectNear(mouse.rayDirectionChange, D3DXVECTOR3(0.0f, 0.0f, 0.0f));

    sourceCamera = nullptr; // the camera went away: the ray stays where it was
    mouse.OnMouseMove(MAKELPARAM(100, 100));
    ExpectNear(mouse.rayDirection, first + change);
}

TEST_F(MouseStateTest, WithoutAGraphicsDeviceThereIsNoCursorToPlace)
{
    MouseCursor cursor;
    mouse.OnMouseMove(MAKELPARAM(10, 10));
    mouse.RollOver();
    // The sprite is made by Place and not by the constructor, so without a device the pointer
    // simply stays null.
    cursor.Place(mouse);
    EXPECT_EQ(cursor.sprite, nullptr);
}

TEST_F(MouseStateTest, CursorFollowsTheMouseAndHidesInLevelPlay)
{
    std::unique_ptr<gfx::Device> device = gfxtest::MakeDevice(800, 600);
    if (!device) GTEST_SKIP() << "no OpenGL context";
    {
        MeshTestFolder folder("qw_cursor_test");
        const unsigned char white[4] = {255, 255, 255, 255};
        folder.WritePicture("Art Assets/Textures/MouseIcon.png", 32, 32, white);
        MouseCursor mouseCursor;
        mouse.OnMouseMove(MAKELPARAM(250, 140));
        // The position outlives the roll-over, so the cursor can be placed from it after the pass
        // has been closed.
        mouse.RollOver();
        mouseCursor.Place(mouse);
        ASSERT_NE(mouseCursor.sprite, nullptr);
        // The reference is read again after the second Place, so that call has to go on using this
        // sprite and not make a new one.
        const ScreenSprite& cursor = *mouseCursor.sprite;
        EXPECT_EQ(cursor.name, "Mouse");
        EXPECT_EQ(cursor.width, 20.0f);
        EXPECT_EQ(cursor.height, 20.0f);
        ASSERT_NE(cursor.quad, nullptr);
        EXPECT_NE(cursor.quad->texture, nullptr);
        EXPECT_EQ(cursor.quad->textureWidth, 32);
        EXPECT_EQ(cursor.x, 250.0f);
        EXPECT_EQ(cursor.y, 140.0f);
        EXPECT_EQ(cursor.z, -1.0f);
        EXPECT_TRUE(cursor.visible);
        // Drawing measures from the middle of the screen, so pixel 250 of 800 becomes -150.
        EXPECT_FLOAT_EQ(cursor.world._41, 250.0f - 400.0f) << "placed for drawing";

        GameStateManager::Instance()->Initialize();
        GameStateManager::Instance()->RegisterState<IdleState>("GSLevel");
        GameStateManager::Instance()->RegisterState<IdleState>("GSInGameMenu");
        mouse.OnMouseMove(MAKELPARAM(251, 141));
        mouse.RollOver();
        mouseCursor.Place(mouse);
        EXPECT_FALSE(cursor.visible) << "level play has no cursor";
        // The hidden cursor still follows the mouse, so it would be in the right place when shown
        // again.
        EXPECT_EQ(cursor.x, 251.0f);
        GameStateManager::Instance()->Free();

        // The sprite, whose quad points to a texture, goes first, then the two shared managers.
        // All of it happens while the device still exists.
        mouseCursor.sprite.reset();
        TextureManager::Destroy();
        MeshManager::Destroy();
    }
}
