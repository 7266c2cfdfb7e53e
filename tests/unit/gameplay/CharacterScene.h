// A scene for the character tests: a long floor and characters built from the same component
// elements a level gives them, stepped as level play steps them, with the keyboard rolled over
// after every pass.
#pragma once

#include "gameplay/ControlManager.h"
#include "gameplay/DoubleJump.h"
#include "gameplay/Floating.h"
#include "gameplay/Jump.h"
#include "gameplay/PlayerAI.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/Run.h"
#include "graphics/Particles.h"
#include "graphics/Text.h"
#include "input/KeyBoard.h"
#include "input/PadState.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"
#include "ui/UIManager.h"
#include "unit/physics/PhysicsScene.h"

#include <string>

namespace character_test
{
using physics_test::At;
using physics_test::Num;

constexpr float kMoveForce = 10.0f;
constexpr float kJumpForce = 160.0f;
constexpr float kDoubleJumpForce = 140.0f;
constexpr float kMinDropVelocity = 20.0f;
constexpr float kSpringJump = 230.0f;
constexpr float kHeight = 16.0f; // characters are 8 x 16 boxes standing on y = 0
constexpr float kThrowX = 100.0f;
constexpr float kThrowY = 230.0f;

enum Ability
{
    DOUBLE_JUMP = 1,
    FLOATS = 2,
    SPRING = 4,
    SWITCHES = 8,
    LIFTS = 16,    // Throw, with the trigger sphere that finds what is beside it
    LIFTABLE = 32, // AbleToPickUp
    PAD = 64,      // XB360Input
};

inline std::string Property(const std::string& type, const std::string& element, const std::string& attribute,
                            float value)
{
    return "<Component type=\"" + type + "\"><" + element + " " + attribute + "=\"" + Num(value) +
           "\"/></Component>";
}

// A box of that width and height about its object's position (the shapes here have no mesh and
// size a unit cube by OBBScale).
inline std::string Box(float width, float height)
{
    return "<Component type=\"OBB\"><IsTrigger value=\"false\"/><OBBScale x=\"" + Num(width) +
           "\" y=\"8\" z=\"" + Num(height) + "\"/></Component>";
}

class CharacterScene : public physics_test::PhysicsScene
{
  protected:
    void SetUp() override
    {
        PhysicsScene::SetUp();
        keyBoard.Clear();
        Add("Floor", At(0.0f, -10.0f) + Box(2000.0f, 20.0f));
    }

    void TearDown() override
    {
        keyBoard.Clear();
        padState.reader = XInputGetState;
        PhysicsScene::TearDown();
        asap::ClearParticles();
        // The characters' HUD portraits and the camera's labels go with the scene.
        UIManager::Destroy();
        Text::Destroy();
    }

    // A character standing on the floor at x (its feet at y = feet).
    GameObject* Character(const std::string& name, int number, int abilities, float x = 0.0f,
                          float feet = 0.0f, bool active = true)
    {
        std::string components =
            At(x, feet + kHeight / 2) +
            "<Component type=\"RigidBody\"><Mass value=\"0.5\"/><CharacterController flag=\"1\"/>"
            "<CanSleep value=\"0\"/></Component>" +
            Box(8.0f, kHeight) + Property("PlayerIdentifier", "Player", "value", static_cast<float>(number)) +
            Property("Run", "MoveForce", "force", kMoveForce) +
            Property("Jump", "JumpForce", "force", kJumpForce) +
            Property("PlayerInput", "Active", "flag", active ? 1.0f : 0.0f);
        if (abilities & DOUBLE_JUMP)
            components += Property("DoubleJump", "DoubleJumpForce", "force", kDoubleJumpForce);
        if (abilities & FLOATS)
            components +=
                "<Component type=\"Floating\"><FloatingForce force=\"5\"/><MinDropVelocity force=\"" +
                Num(kMinDropVelocity) + "\"/></Component>";
        if (abilities & SPRING) components += Property("PlayerAI", "SpringJump", "value", kSpringJump);
        if (abilities & LIFTS)
            components += "<Component type=\"BoundingSphere\"><IsTrigger value=\"true\"/>"
                          "<RadiusAdd value=\"10\"/></Component>"
                          "<Component type=\"Throw\"><Direction x=\"" +
                          Num(kThrowX) + "\" y=\"" + Num(kThrowY) + "\" z=\"0\"/></Component>";
        if (abilities & LIFTABLE) components += "<Component type=\"AbleToPickUp\"/>";
        if (abilities & PAD) components += Property("XB360Input", "Active", "flag", active ? 1.0f : 0.0f);
        if (abilities & SWITCHES)
            components += Property("XB360Input", "Active", "flag", active ? 1.0f : 0.0f) +
                          "<Component type=\"CharacterSwitch\"/><Component type=\"ControlManager\"/>"
                          "<Component type=\"CameraMovement\"/>";
        return Add(name, components);
    }

    // One pass of level play; keys set before it are read as pressed in it and held after it.
    void Pass()
    {
        Frame();
        keyBoard.RollOver();
        padState.RollOver();
    }
    void Passes(int count)
    {
        for (int i = 0; i < count; ++i)
            Pass();
    }
    // Passes until the condition holds, at most `limit` of them; false when it never did, so a
    // broken behaviour fails the test instead of hanging it.
    template <typename Condition> bool PassUntil(Condition condition, int limit = 600)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (condition()) return true;
            Pass();
        }
        return condition();
    }
    // Until the character stands still on something, at most ten seconds.
    void Settle(GameObject* character)
    {
        for (int i = 0; i < 600 && !(Grounded(character) && Body(character)->linearVelocity.y == 0.0f); ++i)
            Pass();
    }

    static void Down(int key) { keyBoard.OnKeyDown(static_cast<WPARAM>(key)); }
    static void Release(int key) { keyBoard.OnKeyUp(static_cast<WPARAM>(key)); }
    // Pressed for one pass, then released.
    void Tap(int key)
    {
        Down(key);
        Pass();
        Release(key);
        Pass();
    }

    template <typename T> static T* Get(GameObject* character) { return character->GetComponent<T>(); }
    static RigidBody* Body(GameObject* character) { return character->rigidBody; }
    static bool Grounded(GameObject* character) { return Get<Jump>(character)->grounded; }
    static float Feet(GameObject* character) { return character->transform->position.y - kHeight / 2; }
};
} // namespace character_test
