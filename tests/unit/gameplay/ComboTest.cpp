// Coin combos: coins collected close together earn the group a rating, paid out as bonus coins
// once the combo's window has passed, with the rating's ribbon on the HUD; coins collected while
// floating or thrown are worth the character's multiplier and show their own ribbon.
#include "GroupScene.h"
#include "gameplay/ComboManager.h"
#include "gameplay/Pickable.h"
#include "gameplay/RidazCombo.h"
#include "gameplay/Throw.h"
#include "gameplay/Timer.h"
#include "gameplay/ZarudCombo.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
constexpr float kBonusTime = 0.5f;

class ComboTest : public GroupScene
{
  protected:
    // Ridaz at x = 0 and the rabbit far behind, under a group with the rows NotBad (min 2,
    // bonus 1) and Good (min 4, bonus 3).
    void SetUp() override
    {
        GroupScene::SetUp();
        Pair(Character("Ridaz", 0, FLOATS, 0.0f), Character("Rabbit", 1, DOUBLE_JUMP, -300.0f, 0.0f, false));
    }
    // The two under the combo's group, with their multipliers: 2 floating, 3 thrown.
    void Pair(GameObject* floater, GameObject* throwable)
    {
        ridaz = floater;
        rabbit = throwable;
        ridaz->AddComponent(ComponentFactory::Instance()->Create("RidazCombo"));
        Get<RidazCombo>(ridaz)->floatMultiplier = 2;
        rabbit->AddComponent(ComponentFactory::Instance()->Create("ZarudCombo"));
        Get<ZarudCombo>(rabbit)->thrownMultiplier = 3;
        group = Group("<Component type=\"Timer\"/><Component type=\"ComboManager\"><Bonus time=\"" +
                          Num(kBonusTime) +
                          "\"/><NotBad min=\"2\" bonus=\"1\"/><Good min=\"4\" bonus=\"3\"/></Component>",
                      ridaz, rabbit);
    }

    // A coin's trigger box, 8 x 8, centred at (x, y).
    GameObject* Coin(float x, float y)
    {
        std::string box = Box(8.0f, 8.0f);
        box.replace(box.find("false"), 5, "true");
        return Add("Coin" + std::to_string(coins++),
                   At(x, y) + "<Component type=\"Renderable\"/>" + box +
                       "<Component type=\"Pickable\"><RotateYCW speed=\"4\"/></Component>");
    }
    // The character touches the coin, as its trigger reports it.
    static void Collect(GameObject* coin, GameObject* character)
    {
        coin->GetComponent<Pickable>()->OnTriggerEnter(Get<::Run>(character)->obb);
    }

    ComboManager& Combo() { return *group->GetComponent<ComboManager>(); }
    static int Coins(GameObject* character) { return Get<PlayerInput>(character)->coins; }
    static bool Shown(const char* ribbon)
    {
        const UIComponent* widget = Picture("Combo", ribbon);
        return widget && widget->visible;
    }
    // Passes until the timer has run out without a coin.
    void WaitOutTheCombo() { Passes(static_cast<int>(kBonusTime * 60.0f) + 1); }

    GameObject* ridaz = nullptr;
    GameObject* rabbit = nullptr;
    GameObject* group = nullptr;
    int coins = 0;
};
} // namespace

