// The movement behaviours pick the character's animations by what it is doing.
#include "CharacterScene.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace character_test;

namespace
{
// Adds a character with a real skinned mesh to the scene. The game's folder is made current before
// the scene is set up and left only after it is torn down.
class AnimationTest : public CharacterScene
{
  protected:
    // The model is read from the game's folder.
    void SetUp() override
    {
        std::filesystem::current_path(QW_GAME_DIR);
        CharacterScene::SetUp();
    }
    void TearDown() override
    {
        CharacterScene::TearDown();
        std::filesystem::current_path(previous);
    }

    // Spelled out here because Character() gives no Renderable. FloatingForce is left out and
    // keeps its default of 0.
    GameObject* Ridaz()
    {
        return Add("Ridaz",
                   At(0.0f, 0.5f) +
                       "<Component type=\"Renderable\"><Mesh name=\"skin_ridaz.x\"/>"
                       "<DrawLayer drawLayer=\"World\"/></Component>"
                       "<Component type=\"RigidBody\"><Mass value=\"0.5\"/><CharacterController flag=\"1\"/>"
                       "<CanSleep value=\"0\"/></Component>"
                       "<Component type=\"OBB\"><IsTrigger value=\"false\"/></Component>" +
                       Property("PlayerIdentifier", "Player", "value", 0.0f) +
                       Property("Run", "MoveForce", "force", kMoveForce) +
                       Property("Jump", "JumpForce", "force", kJumpForce) +
                       Property("PlayerInput", "Active", "flag", 1.0f) +
                       "<Component type=\"Floating\"><MinDropVelocity force=\"" + Num(kMinDropVelocity) +
                       "\"/></Component>");
    }

    // Compares the set now playing with the index looked up by name; a character without a skinned
    // mesh counts as not playing it.
    static bool Playing(GameObject* character, const char* name)
    {
        SkinnedMesh* mesh = character->renderable->GetSkinnedMesh();
        return mesh && mesh->currentSet == mesh->AnimationIndex(name);
    }

    // Initialised when the fixture is constructed, before SetUp changes the folder, so it holds
    // the one to return to.
    const std::filesystem::path previous = std::filesystem::current_path();
};
} // namespace

TEST_F(AnimationTest, EachMoveHasItsAnimation)
{
    GameObject* ridaz = Ridaz();
    Start();
    ASSERT_NE(ridaz->renderable->GetSkinnedMesh(), nullptr);
    Settle(ridaz);
    Pass();
    EXPECT_TRUE(Playing(ridaz, "Player_Idle")) << "standing";

    // The key stays down over the following passes: after 3 the character still walks, after 23 it
    // runs.
    Down('D');
    Passes(3);
    EXPECT_TRUE(Playing(ridaz, "Player_Walk")) << "setting off";
    Passes(20);
    EXPECT_TRUE(Playing(ridaz, "Player_Run")) << "at speed";
    Release('D');
    Passes(40);
    EXPECT_TRUE(Playing(ridaz, "Player_Idle")) << "stopped";

    Tap(VK_SPACE);
    EXPECT_TRUE(Playing(ridaz, "Player_Jump")) << "rising";
    // Tap has already run two passes of the rise. The wait ends once the vertical speed turns
    // negative, and the extra pass lets the behaviours react to it.
    ASSERT_TRUE(PassUntil([&] { return Body(ridaz)->linearVelocity.y < 0.0f; }, 180)) << "the jump never turns";
    Pass();
    EXPECT_TRUE(Playing(ridaz, "Player_Landing")) << "falling towards the ground";

    // This press comes in mid-air, and with Floating and no DoubleJump it starts a float. That is
    // asserted first, so a failed float is not mistaken for a wrong animation.
    Tap(VK_SPACE);
    Passes(5);
    ASSERT_TRUE(Get<Floating>(ridaz)->floating);
    EXPECT_TRUE(Playing(ridaz, "Player_Float")) << "floating down";
}
