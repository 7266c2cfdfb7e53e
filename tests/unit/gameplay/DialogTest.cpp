// The dwarf and his dialogue: a touch starts him talking and the dialogue holds the characters
// through its two pictures, then the gate below opens and lets them go.
#include "gameplay/Dialog.h"
#include "gameplay/Dwarf.h"
#include "gameplay/UnlockableDoor.h"
#include "gameplay/XB360Input.h"

#include "DoorScene.h"
#include "graphics/CameraBase.h"
#include "objects/GameObjectManager.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"
#include "unit/input/FakeController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace character_test;
using namespace door_test;

namespace
{
// Shown() is compared with this string character for character, so the widget's quad must keep the
// path just as it stands in the dwarf's properties, backslashes included.
const char* const kFirst = "Art Assets\\Textures\\default_Red_Tex.png";   // no0, shown first
const char* const kSecond = "Art Assets\\Textures\\default_Blue_Tex.png"; // no1

// DwarfAt() fills dialog, talker and gate, and each call overwrites the first two. A test with two
// dwarfs has to save the earlier pointers itself. When a call makes no gate, the gate pointer is
// left as it was.
class DialogTest : public DoorScene
{
  protected:
    // The dwarf, 8 x 16, standing on the floor at x; his gate 20 further on, under him.
    GameObject* DwarfAt(float x, bool withGate = true, const std::string& activated = "0")
    {
        GameObject* dwarf = Add("Dwarf", At(x, kHeight / 2) + Box(8.0f, kHeight) +
                                             "<Component type=\"Dwarf\"><IsActivated value=\"" + activated +
                                             "\"/></Component><Component type=\"Dialog\"><Dialogue no0=\"" +
                                             kFirst + "\" no1=\"" + kSecond + "\"/></Component>");
        if (withGate)
        {
            // The gate is 60 high with its centre at 30, so it stands on the floor, and it spans x
            // + 15 to x + 25 while the dwarf spans x - 4 to x + 4. It must be the dwarf's child
            // before Start(), since the dialogue ends differently when he has no gate under him.
            gate = Add("Gate", At(x + 20.0f, 30.0f) + "<Component type=\"Renderable\"/>" + Box(10.0f, 60.0f) +
                                   "<Component type=\"UnlockableDoor\"/>");
            dwarf->transform->AddChild(gate->transform);
        }
        dialog = dwarf->GetComponent<Dialog>();
        talker = dwarf->GetComponent<Dwarf>();
        return dwarf;
    }

    // The picture on the screen, or "" when none is.
    std::string Shown() const
    {
        // Visible pages are joined into one string. If both showed at once the result would be the
        // two paths in a row and match neither, so comparing with one path also proves that the
        // other page is hidden.
        std::string shown;
        for (const UIDisplay* page : dialog->pageWidgets)
            if (page->visible) shown += page->quad->textureFile;
        return shown;
    }

    // E pressed for one pass and let go.
    void PressE() { Tap('E'); }

    Dialog* dialog = nullptr;
    Dwarf* talker = nullptr;
    GameObject* gate = nullptr;
};
} // namespace

