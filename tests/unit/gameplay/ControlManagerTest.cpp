/*
 * Runs two characters that share one set of controls and checks that exactly one of them has
 * control after each switch request. A request comes from M on the keyboard or Y on the pad, and
 * the input component, the CharacterSwitch flag, the camera and the portrait all have to follow it
 * together. Pair builds and starts the scene, and Watch then counts the changes on each character
 * pass by pass. The order in which the characters are created is varied, because a request handled
 * halfway through the list could otherwise swap one of them twice or not at all.
 */
#include "gameplay/ControlManager.h"

#include "CharacterScene.h"
#include "gameplay/CharacterSwitch.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/XB360Input.h"
#include "ui/UIManager.h"
#include "unit/input/FakeController.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
class ControlManagerTest : public CharacterScene
{
  protected:
    // The two characters, listed in the given order; character 0 starts with control.
    void Pair(bool zeroFirst)
    {
        // Only the order of creation differs between the branches. Ridaz is character 0 and begins
        // with control either way.
        if (zeroFirst) ridaz = Character("Ridaz", 0, FLOATS | SWITCHES, 0.0f);
        rabbit = Character("Rabbit", 1, SPRING | DOUBLE_JUMP | SWITCHES, 60.0f, 0.0f, false);
        if (!zeroFirst) ridaz = Character("Ridaz", 0, FLOATS | SWITCHES, 0.0f);
        Start();
        Settle(ridaz);
    }

    bool Controls(GameObject* character) { return Get<PlayerInput>(character)->active; }
    bool Followed(GameObject* character) { return Get<CameraMovement>(character)->tracking; }

    // The one HUD portrait shown, or nullptr when none or several are.
    static const UIComponent* ShownPortrait()
    {
        const UIComponent* shown = nullptr;
        const UIManager::TagList* hud = UIManager::Instance()->FindTagList("HUD");
        // A missing HUD list is replaced by an empty one, so the result is nullptr instead of a
        // crash.
        for (const UIComponent* widget : hud ? *hud : UIManager::TagList{})
        {
            if (!widget->visible) continue;
            if (shown) return nullptr;
            shown = widget;
        }
        return shown;
    }

    // Passes while counting the changes of control on each character.
    void Watch(int passes)
    {
        for (int i = 0; i < passes; ++i)
        {
            // Compared before and after every single pass, so a swap that is undone a pass later
            // counts as 2 and does not go unnoticed.
            const bool before0 = Controls(ridaz), before1 = Controls(rabbit);
            Pass();
            swaps0 += before0 != Controls(ridaz);
            swaps1 += before1 != Controls(rabbit);
            EXPECT_FALSE(Controls(ridaz) && Controls(rabbit)) << "never both at once, pass " << i;
        }
    }

    GameObject* ridaz = nullptr;
    GameObject* rabbit = nullptr;
    int swaps0 = 0;
    int swaps1 = 0;
};
} // namespace

TEST_F(ControlManagerTest, OneMPressSwapsControlOnceOnBothCharacters)
{
    for (const bool zeroFirst : {true, false})
    {
        // The fixture has already run SetUp once, so the old scene is freed before SetUp builds a
        // new one for each order.
        GameObjectManager::Instance()->Free();
        SetUp();
        swaps0 = swaps1 = 0;
        Pair(zeroFirst);
        ASSERT_TRUE(Controls(ridaz));
        ASSERT_TRUE(Get<CharacterSwitch>(ridaz)->controlled);
        ASSERT_FALSE(Get<CharacterSwitch>(rabbit)->controlled);
        Pass();
        EXPECT_TRUE(Followed(ridaz) && !Followed(rabbit)) << "the camera follows the controlled character";
        const UIComponent* ridazPortrait = ShownPortrait();
        EXPECT_NE(ridazPortrait, nullptr) << "the controlled character's portrait, alone";

        Down('M');
        Watch(30); // held down: still one press
        Release('M');
        Watch(30);
        EXPECT_EQ(swaps0, 1) << (zeroFirst ? "character 0 listed first" : "character 1 listed first");
        EXPECT_EQ(swaps1, 1);
        EXPECT_TRUE(Get<CharacterSwitch>(rabbit)->controlled);
        EXPECT_FALSE(ControlManager::SwitchRequest);
        EXPECT_NE(ShownPortrait(), nullptr);
        EXPECT_NE(ShownPortrait(), ridazPortrait) << "the portrait follows control";
        EXPECT_TRUE(Followed(rabbit) && !Followed(ridaz)) << "and so does the camera";

        // Each further press, from whichever keyboard has control, swaps once more.
        for (int press = 2; press <= 5; ++press)
        {
            // With the first press above this makes five, an odd number, so the rabbit ends up in
            // control. The sixth press below gives it back to Ridaz.
            Tap('M');
            Watch(30);
            EXPECT_EQ(swaps0, press);
            EXPECT_EQ(swaps1, press);
        }
        EXPECT_TRUE(Controls(rabbit));
        Tap('M');
        Watch(30);
        EXPECT_TRUE(Controls(ridaz));
        EXPECT_TRUE(Followed(ridaz) && !Followed(rabbit));
        EXPECT_EQ(ShownPortrait(), ridazPortrait);
    }
}

