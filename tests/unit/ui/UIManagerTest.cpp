/*
 * Checks how screen widgets are made, sized, hit by the mouse, animated, drawn and deleted. The
 * widget manager owns them and also lists them by tag; its Update works from the global mouse
 * state and screen size, and its Draw puts them in order of z. These managers and globals outlive
 * a single test, so the fixture sets them up and tears them down around each one. Most tests need
 * no graphics device, and the one that reads back pixels skips itself without it.
 */
#include "unit/graphics/MeshTestFolder.h"
#include "unit/platform/gfx/GfxTestContext.h"

#include "app/ComponentRegistry.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "core/TinyTimeManager.h"
#include "graphics/MeshManager.h"
#include "graphics/Text.h"
#include "graphics/TextureManager.h"
#include "input/MouseState.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace
{
// Red, green, blue and alpha bytes. Both colours are opaque and share no channel, so the pixel
// test can tell which widget is on top.
const unsigned char kRed[4] = {255, 0, 0, 255};
const unsigned char kBlue[4] = {0, 0, 255, 255};

// A game folder with two pictures, the widget types registered and an 800 x 600 screen.
class UIManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Widgets another test left behind would be counted and hit here.
        UI::Destroy();
        UIManager::Destroy();
        screenWidth = 800;
        screenHeight = 600;
        // Four frames of 64 x 64 side by side, which the frame tests rely on; the blue picture is
        // a single 64 x 64.
        folder.WritePicture("Art Assets/Textures/sheet.png", 256, 64, kRed);
        folder.WritePicture("Art Assets/Textures/blue.png", 64, 64, kBlue);
        device = gfxtest::MakeDevice(800, 600);
        // Without a graphics context the quad is not built, and the tests that only check widget
        // state still run.
        if (device) MeshManager::Instance()->CreateQuad();
        // The factory makes widgets by type name, so the types are registered before a test
        // creates one.
        RegisterUIComponents();
        UIManager::Instance()->Initialize();
        mouseState.Reset();
    }
    void TearDown() override
    {
        UI::Destroy();
        UIManager::Destroy();
        UIComponentFactory::Destroy();
        Text::Destroy();
        TinyTimeManager::Destroy();
        TextureManager::Destroy();
        MeshManager::Destroy();
        // The device is let go after the managers, so that what they made on it is released while
        // it still exists.
        device.reset();
        mouseState.Reset();
    }
    UIManager& ui() { return *UIManager::Instance(); }

    // The mouse at (x, y) with the left button down or up, as one pass of the game sees it.
    static void Pass(float x, float y, bool leftDown)
    {
        // The old state has to move to wasDown before down is overwritten, or the two would match
        // on every pass and no press would ever start. Passes with up, down, down give one press,
        // on the second pass.
        mouseState.left.wasDown = mouseState.left.down;
        mouseState.left.down = leftDown;
        mouseState.x = x;
        mouseState.y = y;
        UIManager::Instance()->Update();
    }

    MeshTestFolder folder{"ui_manager"};
    // Null when there is no graphics context, so a test that draws to it has to check first.
    std::unique_ptr<gfx::Device> device;
};
} // namespace

TEST_F(UIManagerTest, TheFactoryMakesBothWidgetTypesByName)
{
    UIComponentFactory* factory = UIComponentFactory::Instance();
    // Create hands back a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<UIComponent> display(factory->Create("UIDisplay"));
    std::unique_ptr<UIComponent> button(factory->Create("UIButton"));
    EXPECT_NE(dynamic_cast<UIDisplay*>(display.get()), nullptr);
    EXPECT_NE(dynamic_cast<UIButton*>(button.get()), nullptr);
    // Type names are case-sensitive, and an unknown one gives null instead of a widget.
    EXPECT_EQ(factory->Create("uibutton"), nullptr);
}

