// The arrow over the character in control: it bounces there after the start and after each
// switch, turning, and fades out over its last bounces.
#include "gameplay/CharacterArrowIndicator.h"
#include "GroupScene.h"
#include "gameplay/CharacterSwitch.h"
#include "graphics/Renderable.h"
#include "unit/input/FakeController.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
class CharacterArrowIndicatorTest : public GroupScene
{
  protected:
    // With pad, controller 0 is connected at the start and the pad has control.
    void Begin(bool pad = false)
    {
        fakepad::connected = pad;
        fakepad::buttons = 0;
        padState.reader = fakepad::Read;
        ridaz = Character("Ridaz", 0, FLOATS | SWITCHES, 0.0f);
        rabbit = Character("Rabbit", 1, DOUBLE_JUMP | SWITCHES, 60.0f, 0.0f, false);
        arrow = Add("Arrow", At(0.0f, 100.0f) + Visible() + "<Component type=\"CharacterArrowIndicator\"/>");
        Group("", ridaz, rabbit)->transform->AddChild(arrow->transform);
        Start();
    }
    void TearDown() override
    {
        fakepad::connected = false;
        GroupScene::TearDown();
    }
    CharacterArrowIndicator& Indicator() { return *arrow->GetComponent<CharacterArrowIndicator>(); }
    float Alpha() const { return arrow->renderable->renderAlpha; }
    // Over the character's head: its x, and above the top of its box.
    static bool Over(const GameObject* arrowObject, GameObject* character)
    {
        const D3DXVECTOR3& at = arrowObject->transform->position;
        return std::abs(at.x - character->transform->position.x) < 0.01f &&
               at.y >= Get<::Run>(character)->obb->boundsMax.y - 0.01f;
    }

    GameObject* ridaz = nullptr;
    GameObject* rabbit = nullptr;
    GameObject* arrow = nullptr;
};
} // namespace

TEST_F(CharacterArrowIndicatorTest, BouncesOverTheControlledCharacterAndFadesOut)
{
    Begin();
    EXPECT_EQ(arrow->transform->scale, D3DXVECTOR3(0.4f, 0.8f, 0.4f));
    CharacterArrowIndicator& indicator = Indicator();
    Pass();
    const float turnedFrom = arrow->transform->angleY;
    Pass();
    EXPECT_FLOAT_EQ(arrow->transform->angleY, turnedFrom + 8.0f) << "it turns as it bounces";
    float highest = 0.0f;
    int frames = 2;
    for (; frames < 600 && Alpha() > 0.0f; ++frames)
    {
        Pass();
        EXPECT_TRUE(Over(arrow, ridaz)) << "frame " << frames;
        highest = std::max(highest, indicator.height);
        if (indicator.bounceCount < CharacterArrowIndicator::FadingBounce)
        {
            EXPECT_EQ(Alpha(), 1.0f) << "fully shown before its third bounce, frame " << frames;
        }
    }
    EXPECT_FLOAT_EQ(highest, 15.0f);
    // 30 frames up and 30 down per bounce; the fade (one second) starts at the top of the third.
    EXPECT_NEAR(frames, 150 + 60, 3);
    Passes(30);
    EXPECT_EQ(indicator.bounceCount, 4);
    EXPECT_EQ(arrow->transform->position, ridaz->transform->position) << "gone, it waits at the character";
}

TEST_F(CharacterArrowIndicatorTest, ASwitchStartsItAgainOverTheOtherCharacter)
{
    Begin();
    Passes(240);
    ASSERT_LE(Alpha(), 0.0f);
    Tap('M');
    Passes(5);
    ASSERT_TRUE(Get<CharacterSwitch>(rabbit)->controlled);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Indicator().bounceCount, 0);
    EXPECT_TRUE(Over(arrow, rabbit));
    Passes(60);
    EXPECT_TRUE(Over(arrow, rabbit)) << "and stays with it once the switch is done";

    Tap('M'); // back, in the middle of a bounce
    Passes(5);
    EXPECT_TRUE(Over(arrow, ridaz));
    EXPECT_EQ(Indicator().bounceCount, 0);
}

TEST_F(CharacterArrowIndicatorTest, WithAPadYStartsItAgain)
{
    Begin(true);
    Passes(240);
    ASSERT_LE(Alpha(), 0.0f);
    fakepad::buttons = XINPUT_GAMEPAD_Y;
    Pass();
    fakepad::buttons = 0;
    Passes(5);
    ASSERT_TRUE(Get<CharacterSwitch>(rabbit)->controlled);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Over(arrow, rabbit));
}