TEST_F(ControlManagerTest, AfterASwitchOnlyTheOtherCharacterResponds)
{
    Pair(true);
    Down('D');
    Passes(10);
    Tap('M');
    Passes(5);
    // Measured after the switch has had five passes to finish, so the distance run before it does
    // not count.
    const float ridazAt = ridaz->transform->position.x;
    const float rabbitAt = rabbit->transform->position.x;
    EXPECT_FALSE(Get<::Run>(ridaz)->moveRight) << "control handed away stops the character";

    Passes(60); // D still held
    EXPECT_NEAR(ridaz->transform->position.x, ridazAt, 3.0f) << "the first character stands still";
    EXPECT_GT(rabbit->transform->position.x, rabbitAt + 30.0f) << "the other one runs";
}

TEST_F(ControlManagerTest, QuickPressesNeverSwapTheCharactersOutOfStep)
{
    // The second press comes 1 to 8 passes after the first is released, which moves it across the
    // stages of a switch still in progress, for both creation orders.
    for (const bool zeroFirst : {true, false})
        for (int gap = 0; gap < 8; ++gap)
        {
            GameObjectManager::Instance()->Free();
            SetUp();
            swaps0 = swaps1 = 0;
            Pair(zeroFirst);
            Down('M');
            Watch(1);
            Release('M');
            Watch(1 + gap);
            Down('M');
            Watch(1);
            Release('M');
            Watch(40);
            // A press during a switch is dropped or waits for it; either way both swap alike.
            EXPECT_EQ(swaps0, swaps1) << "gap " << gap << (zeroFirst ? "" : ", character 1 first");
            // Equal counts alone would also hold if both characters had control or neither did, so
            // this checks that exactly one has it.
            EXPECT_NE(Controls(ridaz), Controls(rabbit));
            EXPECT_EQ(Get<CharacterSwitch>(ridaz)->controlled, Controls(ridaz));
            EXPECT_EQ(Get<CharacterSwitch>(rabbit)->controlled, Controls(rabbit));
            EXPECT_FALSE(Get<PlayerInput>(ridaz)->switchRequested ||
                         Get<PlayerInput>(rabbit)->switchRequested)
                << "no request left over to fire later";
        }
}

TEST_F(ControlManagerTest, WithAPadAtTheStartTheKeyboardIsOffAndYSwitches)
{
    // The pad has to be connected before Pair, because the choice between pad and keyboard is made
    // when the scene starts.
    fakepad::connected = true;
    fakepad::buttons = 0;
    padState.reader = fakepad::Read;
    Pair(true);
    EXPECT_FALSE(Controls(ridaz) || Controls(rabbit)) << "the keyboard is off for both";
    EXPECT_TRUE(Get<XB360Input>(ridaz)->active);
    EXPECT_FALSE(Get<XB360Input>(rabbit)->active);

    Tap('M');
    Watch(20);
    EXPECT_TRUE(Get<CharacterSwitch>(ridaz)->controlled) << "M does nothing";

    // Y, then the d-pad runs the other character and A makes it jump.
    fakepad::buttons = XINPUT_GAMEPAD_Y;
    // Y is down for a single pass and then released, so it counts as one press.
    Pass();
    fakepad::buttons = 0;
    Passes(20);
    EXPECT_FALSE(Get<XB360Input>(ridaz)->active);
    EXPECT_TRUE(Get<XB360Input>(rabbit)->active);
    EXPECT_TRUE(Get<CharacterSwitch>(rabbit)->controlled);

    const float start = rabbit->transform->position.x;
    fakepad::buttons = XINPUT_GAMEPAD_DPAD_LEFT;
    Passes(30);
    EXPECT_LT(rabbit->transform->position.x, start - 20.0f);
    fakepad::buttons = XINPUT_GAMEPAD_A;
    Pass();
    Pass();
    EXPECT_GT(Body(rabbit)->linearVelocity.y, 100.0f) << "A jumps";
    // The fake pad's state is global and outlives the fixture, so it is unplugged for the tests
    // that follow.
    fakepad::connected = false;
}