TEST_F(DialogTest, ATouchShowsTheFirstPictureAndHoldsTheCharacterTillTheGateHasFaded)
{
    Add("Camera",
        At(0.0f, 40.0f, -300.0f) + "<Component type=\"CameraBase\"><Camera type=\"3\"/></Component>");
    GameObject* ridaz = Character("Ridaz", 0, 0, 0.0f);
    DwarfAt(40.0f);
    Start();
    EXPECT_EQ(Shown(), "") << "nothing before he is touched";
    EXPECT_FALSE(dialog->running);

    Down('D');
    // The touch sets talking, and the dialogue starts from that flag, not from the contact itself.
    // That is why one more pass follows before running and the first picture are checked.
    ASSERT_TRUE(PassUntil([&] { return talker->talking == 1; }, 120)) << "Ridaz runs into the dwarf";
    EXPECT_TRUE(SoundList::Played("DwarfTalk"));
    Pass();
    EXPECT_TRUE(dialog->running);
    EXPECT_EQ(Shown(), kFirst) << "no0 at once";
    // The place is taken once the dialogue is running, so the run up to the dwarf does not count.
    // It serves again at the end, where Ridaz must get more than 5 units to the left of it.
    const float heldAt = ridaz->transform->position.x;
    Passes(30);
    EXPECT_NEAR(ridaz->transform->position.x, heldAt, 0.5f) << "D is still down, but Ridaz is held";
    Release('D');
    Pass();

    PressE();
    EXPECT_EQ(Shown(), kSecond) << "E shows no1";
    Passes(10);
    EXPECT_EQ(Shown(), kSecond) << "until the next E";

    PressE();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(dialog->finished) << "a third of a second first";
    // At 60 passes a second the third of a second is 20 passes. These 16 stay short of it even
    // with what the key tap used, and the next four are enough to complete it.
    Passes(16);
    EXPECT_FALSE(dialog->doorUnlocked);
    EXPECT_EQ(gate->renderable->renderAlpha, 1.0f);
    Passes(4);
    EXPECT_TRUE(dialog->finished);
    EXPECT_TRUE(dialog->doorUnlocked);
    EXPECT_TRUE(talker->done);
    EXPECT_EQ(talker->talking, 0);
    Pass();
    EXPECT_LT(gate->renderable->renderAlpha, 1.0f) << "the gate starts to fade";
    EXPECT_TRUE(dialog->running) << "and the characters wait for it";

    // The dialogue is finished by now, but running stays set until the gate has faded, and running
    // is what holds the characters. The limit of 180 passes allows three seconds for the fade.
    ASSERT_TRUE(PassUntil([&] { return !dialog->running; }, 180)) << "the faded gate lets them go";
    EXPECT_FALSE(gate->colliders.Find<OBB>()->active);
    PressE();
    EXPECT_EQ(Shown(), "") << "a finished dialogue never runs again";
    EXPECT_FALSE(dialog->running);
    // The dwarf here is solid: Ridaz can run back the way it came.
    Down('A');
    Passes(30);
    EXPECT_LT(ridaz->transform->position.x, heldAt - 5.0f) << "Ridaz runs again";
}

TEST_F(DialogTest, IsActivatedStartsOnTheFirstFrameAndHoldsTheCharactersWithoutATouch)
{
    GameObject* ridaz = Character("Ridaz", 0, 0, -100.0f);
    // The last argument leaves the rabbit deaf to the keys. It must be given the dialogue all the
    // same, so that every character is held and not just the one being played.
    GameObject* rabbit = Character("Rabbit", 1, 0, -130.0f, 0.0f, false);
    DwarfAt(40.0f, true, "1");
    Start();
    Pass();
    EXPECT_TRUE(dialog->running);
    EXPECT_EQ(Shown(), kFirst);
    EXPECT_EQ(ridaz->GetComponent<PlayerInput>()->dialogue, dialog);
    EXPECT_EQ(rabbit->GetComponent<PlayerInput>()->dialogue, dialog);

    Down('A');
    Passes(20);
    EXPECT_NEAR(ridaz->transform->position.x, -100.0f, 0.5f) << "held far from the dwarf";
    Release('A');
    PressE();
    EXPECT_EQ(Shown(), kSecond);
    PressE();
    EXPECT_EQ(Shown(), "");
}

TEST_F(DialogTest, ThePadsBDismissesThePagesToo)
{
    fakepad::connected = true;
    fakepad::buttons = 0;
    padState.reader = fakepad::Read;
    GameObject* ridaz = Character("Ridaz", 0, PAD, 0.0f);
    DwarfAt(40.0f, true, "1");
    Start();
    Pass();
    EXPECT_EQ(ridaz->GetComponent<XB360Input>()->dialogue, dialog);
    // Each turn is one pass with B down and one with it up. The pass without buttons separates the
    // presses, so the first B brings the second picture and the next B clears the screen.
    for (const char* next : {kSecond, ""})
    {
        fakepad::buttons = XINPUT_GAMEPAD_B;
        Pass();
        fakepad::buttons = 0;
        Pass();
        EXPECT_EQ(Shown(), next);
    }
}

TEST_F(DialogTest, WithoutAGateBelowTheEndOfTheDialogueLetsTheCharactersGo)
{
    GameObject* ridaz = Character("Ridaz", 0, 0, 0.0f);
    DwarfAt(100.0f, false, "1");
    Start();
    Pass();
    PressE();
    PressE();
    // Thirty passes are half a second, enough for the third of a second that follows the last
    // page. With no gate to wait for, the dialogue has to clear running itself, or the characters
    // would stay held for good.
    ASSERT_TRUE(PassUntil([&] { return dialog->finished; }, 30));
    EXPECT_TRUE(dialog->doorUnlocked);
    EXPECT_FALSE(dialog->running) << "no gate would ever clear it";
    Down('D');
    Passes(30);
    EXPECT_GT(ridaz->transform->position.x, 5.0f);
}