TEST_F(UIManagerTest, ANewWidgetShowsItsWholeTextureAtItsPixelSize)
{
    UIButton* button =
        ui().CreateButton("Menu", D3DXVECTOR3(400.0f, 300.0f, 2.0f), "Art Assets\\Textures\\sheet.png");
    EXPECT_EQ(button->width, 256.0f);
    EXPECT_EQ(button->height, 64.0f);
    EXPECT_EQ(button->initialWidth, 256.0f);
    EXPECT_EQ(button->quad->textureWidth, 256);
    // Until SetFrameSize is called, the whole texture counts as one frame.
    EXPECT_EQ(button->quad->frameWidth, 256);
    EXPECT_EQ(button->quad->frameColumn, 0);
    EXPECT_EQ(button->z, 2.0f);
    // The position is the widget's middle: 400 - 256 / 2 = 272 across and 300 - 64 / 2 = 268 down.
    EXPECT_EQ(button->left, 272.0f);
    EXPECT_EQ(button->top, 268.0f);
    // An unknown tag has no list, so this has to stop the test before the pointer is followed.
    ASSERT_NE(ui().FindTagList("Menu"), nullptr);
    EXPECT_EQ(ui().FindTagList("Menu")->front(), button);
    EXPECT_EQ(ui().allWidgets.size(), 1u);
}

TEST_F(UIManagerTest, AnUnreadableTextureGivesAWidgetThatCannotBeHit)
{
    testing::internal::CaptureStderr();
    UIButton* button =
        ui().CreateButton("Menu", D3DXVECTOR3(400.0f, 300.0f, 0.0f), "Art Assets\\Textures\\none.png");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(button->width, 0.0f);
    EXPECT_EQ(button->height, 0.0f);
    // A fresh press exactly on the widget's middle. The edges do not count as inside, so a
    // rectangle of no size contains no point at all.
    Pass(400.0f, 300.0f, true);
    EXPECT_FALSE(button->hovered);
    EXPECT_FALSE(button->clicked);
}

TEST_F(UIManagerTest, TheHitRectangleIsTheDrawnRectangleWithoutItsEdges)
{
    UIButton* button =
        ui().CreateButton("Menu", D3DXVECTOR3(400.0f, 300.0f, 0.0f), "Art Assets\\Textures\\sheet.png");
    // Around (400, 300) this gives 300 to 500 across and 250 to 350 down, the limits the cases
    // below probe.
    button->SetSize(200.0f, 100.0f);
    struct Case
    {
        float x, y;
        bool hovered;
    };
    // Points one pixel inside a corner hit; points exactly on a corner or on a single edge miss.
    const Case cases[] = {
        {301.0f, 251.0f, true},  {300.0f, 250.0f, false}, {499.0f, 349.0f, true},
        {500.0f, 300.0f, false}, {400.0f, 350.0f, false}, {400.0f, 300.0f, true},
    };
    for (const Case& c : cases)
    {
        Pass(c.x, c.y, false);
        EXPECT_EQ(button->hovered, c.hovered) << c.x << ", " << c.y;
    }
    // A hidden button reports nothing.
    ui().SetTagVisible(false, "Menu");
    // The last case above left the button hovered, so this pass must clear the flag, not merely
    // skip the hidden widget.
    Pass(400.0f, 300.0f, true);
    EXPECT_FALSE(button->hovered);
    EXPECT_FALSE(button->clicked);
}

TEST_F(UIManagerTest, OnlyAPressThatStartsOverTheButtonClicksItForOneFrame)
{
    UIButton* button =
        ui().CreateButton("Menu", D3DXVECTOR3(400.0f, 300.0f, 0.0f), "Art Assets\\Textures\\sheet.png");
    button->SetSize(200.0f, 100.0f);
    // Pressed outside, then held while moving onto the button.
    Pass(100.0f, 100.0f, true);
    EXPECT_FALSE(button->clicked);
    // The mouse button was already down on the pass before, so arriving over the widget hovers it
    // but starts no press.
    Pass(400.0f, 300.0f, true);
    EXPECT_TRUE(button->hovered);
    EXPECT_FALSE(button->clicked);
    Pass(400.0f, 300.0f, true);
    EXPECT_FALSE(button->clicked);
    // Released and pressed again over it: one frame of clicked.
    Pass(400.0f, 300.0f, false);
    // The pass before had the button up, so this one is a new press.
    Pass(400.0f, 300.0f, true);
    EXPECT_TRUE(button->clicked);
    // Still held: clicked drops after its one frame while hovered stays.
    Pass(400.0f, 300.0f, true);
    EXPECT_FALSE(button->clicked);
    EXPECT_TRUE(button->hovered);
}

