#include "states/GSLevelClear.h"

#include "../core/IdleState.h"
#include "core/GameStateManager.h"
#include "gameplay/PlayerInput.h"
#include "input/MouseState.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

namespace
{
PlayerInput* Character(const std::string& name, bool keyboardOn)
{
    GameObject* object = GameObjectManager::Instance()->CreateGameObject(name);
    auto* input = new PlayerInput();
    input->active = keyboardOn;
    object->AddComponent(input);
    return input;
}

// The update flag every component has, not the input's own switch of the same name.
bool Updates(const Component* component)
{
    return component->active;
}
} // namespace

TEST(LevelClear, StopsTheLevelUnderItsPicturesAndAClickGoesToTheMenuWakingOnlyTheControlledInput)
{
    GameStateManager& states = *GameStateManager::Instance();
    states.Initialize();
    states.RegisterState<IdleState>("GSLevel");
    states.RegisterState<IdleState>("GSMenu");
    states.RegisterState<GSLevelClear>("GSLevelClear");
    states.ChangeState("GSLevel", 0, true);
    states.Update();
    PlayerInput* ridaz = Character("Ridaz", true);
    PlayerInput* rabbit = Character("Rabbit", false);
    Transform* transform = ridaz->owner->transform.Get();

    ::testing::internal::CaptureStdout(); // the pictures are not in the tests' folder
    ::testing::internal::CaptureStderr();
    states.PushState("GSLevelClear", 0);
    states.Update();
    ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(UI::Instance()->sprites.size(), 3u);
    for (const auto& sprite : UI::Instance()->sprites)
        EXPECT_TRUE(sprite->visible);
    // everything stops; a player's input follows its own switch either way
    EXPECT_FALSE(Updates(transform));
    EXPECT_TRUE(Updates(ridaz));
    EXPECT_FALSE(Updates(rabbit));

    states.Update(); // no click: it waits
    EXPECT_EQ(states.Stack(), (std::vector<std::string>{"GSLevel", "GSLevelClear"}));
    mouseState.left.down = true;
    mouseState.left.wasDown = false;
    states.Update(); // the click files the requests
    states.Update();
    mouseState.left = MouseButton{};
    EXPECT_EQ(states.Stack(), std::vector<std::string>{"GSMenu"});
    for (const auto& sprite : UI::Instance()->sprites)
        EXPECT_FALSE(sprite->visible);
    EXPECT_TRUE(Updates(ridaz));
    EXPECT_FALSE(Updates(rabbit)) << "the character not under control keeps its input off";
    EXPECT_TRUE(Updates(transform));

    GameObjectManager::Instance()->Free();
    GameStateManager::Destroy();
    GameObjectManager::Destroy();
    UI::Destroy();
}