TEST_F(DialogTest, AKeyPressedBeforeHeSpeaksSkipsNothingAndPausingHidesThePage)
{
    Character("Ridaz", 0, 0, 0.0f);
    DwarfAt(40.0f);
    Start();
    // The request must be dropped, not stored. A stored one would dismiss the first picture as
    // soon as the dwarf began to talk.
    dialog->RequestAdvance();
    EXPECT_FALSE(dialog->advanceRequested) << "not running yet";

    // Setting the flag by hand does what a touch would do, so this test needs no run into the
    // dwarf.
    talker->talking = 1;
    Pass();
    EXPECT_EQ(Shown(), kFirst);
    GameObjectManager::Instance()->paused = true;
    Pass();
    EXPECT_EQ(Shown(), "") << "hidden while paused";
    GameObjectManager::Instance()->paused = false;
    Pass();
    EXPECT_EQ(Shown(), kFirst) << "and back after";
    // The count is still zero with the first picture back on the screen, so hiding a page for a
    // pause does not count as dismissing it.
    EXPECT_EQ(dialog->pagesShown, 0);
}

TEST_F(DialogTest, ThePagesAreLaidOutFullWidthOverTheLowerScreenAndRemovedWithTheLevel)
{
    DwarfAt(40.0f, false, "1");
    Start();
    Pass();
    // The widgets are stored last page first: with two pages, index 1 holds no0 and index 0 holds
    // no1.
    const UIDisplay* page = dialog->pageWidgets[1];
    EXPECT_EQ(page->quad->textureFile, kFirst);
    EXPECT_FLOAT_EQ(page->width, static_cast<float>(screenWidth));
    // On a screen 600 high, for example, the page is 330 high and its y is 438.
    EXPECT_FLOAT_EQ(page->height, 0.55f * static_cast<float>(screenHeight));
    EXPECT_FLOAT_EQ(page->y, 0.73f * static_cast<float>(screenHeight));
    EXPECT_TRUE(UIManager::Instance()->HasTag("Dwarf"));
    GameObjectManager::Instance()->Free();
    EXPECT_FALSE(UIManager::Instance()->HasTag("Dwarf"));
}

// The editor deletes one dwarf of two (or a copy of him): his pages go, the other's stay and show.
TEST_F(DialogTest, FreeingOneDialogueLeavesTheOthersPages)
{
    GameObject* doomed = DwarfAt(400.0f, false, "0");
    Dialog* doomedDialog = dialog;
    DwarfAt(40.0f, false, "1");
    Start();
    ASSERT_EQ(doomedDialog->pageWidgets.size(), 2u);
    // This is a copy of the list, taken before the other dwarf is deleted, so the later comparison
    // does not depend on what the deletion does to the dialogue's own vector.
    const std::vector<UIDisplay*> kept = dialog->pageWidgets;
    ASSERT_EQ(kept.size(), 2u);

    doomed->FreeComponents();
    // The manager has to let go of the object before the test deletes it. Otherwise the later
    // Pass() and Free() would reach a dangling pointer.
    ASSERT_TRUE(GameObjectManager::Instance()->Release(doomed));
    delete doomed;
    const UIManager::TagList* pages = UIManager::Instance()->FindTagList("Dwarf");
    ASSERT_NE(pages, nullptr);
    // Both dwarfs' pages share one tag, so the whole list is compared: it must hold exactly the
    // survivor's two pages, in their order.
    EXPECT_EQ(*pages, (UIManager::TagList(kept.begin(), kept.end())));
    Pass();
    EXPECT_EQ(Shown(), kFirst) << "the dwarf left standing still talks";

    // Initialized again, a dialogue makes its pages anew rather than adding to the old ones.
    dialog->Initialize();
    EXPECT_EQ(UIManager::Instance()->FindTagList("Dwarf")->size(), 2u);
    GameObjectManager::Instance()->Free();
    EXPECT_FALSE(UIManager::Instance()->HasTag("Dwarf"));
}
