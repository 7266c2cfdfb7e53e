// The coin counter at the top of the screen adds up the coins of the characters under its object.
#include "gameplay/CoinUI.h"
#include "GroupScene.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
// The whole scene is built in SetUp, so each test begins with both characters at no coins and the
// counter already started.
class CoinUITest : public GroupScene
{
  protected:
    void SetUp() override
    {
        GroupScene::SetUp();
        ridaz = Character("Ridaz", 0, FLOATS, 0.0f);
        rabbit = Character("Rabbit", 1, DOUBLE_JUMP, 40.0f, 0.0f, false);
        group = Group("<Component type=\"CoinUI\"/>", ridaz, rabbit);
        Start();
    }
    // Looked up again on each call, since the picture may not exist yet; the result can be null.
    UIComponent* Icon() { return Picture("HUD", "HUD_Coin.png"); }

    GameObject* ridaz = nullptr;
    GameObject* rabbit = nullptr;
    GameObject* group = nullptr;
};
} // namespace

TEST_F(CoinUITest, PrintsTheCharactersCoinsTogetherBesideTheCoinPicture)
{
    Get<PlayerInput>(ridaz)->coins = 4;
    Get<PlayerInput>(rabbit)->coins = 7;
    HudPass();
    EXPECT_EQ(group->GetComponent<CoinUI>()->total, 11);
    // Printed at (W/2 + 25, 50) and (W/2, 50); the pen moves one size (18) before each glyph.
    EXPECT_EQ(Printed("11"), D3DXVECTOR2(400.0f + 25.0f + 18.0f, 50.0f));
    EXPECT_EQ(Printed("x"), D3DXVECTOR2(400.0f + 18.0f, 50.0f));
    ASSERT_NE(Icon(), nullptr);
    EXPECT_TRUE(Icon()->visible);
    EXPECT_FLOAT_EQ(Icon()->x, 0.47f * 800);
    EXPECT_FLOAT_EQ(Icon()->y, 0.08f * 600);
    EXPECT_FLOAT_EQ(Icon()->width, 60.0f) << "square, from the width";
    EXPECT_FLOAT_EQ(Icon()->height, 60.0f);

    Get<PlayerInput>(rabbit)->coins += 1;
    HudPass();
    // Still 400 + 25 + 18: the text starts at a fixed place and is not centred on its length.
    EXPECT_EQ(Printed("12").x, 443.0f);
}

TEST_F(CoinUITest, PausingHidesThePictureAndTheCount)
{
    HudPass();
    ASSERT_TRUE(Icon()->visible);
    GameObjectManager::Instance()->paused = true;
    HudPass();
    EXPECT_FALSE(Icon()->visible);
    // An x of -1 means the text was not printed in that pass.
    EXPECT_EQ(Printed("0").x, -1.0f);
    EXPECT_EQ(Printed("x").x, -1.0f);
    GameObjectManager::Instance()->paused = false;
    HudPass();
    EXPECT_TRUE(Icon()->visible);
    // The widget is found through its tag, not through the group, so it can still be asked for
    // after the objects are gone. Freeing the counter must hide it, or it would stay on screen.
    GameObjectManager::Instance()->Free();
    EXPECT_FALSE(Icon()->visible) << "hidden when the level goes";
}