TEST_F(ComboTest, AQuickRunOfCoinsEarnsTheBestRowReachedAndPaysItOneCoinAFrame)
{
    // Five coins in a row, 14 apart: at full speed one every fifth of a second.
    for (int i = 0; i < 5; ++i)
        Coin(30.0f + 14.0f * static_cast<float>(i), 8.0f);
    Start();
    Settle(ridaz);
    Down('D');
    for (int i = 0; i < 120 && Coins(ridaz) < 5; ++i)
    {
        Pass();
        EXPECT_LT(group->GetComponent<Timer>()->elapsed, kBonusTime) << "each coin restarts the timer";
    }
    Release('D');
    ASSERT_EQ(Coins(ridaz), 5);
    EXPECT_EQ(Combo().comboCount, 5);
    EXPECT_EQ(Combo().rating, ComboManager::Good);
    EXPECT_EQ(Combo().pendingBonus, 3);

    // The window passes without a coin: three bonus coins, one a frame.
    int frames = 0;
    while (Combo().comboCount != 0 && frames++ < 60)
        Pass();
    EXPECT_EQ(Coins(ridaz), 6) << "the first bonus coin comes in the frame the combo ends";
    Pass();
    EXPECT_EQ(Coins(ridaz), 7);
    Pass();
    EXPECT_EQ(Coins(ridaz), 8);
    Passes(5);
    EXPECT_EQ(Coins(ridaz), 8);
    EXPECT_FALSE(group->GetComponent<Timer>()->running);

    // The Good ribbon shows for three seconds, alone, then goes.
    int shownFor = 0;
    for (int i = 0; i < 300; ++i)
    {
        HudPass();
        shownFor += Shown("Combo_Good.png");
        EXPECT_FALSE(Shown("Combo_NotBad.png") || Shown("Combo_Excellent.png") || Shown("Combo_Awesome.png"));
    }
    EXPECT_NEAR(shownFor, 3 * 60, 10) << "three seconds, growing in and shrinking out";
    const UIComponent* good = Picture("Combo", "Combo_Good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_FALSE(good->visible);
}

TEST_F(ComboTest, ACoinBelowEveryRowPaysNothingAndShowsTheRatingReachedBefore)
{
    GameObject* first = Coin(500.0f, 8.0f);
    GameObject* second = Coin(520.0f, 8.0f);
    GameObject* lone = Coin(540.0f, 8.0f);
    Start();
    Collect(first, ridaz);
    Collect(second, ridaz);
    EXPECT_EQ(Combo().rating, ComboManager::NotBad);
    WaitOutTheCombo();
    Passes(5);
    EXPECT_EQ(Coins(ridaz), 3) << "two coins and NotBad's one";
    Passes(200);
    ASSERT_FALSE(Shown("Combo_NotBad.png"));

    Collect(lone, ridaz);
    WaitOutTheCombo();
    Passes(5);
    EXPECT_EQ(Coins(ridaz), 4) << "the lone coin, no bonus";
    EXPECT_EQ(Combo().rating, ComboManager::NotBad) << "the rating is not reset";
    EXPECT_TRUE(Shown("Combo_NotBad.png"));
}

TEST_F(ComboTest, WithoutRowsOrBonusTimeACoinIsJustACoin)
{
    GroupScene::TearDown();
    GroupScene::SetUp();
    ridaz = Character("Ridaz", 0, FLOATS, 0.0f);
    group = Group("<Component type=\"Timer\"/><Component type=\"ComboManager\"/>", ridaz);
    GameObject* coin = Coin(500.0f, 8.0f);
    Start();
    Passes(3);
    Collect(coin, ridaz);
    Passes(10);
    EXPECT_EQ(Coins(ridaz), 1);
    EXPECT_EQ(Combo().rating, ComboManager::NoRating);
    EXPECT_FALSE(Shown("Combo_NotBad.png"));
}

TEST_F(ComboTest, ACoinCollectedWhileFloatingIsWorthTheFloatMultiplier)
{
    GameObject* coin = Coin(500.0f, 8.0f);
    GameObject* later = Coin(520.0f, 8.0f);
    Start();
    Settle(ridaz);
    Tap(VK_SPACE);
    Passes(20);
    Tap(VK_SPACE); // opens the float once the jump turns into a fall
    for (int i = 0; i < 60 && !Get<Floating>(ridaz)->floating; ++i)
        Pass();
    ASSERT_TRUE(Get<Floating>(ridaz)->floating);
    EXPECT_EQ(Get<RidazCombo>(ridaz)->multiplier, 2);
    Collect(coin, ridaz);
    EXPECT_EQ(Coins(ridaz), 2);
    EXPECT_EQ(Combo().comboCount, 1) << "still one coin of the combo";

    // The float ribbon shows for the bonus time.
    int shownFor = 0;
    for (int i = 0; i < 90; ++i)
    {
        HudPass();
        shownFor += Shown("Combo_Float.png");
    }
    EXPECT_NEAR(shownFor, kBonusTime * 60, 10);
    EXPECT_FALSE(Shown("Combo_Throw.png"));

    Settle(ridaz);
    EXPECT_EQ(Get<RidazCombo>(ridaz)->multiplier, 1) << "landed";
    Collect(later, ridaz);
    EXPECT_EQ(Coins(ridaz), 3);
}

TEST_F(ComboTest, AThrownRabbitCollectsAtTheThrownMultiplierUntilItLands)
{
    GroupScene::TearDown();
    GroupScene::SetUp();
    Pair(Character("Ridaz", 0, FLOATS | LIFTS, 0.0f),
         Character("Rabbit", 1, SPRING | LIFTABLE, 13.0f, 0.0f, false));
    GameObject* coin = Coin(500.0f, 8.0f);
    Start();
    Settle(ridaz);
    ZarudCombo& zarud = *Get<ZarudCombo>(rabbit);

    // Ridaz lifts the rabbit beside it and throws it.
    Tap('N');
    for (int i = 0; i < 120 && !Get<::Throw>(ridaz)->carrying; ++i)
        Pass();
    ASSERT_TRUE(Get<::Throw>(ridaz)->carrying);
    EXPECT_FALSE(zarud.thrown) << "carried is not thrown";
    Tap('N');
    EXPECT_TRUE(zarud.thrown);
    Passes(3);
    EXPECT_TRUE(zarud.thrown) << "in flight";
    EXPECT_EQ(zarud.multiplier, 3);
    Collect(coin, rabbit);
    EXPECT_EQ(Coins(rabbit), 3);
    HudPass();
    EXPECT_TRUE(Shown("Combo_Throw.png"));
    EXPECT_FALSE(Shown("Combo_Float.png"));

    Settle(rabbit);
    EXPECT_FALSE(zarud.thrown) << "landing ends the flight";
    Pass();
    EXPECT_EQ(zarud.multiplier, 1);
}

TEST_F(ComboTest, PausingHidesTheRibbons)
{
    GameObject* first = Coin(500.0f, 8.0f);
    GameObject* second = Coin(520.0f, 8.0f);
    Start();
    Collect(first, ridaz);
    Collect(second, ridaz);
    WaitOutTheCombo();
    Passes(10);
    ASSERT_TRUE(Shown("Combo_NotBad.png"));
    GameObjectManager::Instance()->paused = true;
    Pass();
    EXPECT_FALSE(Shown("Combo_NotBad.png"));
    GameObjectManager::Instance()->paused = false;
    Pass();
    EXPECT_TRUE(Shown("Combo_NotBad.png"));
}
