// The group's shared hit points: hits lower them, blink both characters and, at none left,
// end the game; the HUD shows them beside the heart.
#include "gameplay/Health.h"
#include "GroupScene.h"
#include "core/GameStateManager.h"
#include "graphics/Renderable.h"
#include "objects/GameObjectManager.h"
#include "unit/core/IdleState.h"

#include <gtest/gtest.h>

using namespace character_test;

namespace
{
// Counts how often the game-over state is entered.
class CountingState : public IdleState
{
  public:
    // RegisterState is given only the type, so the test holds no pointer to the state; the count
    // is static to be readable without one. It outlives a single case, which is why LevelRunning
    // sets it back to 0.
    void OnEnter(const std::string&) override { ++enters; }
    static inline int enters = 0;
};

// SetUp builds the two characters, but the group comes only with Start, so each test picks its own
// hit points and Health begins with the characters already under it.
class HealthTest : public GroupScene
{
  protected:
    void SetUp() override
    {
        GroupScene::SetUp();
        ridaz = Character("Ridaz", 0, FLOATS, 0.0f);
        rabbit = Character("Rabbit", 1, SPRING, 40.0f, 0.0f, false);
        // A renderable is needed to see the characters blink.
        for (GameObject* character : {ridaz, rabbit})
            character->AddComponent(ComponentFactory::Instance()->Create("Renderable"));
    }
    void TearDown() override
    {
        // The state manager is a singleton, so its registered states and current state would
        // otherwise carry over into the next test.
        GameStateManager::Destroy();
        GroupScene::TearDown();
    }

    // Builds the group around both characters, then starts the scene. The tree is complete before
    // CharacterScene::Start runs; an extra child hangs directly under the group, level with the
    // characters.
    Health* Start(int hitPoints, GameObject* extraChild = nullptr)
    {
        group =
            Group("<Component type=\"Health\"><HP value=\"" + std::to_string(hitPoints) + "\"/></Component>",
                  ridaz, rabbit);
        if (extraChild) group->transform->AddChild(extraChild->transform);
        CharacterScene::Start();
        return group->GetComponent<Health>();
    }

    // The state manager in "GSLevel", with a counting "GSGameOver".
    static GameStateManager& LevelRunning()
    {
        GameStateManager& states = *GameStateManager::Instance();
        states.Initialize();
        states.RegisterState<IdleState>("GSLevel");
        states.RegisterState<CountingState>("GSGameOver");
        states.Update();
        // Cleared after the first Update, so that only entries caused by the test's own hits are
        // counted.
        CountingState::enters = 0;
        return states;
    }

    GameObject* ridaz = nullptr;
    GameObject* rabbit = nullptr;
    GameObject* group = nullptr;
};
} // namespace

TEST_F(HealthTest, HitsLowerTheSharedPointsAndTheLastOneEndsTheGame)
{
    struct Case
    {
        int hitPoints;
        std::vector<int> hits; // taken in one frame
        int left;
        int gameOvers;
    };
    // The stored points are not held at zero: 2 points less a hit of 3 leave -1, and two hits of 1
    // on a single point go 1, 0, -1. In both cases the game-over state is still entered once.
    const Case cases[] = {
        {3, {1}, 2, 0},     {1, {1}, 0, 1}, {2, {3}, -1, 1}, // a damage tile's larger damage overshoots
        {1, {1, 1}, -1, 1}, // two enemies in one frame still end the game once
        {3, {}, 3, 0},
    };
    for (const Case& c : cases)
    {
        Health* health = Start(c.hitPoints);
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(health->maxHitPoints, c.hitPoints);
        GameStateManager& states = LevelRunning();
        // All hits land before the one Update of the state manager, as they would within one
        // frame, so a second fatal hit must not cause a second entry.
        for (int damage : c.hits)
            health->TakeDamage(damage);
        states.Update();
        EXPECT_EQ(health->hitPoints, c.left) << c.hitPoints;
        EXPECT_EQ(CountingState::enters, c.gameOvers) << c.hitPoints;
        EXPECT_EQ(states.CurrentState(), c.gameOvers ? "GSGameOver" : "GSLevel") << c.hitPoints;
        GameStateManager::Destroy();
        // Freeing the objects leaves ridaz and rabbit pointing at nothing usable, so both are made
        // anew for the next Start. They get no renderable here because this test never reads their
        // alpha.
        GameObjectManager::Instance()->Free();
        ridaz = Character("Ridaz", 0, FLOATS, 0.0f);
        rabbit = Character("Rabbit", 1, SPRING, 40.0f, 0.0f, false);
    }
}