TEST_F(UIManagerTest, AfterADisplayChangeEveryWidgetKeepsItsPlaceAndSizeOnTheScreen)
{
    UIButton* button =
        ui().CreateButton("Menu", D3DXVECTOR3(400.0f, 300.0f, 2.0f), "Art Assets\\Textures\\sheet.png");
    // Full screen on a 1600 x 1200 desktop, as ToggleFullScreen leaves the screen size.
    screenWidth = 1600;
    screenHeight = 1200;
    // Update notices the new screen size and scales each axis by new over old, here 2 for both: x
    // goes from 400 to 800 and the width from 256 to 512.
    ui().Update();
    EXPECT_FLOAT_EQ(button->x, 800.0f);
    EXPECT_FLOAT_EQ(button->y, 600.0f);
    EXPECT_FLOAT_EQ(button->width, 512.0f);
    EXPECT_FLOAT_EQ(button->height, 128.0f);
    // The remembered starting size is scaled along with the current one.
    EXPECT_FLOAT_EQ(button->initialWidth, 512.0f);
    EXPECT_FLOAT_EQ(button->left, 544.0f); // the mouse finds it where it is drawn
    // 600 + 128 / 2, so the hit rectangle has moved and grown with the picture.
    EXPECT_FLOAT_EQ(button->bottom, 664.0f);
    // A widget made after the change is placed on the new screen as it is, and moves no further.
    UIButton* later =
        ui().CreateButton("Menu", D3DXVECTOR3(100.0f, 100.0f, 2.0f), "Art Assets\\Textures\\sheet.png");
    // The screen size has not changed since the last update, so neither the new widget nor the old
    // one may be scaled again.
    ui().Update();
    EXPECT_FLOAT_EQ(later->x, 100.0f);
    EXPECT_FLOAT_EQ(later->width, 256.0f);
    EXPECT_FLOAT_EQ(button->x, 800.0f);
    screenWidth = 800;
    screenHeight = 600;
}

