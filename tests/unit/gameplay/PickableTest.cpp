#include "gameplay/Pickable.h"

#include "CharacterScene.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Renderable.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
constexpr int kSpin = 4;

class PickableTest : public CharacterScene
{
  protected:
    // A coin: an 8 x 8 trigger box spinning kSpin degrees a frame, centred at (x, y).
    GameObject* Coin(const std::string& name, float x, float y, bool withPicture = true)
    {
        std::string components = At(x, y) + Trigger(8.0f, 8.0f) +
                                 "<Component type=\"Pickable\"><RotateYCW speed=\"" + std::to_string(kSpin) +
                                 "\"/></Component>";
        if (withPicture) components = "<Component type=\"Renderable\"/>" + components;
        return Add(name, components);
    }
    static std::string Trigger(float width, float height)
    {
        std::string box = Box(width, height);
        box.replace(box.find("false"), 5, "true");
        return box;
    }
    static int Coins(GameObject* character) { return Get<PlayerInput>(character)->coins; }
};
} // namespace

TEST_F(PickableTest, ACharacterTouchingTheCoinCollectsItOnceEvenIfTheRisingCoinTouchesItAgain)
{
    GameObject* ridaz = Character("Ridaz", 0, FLOATS);
    // The rabbit stands on a shelf above Ridaz, in the way of the rising coin.
    Add("Shelf", At(0.0f, 39.0f) + Box(40.0f, 2.0f));
    GameObject* rabbit = Character("Rabbit", 1, SPRING, 0.0f, 40.0f, false);
    GameObject* coin = Coin("Coin", 0.0f, 12.0f);
    Start();
    Passes(2); // the broad phase learns where everything is, then the pair is tested
    Pickable* pickable = coin->GetComponent<Pickable>();
    ASSERT_TRUE(pickable->collected);
    EXPECT_EQ(Coins(ridaz), 1);
    ASSERT_FALSE(asap::Emitters().empty());
    const asap::ParticleEmitter& glitter = *asap::Emitters().back();
    EXPECT_EQ(glitter.kind, asap::PARTICLE_GLITTER);
    EXPECT_FALSE(glitter.held) << "started";
    EXPECT_FLOAT_EQ(glitter.origin.z, -Pickable::glitterForward) << "in front of the coin";

    // Leaving Ridaz and passing through the rabbit on the way up adds nothing.
    Passes(60);
    EXPECT_GT(coin->transform->position.y, 60.0f) << "the coin rose past the rabbit";
    EXPECT_EQ(Coins(ridaz), 1);
    EXPECT_EQ(Coins(rabbit), 0);
    pickable->OnTriggerEnter(Get<::Run>(ridaz)->obb);
    EXPECT_EQ(Coins(ridaz), 1) << "a second touch by the collector counts nothing either";
}

TEST_F(PickableTest, OnlyCharactersCollect)
{
    Add("Crate",
        At(0.0f, 30.0f) + "<Component type=\"RigidBody\"><Mass value=\"1\"/></Component>" + Box(8.0f, 8.0f));
    GameObject* coin = Coin("Coin", 0.0f, 12.0f);
    Start();
    Passes(60); // the crate falls through the coin onto the floor
    EXPECT_FALSE(coin->GetComponent<Pickable>()->collected);
}

TEST_F(PickableTest, SpinsThenRisesThreeTimesFasterAndVanishesAboveTwoHundredAndFifty)
{
    GameObject* coin = Coin("Coin", 100.0f, 12.0f);
    Start();
    Pickable* pickable = coin->GetComponent<Pickable>();
    Passes(5);
    EXPECT_FLOAT_EQ(coin->transform->angleY, 5.0f * kSpin);
    EXPECT_FLOAT_EQ(coin->transform->position.y, 12.0f) << "an uncollected coin stays put";

    GameObject* ridaz = Character("Ridaz", 0, FLOATS, 100.0f);
    ridaz->LoadComponents();
    ridaz->InitializeComponents();
    Passes(2);
    ASSERT_TRUE(pickable->collected);
    const float angle = coin->transform->angleY;
    Pass();
    EXPECT_FLOAT_EQ(coin->transform->angleY, angle + 3.0f * kSpin);
    EXPECT_NEAR(coin->transform->position.y, 12.0f + Pickable::riseSpeed / 60.0f, 1e-3f);

    // 250 up takes just under three seconds.
    Passes(170);
    EXPECT_TRUE(coin->renderable->active);
    Passes(10);
    EXPECT_FALSE(coin->renderable->active);
    EXPECT_FALSE(coin->colliders.Find<OBB>()->active);
}