TEST_F(HealthTest, AHitBlinksBothCharactersForAboutASecond)
{
    GameObject* arrow = Add("Arrow", At(0.0f, 40.0f) + Visible()); // a sibling that is not a character
    Health* health = Start(3, arrow);
    Passes(2);
    health->TakeDamage(1);

    // The limit of 120 frames only keeps a blink that never ends from hanging the test; a normal
    // one stops the loop when the counter runs out.
    int hidden = 0, frames = 0;
    for (; frames < 120 && health->blinkCounter > 0.0; ++frames)
    {
        const float before = ridaz->renderable->renderAlpha;
        Pass();
        const float alpha = ridaz->renderable->renderAlpha;
        EXPECT_EQ(rabbit->renderable->renderAlpha, alpha) << "both blink together, frame " << frames;
        EXPECT_EQ(group->renderable->renderAlpha, alpha) << frames;
        // The first frame is left out because the alpha before it was not yet part of the blink,
        // so it need not differ.
        if (frames > 0)
        {
            EXPECT_NE(alpha, before) << "shown and hidden in turn, frame " << frames;
        }
        hidden += alpha == 0.0f;
    }
    EXPECT_EQ(frames, 60) << "about a second";
    // Hidden and shown frames alternate, so half of the 60 are hidden.
    EXPECT_EQ(hidden, 30);
    // The counter has run out by now; this further pass must bring the alpha back to 1 whatever
    // the last blink frame left.
    Pass();
    EXPECT_EQ(ridaz->renderable->renderAlpha, 1.0f) << "shown again when it ends";
    EXPECT_EQ(rabbit->renderable->renderAlpha, 1.0f);
    EXPECT_EQ(arrow->renderable->renderAlpha, 1.0f) << "only characters blink";

    // Once over, the characters' alpha belongs to whoever fades them.
    ridaz->renderable->renderAlpha = 0.5f;
    Passes(3);
    EXPECT_EQ(ridaz->renderable->renderAlpha, 0.5f);

    // A hit during a blink starts it again.
    health->TakeDamage(1);
    // Two runs of 50 passes make 100, more than the 60 of one blink. Without a restart the counter
    // would have run out during the second run; with one, about 10 frames remain.
    Passes(50);
    health->TakeDamage(1);
    Passes(50);
    EXPECT_GT(health->blinkCounter, 0.0);
}

TEST_F(HealthTest, TheHudShowsTheHeartWithTheHitPoints)
{
    Health* health = Start(3);
    HudPass();
    UIComponent* heart = Picture("HUD", "HUD_Heart.png");
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->visible);
    // On the 800 x 600 screen this is x = 132, and y = 48 on the next line; the size of 40 x 40 is
    // given in plain pixels.
    EXPECT_FLOAT_EQ(heart->x, 0.165f * 800);
    EXPECT_FLOAT_EQ(heart->y, 0.08f * 600);
    EXPECT_FLOAT_EQ(heart->width, 40.0f);
    EXPECT_FLOAT_EQ(heart->height, 40.0f);
    // The pen moves one size right before each glyph.
    EXPECT_EQ(Printed("3"), D3DXVECTOR2(178.0f, 50.0f));
    EXPECT_EQ(Printed("x"), D3DXVECTOR2(163.0f, 50.0f));

    health->TakeDamage(1);
    HudPass();
    EXPECT_EQ(Printed("2"), D3DXVECTOR2(178.0f, 50.0f));
    // Printed answers -1 for text that was not queued. HudPass deletes the previous pass's text,
    // so an old count cannot linger.
    EXPECT_EQ(Printed("3").x, -1.0f);
    // The points go from 2 to -3 here, while the HUD prints 0: the lower limit belongs to the
    // display, not to the stored value.
    health->TakeDamage(5);
    HudPass();
    EXPECT_EQ(Printed("0").x, 178.0f) << "never a negative count";

    GameObjectManager::Instance()->paused = true;
    HudPass();
    EXPECT_FALSE(heart->visible) << "hidden while paused";
    EXPECT_EQ(Printed("x").x, -1.0f);
    GameObjectManager::Instance()->paused = false;
    HudPass();
    EXPECT_TRUE(heart->visible);

    // The heart belongs to the UI manager and outlives the game objects, so its pointer can still
    // be read after Free, and it would stay on screen if nothing hid it.
    GameObjectManager::Instance()->Free();
    EXPECT_FALSE(heart->visible) << "hidden when the level goes";
}

TEST_F(HealthTest, TheGroupIsFoundFromACharacterOrItself)
{
    Health* health = Start(3);
    EXPECT_EQ(Health::OfGroup(ridaz), health);
    EXPECT_EQ(Health::OfGroup(group), health);
    // An object with no group above it and no Health of its own gives nullptr, and so does a null
    // object, so callers need no check before asking.
    GameObject* loner = Add("Loner", At(0.0f, 0.0f));
    EXPECT_EQ(Health::OfGroup(loner), nullptr);
    EXPECT_EQ(Health::OfGroup(nullptr), nullptr);
}