TEST_F(UIManagerTest, RescaleSizesAgainstTheArtsScreenOf1280By720)
{
    struct Case
    {
        int frameW, frameH; // 0: no SetFrameSize
        // Passed to Rescale. True scales the widget's present size; false takes the frame size or,
        // when none was set, fills the screen.
        bool remember;
        float expectedW, expectedH;
    };
    // The factors are 800 / 1280 = 0.625 across and 600 / 720 = 0.8333 down, so a 64 x 64 frame
    // becomes 40 x 53.33 and is no longer square.
    const Case cases[] = {
        {64, 64, false, 40.0f, 53.333336f}, // one frame of the sheet, scaled to 800 x 600
        {0, 0, false, 800.0f, 600.0f},      // a plain picture fills the screen
        {0, 0, true, 160.0f, 53.333336f},   // its own 256 x 64 taken as drawn on 1280 x 720
    };
    for (const Case& c : cases)
    {
        UIDisplay* display =
            ui().CreateDisplay("Pics", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\sheet.png");
        if (c.frameW) display->effects.SetFrameSize(c.frameW, c.frameH);
        display->Rescale(c.remember);
        EXPECT_FLOAT_EQ(display->width, c.expectedW);
        EXPECT_FLOAT_EQ(display->height, c.expectedH);
        // The rescaled size also becomes the starting size.
        EXPECT_FLOAT_EQ(display->initialWidth, c.expectedW);
        EXPECT_FLOAT_EQ(display->initialHeight, c.expectedH);
    }
    // A button's hit rectangle follows.
    UIButton* button =
        ui().CreateButton("Menu", D3DXVECTOR3(400.0f, 300.0f, 0.0f), "Art Assets\\Textures\\sheet.png");
    button->effects.SetFrameSize(64, 64);
    button->Rescale(false);
    // One frame is now 40 wide, so the right edge is 400 + 20.
    EXPECT_FLOAT_EQ(button->right, 420.0f);
}

TEST_F(UIManagerTest, NextAndPrevFrameWalkTheColumnsOfTheSheetAndStopAtTheEnds)
{
    UIButton* button =
        ui().CreateButton("Menu", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\sheet.png");
    UIEffects& effects = button->effects;
    effects.SetFrameSize(64, 64);
    // 256 / 64 columns and 64 / 64 rows. The sheet starts at column 0, so the first NextFrame
    // shows column 1.
    EXPECT_EQ(effects.frameColumns, 4);
    EXPECT_EQ(effects.frameRows, 1);
    for (const int column : {1, 2, 3})
    {
        effects.NextFrame();
        EXPECT_TRUE(effects.frameMoved);
        EXPECT_EQ(button->quad->frameColumn, column);
        EXPECT_EQ(button->quad->frameWidth, 64);
    }
    // At the last column the call changes nothing and says so through frameMoved; it does not wrap
    // to 0.
    effects.NextFrame();
    EXPECT_FALSE(effects.frameMoved);
    EXPECT_EQ(button->quad->frameColumn, 3);
    for (const int column : {2, 1, 0})
    {
        effects.PrevFrame();
        EXPECT_TRUE(effects.frameMoved);
        EXPECT_EQ(button->quad->frameColumn, column);
    }
    effects.PrevFrame();
    EXPECT_FALSE(effects.frameMoved);
    EXPECT_EQ(button->quad->frameColumn, 0);
    // The texture transform shows the frame now chosen.
    effects.NextFrame();
    // Column 1 of 4 begins a quarter of the way across the texture, and this matrix entry holds
    // the shift across.
    EXPECT_NEAR(button->quad->textureMatrix._31, 0.25f, 1e-5f);
}

TEST_F(UIManagerTest, PulseGrowsByOneUnitAFrameToTheFactorAndBackAgain)
{
    UIDisplay* display =
        ui().CreateDisplay("Pics", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\blue.png");
    display->SetSize(100.0f, 50.0f);
    // The second cycle shows that a finished pulse is back at its starting size and state, ready
    // to grow again.
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        float widest = 0.0f, tallest = 0.0f;
        // The limit of 100 makes a pulse that never turns fail the count below instead of looping
        // forever.
        int frames = 0;
        // Grow: the height is there after 10 frames, the width after 20; then the pulse turns.
        for (; frames < 100 && display->effects.pulseState == UIEffects::PulseGrowing; ++frames)
        {
            display->effects.Pulse(1.0f, 1.2f);
            widest = std::max(widest, display->width);
            tallest = std::max(tallest, display->height);
        }
        // Twenty calls take the width from 100 to 120; the 21st finds both sides at their goal and
        // only turns the pulse.
        EXPECT_EQ(frames, 21) << cycle;
        EXPECT_EQ(widest, 120.0f);
        EXPECT_EQ(tallest, 60.0f);
        EXPECT_EQ(display->width, 120.0f);
        EXPECT_EQ(display->height, 60.0f);
        for (frames = 0; frames < 100 && display->effects.pulseState == UIEffects::PulseShrinking; ++frames)
            display->effects.Pulse(1.0f, 1.2f);
        // The way back takes the same 20 steps and one call to turn.
        EXPECT_EQ(frames, 21) << cycle;
        EXPECT_EQ(display->width, 100.0f);
        EXPECT_EQ(display->height, 50.0f);
    }
}

TEST_F(UIManagerTest, FadesMoveTheQuadColourByFrameTimeAndReportWhenDone)
{
    UIDisplay* display =
        ui().CreateDisplay("Pics", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\blue.png");
    // A reference to the quad's own colour, so each check below reads what the last fade call left
    // there.
    D3DXCOLOR& colour = display->quad->colour;
    UIEffects& effects = display->effects;
    // Fades move by speed times frame time. At speed 4 that is 0.4 a call: 1, 0.6, 0.2, then 0.
    frameTime = 0.1;
    effects.FadeToBlack(4.0f);
    EXPECT_FLOAT_EQ(colour.r, 0.6f);
    EXPECT_FALSE(effects.fadeDone);
    effects.FadeToBlack(4.0f);
    EXPECT_FALSE(effects.fadeDone);
    effects.FadeToBlack(4.0f); // 0.2 - 0.4 stops at 0
    EXPECT_TRUE(effects.fadeDone);
    EXPECT_EQ(colour.r, 0.0f);
    EXPECT_EQ(colour.a, 1.0f); // alpha is not faded

    // Cleared by hand, since the finished fade left it set and the loop below would otherwise not
    // run. At speed 3 the colour climbs 0.3 a call and is held at 1 on the fourth.
    effects.fadeDone = false;
    for (int i = 0; i < 4 && !effects.fadeDone; ++i)
        effects.FadeFromBlack(3.0f);
    EXPECT_TRUE(effects.fadeDone);
    EXPECT_EQ(colour.g, 1.0f);

    // Alpha falls 3 per second while it is not below 0, then stays.
    for (int i = 0; i < 10; ++i)
        effects.FadeOutQuad();
    // In steps of 0.3 alpha runs 1, 0.7, 0.4, 0.1, -0.2. The last step starts no lower than 0, so
    // it cannot end more than 0.3 below it.
    EXPECT_LT(colour.a, 0.0f);
    EXPECT_GT(colour.a, -0.31f);
    const float stopped = colour.a;
    effects.FadeOutQuad();
    EXPECT_EQ(colour.a, stopped);
    // The frame time is global, so it is put back to 0 for the tests that follow.
    frameTime = 0.0;
}

TEST_F(UIManagerTest, EqualZIsDrawnInCreationOrderAndSmallerZFirst)
{
    UIDisplay* a = ui().CreateDisplay("One", D3DXVECTOR3(0.0f, 0.0f, 1.0f), "Art Assets\\Textures\\blue.png");
    UIDisplay* b = ui().CreateDisplay("Two", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\blue.png");
    UIDisplay* c = ui().CreateDisplay("One", D3DXVECTOR3(0.0f, 0.0f, 1.0f), "Art Assets\\Textures\\blue.png");
    UIDisplay* d = ui().CreateDisplay("Two", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\blue.png");
    // With no device nothing reaches a screen, but the draw order is still worked out.
    ui().Draw(nullptr);
    // The two widgets at z 0 come first, then the two at z 1, each pair in the order it was made.
    EXPECT_EQ(ui().DrawOrder(), (std::vector<UIComponent*>{b, d, a, c}));
    // After a's z drops to b's, creation order decides between them, not last frame's order.
    a->z = 0.0f;
    ui().Draw(nullptr);
    // The last order had a in third place; it now leads b and d because it was made before them.
    EXPECT_EQ(ui().DrawOrder(), (std::vector<UIComponent*>{a, b, d, c}));
}

TEST_F(UIManagerTest, RemoveTagDeletesThatTagsWidgetsAndIgnoresAnUnknownTag)
{
    ui().CreateDisplay("Dwarf", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\blue.png");
    UIButton* kept =
        ui().CreateButton("Menu", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\blue.png");
    ui().CreateDisplay("Dwarf", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\blue.png");
    // Fills the draw order, so that the removal below has stale entries to take out.
    ui().Draw(nullptr);

    ui().RemoveTag("never made");
    // An unknown tag leaves both the widgets and the draw order as they were.
    EXPECT_EQ(ui().allWidgets.size(), 3u);
    EXPECT_EQ(ui().DrawOrder().size(), 3u);

    ui().RemoveTag("Dwarf");
    EXPECT_FALSE(ui().HasTag("Dwarf"));
    ASSERT_EQ(ui().allWidgets.size(), 1u);
    EXPECT_EQ(ui().allWidgets[0].get(), kept);
    // There was no Draw since the removal, so RemoveTag itself must drop the deleted widgets from
    // the draw order.
    EXPECT_EQ(ui().DrawOrder(), (std::vector<UIComponent*>{kept}));
    Pass(0.0f, 0.0f, false); // the update walks only living widgets
    // The kept button is centred on (0, 0), where the mouse is, so the update did reach it.
    EXPECT_TRUE(kept->hovered);
}

// One dialogue's pages go and the other dialogue's stay under the same tag; a widget of another
// tag named by mistake is left alone, and the tag goes once its last widget has.
TEST_F(UIManagerTest, RemoveWidgetsDeletesOnlyTheWidgetsNamed)
{
    const D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
    UIComponent* mine = ui().CreateDisplay("Dwarf", at, "Art Assets\\Textures\\blue.png");
    UIComponent* theirs = ui().CreateDisplay("Dwarf", at, "Art Assets\\Textures\\blue.png");
    UIComponent* menu = ui().CreateButton("Menu", at, "Art Assets\\Textures\\blue.png");
    UIComponent* alsoMine = ui().CreateDisplay("Dwarf", at, "Art Assets\\Textures\\blue.png");
    // Puts all four in the draw order before some of them are deleted.
    ui().Draw(nullptr);

    // The menu button is in the list but not under this tag, so only the first and the last widget
    // made may go.
    ui().RemoveWidgets("Dwarf", {mine, menu, alsoMine});
    ASSERT_TRUE(ui().HasTag("Dwarf"));
    EXPECT_EQ(*ui().FindTagList("Dwarf"), (std::vector<UIComponent*>{theirs}));
    EXPECT_EQ(*ui().FindTagList("Menu"), (std::vector<UIComponent*>{menu}));
    ASSERT_EQ(ui().allWidgets.size(), 2u);
    // The survivors keep the order in which they were made.
    EXPECT_EQ(ui().allWidgets[0].get(), theirs);
    EXPECT_EQ(ui().allWidgets[1].get(), menu);
    // Again without a new Draw: the draw order must lose the deleted widgets at the time of
    // removal.
    EXPECT_EQ(ui().DrawOrder(), (std::vector<UIComponent*>{theirs, menu}));

    // A living widget named under an unknown tag stays, and an empty list removes nothing.
    ui().RemoveWidgets("never made", {theirs});
    ui().RemoveWidgets("Dwarf", {});
    EXPECT_EQ(ui().allWidgets.size(), 2u);
    ui().RemoveWidgets("Dwarf", {theirs});
    // An emptied tag disappears altogether and does not linger with an empty list.
    EXPECT_FALSE(ui().HasTag("Dwarf"));
    EXPECT_EQ(ui().allWidgets.size(), 1u);
    Pass(0.0f, 0.0f, false); // the update walks only living widgets
    EXPECT_TRUE(static_cast<UIButton*>(menu)->hovered);
}

TEST_F(UIManagerTest, TheDumpListsEveryTagWithItsWidgets)
{
    UIButton* button =
        ui().CreateButton("Menu", D3DXVECTOR3(400.0f, 300.0f, 0.0f), "Art Assets\\Textures\\sheet.png");
    // Made second but expected first in the dump, so the tags are not listed in creation order.
    ui().CreateDisplay("Back", D3DXVECTOR3(0.0f, 0.0f, 0.0f), "Art Assets\\Textures\\blue.png")->visible =
        false;
    // Rests the mouse on the button with nothing pressed, which gives the hovered true and clicked
    // false looked for below.
    Pass(400.0f, 300.0f, false);
    // The list of dump sections is shared, so it is emptied before the test adds its own and again
    // afterwards.
    ClearDumpSections();
    AddDumpSection(DumpUI);
    const std::string dump = BuildStateDump(0);
    ClearDumpSections();
    EXPECT_NE(dump.find("\"ui\":{\"Back\":[{\"type\":\"UIDisplay\",\"visible\":false,"), std::string::npos)
        << dump;
    // Matches the whole entry, so a field added, renamed or moved breaks this test. The
    // backslashes of the path are doubled in the dump as JSON requires, and doubled once more in
    // this literal.
    EXPECT_NE(
        dump.find("\"Menu\":[{\"type\":\"UIButton\",\"visible\":true,\"position\":[400,300,0],\"width\":256,"
                  "\"height\":64,\"frameColumn\":0,\"texture\":\"Art Assets\\\\Textures\\\\sheet.png\","
                  "\"hovered\":true,\"clicked\":false}]"),
        std::string::npos)
        << dump;
    (void)button;
}

TEST_F(UIManagerTest, WidgetsAreDrawnAtTheirScreenPlaceWithLargerZOnTop)
{
    if (!device) GTEST_SKIP() << "no OpenGL context";
    UIDisplay* red =
        ui().CreateDisplay("A", D3DXVECTOR3(200.0f, 150.0f, 1.0f), "Art Assets\\Textures\\sheet.png");
    red->SetSize(100.0f, 100.0f);
    // Made after the red one but with a smaller z, so it is drawn first and ends up underneath. It
    // keeps its 64 x 64 size.
    ui().CreateDisplay("B", D3DXVECTOR3(240.0f, 150.0f, 0.5f), "Art Assets\\Textures\\blue.png");
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(device->BeginScene());
    ui().Draw(device.get());
    device->EndScene();
    const gfxtest::Picture picture = gfxtest::Read(*device, device->GetBackBuffer());
    // Compares one pixel with a colour, channels running from 0 to 1, and allows 0.05 for
    // rounding.
    const auto is = [&](int x, int y, float r, float g, float b)
    {
        const gfxtest::Pixel p = picture.At(x, y);
        return std::abs(p.r - r) < 0.05f && std::abs(p.g - g) < 0.05f && std::abs(p.b - b) < 0.05f;
    };
    EXPECT_TRUE(is(160, 110, 1, 0, 0)); // red covers 150..250 x 100..200
    EXPECT_TRUE(is(240, 150, 1, 0, 0)); // ... over the blue, whose z is smaller
    EXPECT_TRUE(is(260, 150, 0, 0, 1)); // blue covers 208..272 x 118..182
    // The last three points lie five pixels outside the red square's left, top and bottom edges,
    // so a widget drawn too large or shifted shows up.
    EXPECT_TRUE(is(145, 150, 0, 0, 0));
    EXPECT_TRUE(is(200, 95, 0, 0, 0));
    EXPECT_TRUE(is(200, 205, 0, 0, 0));

    // Hidden widgets are not drawn.
    ui().SetTagVisible(false, "A");
    device->Clear(0, nullptr, gfx::CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(device->BeginScene());
    ui().Draw(device.get());
    device->EndScene();
    // This point was red in the first picture; with the widget hidden, only the black of the clear
    // is left.
    EXPECT_TRUE(gfxtest::Read(*device, device->GetBackBuffer()).At(160, 110).r < 0.05f);
}

TEST_F(UIManagerTest, TheUIsSpritesFillTheScreenAndClearDeletesThemWithTheQueuedText)
{
    UI& screens = *UI::Instance();
    ScreenSprite* win = screens.AddSprite("Art Assets\\Textures\\blue.png", 400.0f, 300.0f, 0.0f);
    // A screen sprite is stretched to the whole screen, whatever the size of its picture; the
    // frame stays the texture's own 64.
    EXPECT_EQ(win->width, 800.0f);
    EXPECT_EQ(win->height, 600.0f);
    EXPECT_EQ(win->kind, SPRITE_PICTURE);
    EXPECT_EQ(win->quad->frameWidth, 64);
    // Hovered is set by hand on a hidden sprite, so the update has to clear it.
    win->hovered = true;
    win->visible = false;
    screens.Update();
    EXPECT_FALSE(win->hovered);

    // Indexing the map is enough to add an entry under this key, which gives Clear some queued
    // text to drop.
    Text::Instance()->customTexts["12"];
    screens.Clear();
    EXPECT_TRUE(screens.sprites.empty());
    EXPECT_TRUE(Text::Instance()->customTexts.empty());
}
