// A scene with every kind of contact the solver meets, dropped and left to settle: each body must
// come to rest where the solver as it stood before the step was made fast put it (recorded below
// from that solver), so speeding the step up has not changed where things land.
#include "PhysicsScene.h"
#include "objects/GameObject.h"
#include "physics/RigidBody.h"

#include <gtest/gtest.h>

#include <string>

using namespace physics_test;

namespace
{
std::string Turned(float x, float y, float sx, float sy, float degrees)
{
    return "<Component type=\"Transform\"><Position x=\"" + Num(x) + "\" y=\"" + Num(y) +
           "\" z=\"0\"/><Scale x=\"" + Num(sx) + "\" y=\"" + Num(sy) +
           "\" z=\"1\"/><Rotate x=\"0\" y=\"0\" z=\"" + Num(degrees) + "\"/></Component>";
}

struct Resting
{
    const char* name;
    float x, y; // where it came to rest
    float turn; // the z part of its orientation
};

class RestingPlaces : public PhysicsScene
{
  protected:
    void BuildScene()
    {
        Add("Ground", AtScaled(0, -0.5f, 60, 1, 1) + Box());
        Add("Wall", AtScaled(-12, 2, 1, 4, 1) + Box());
        Add("Ramp", Turned(15, 1, 8, 0.5f, 15) + Box());
        // A pyramid of six, a crate dropped off-centre onto another, one dropped on its
        // corner.
        const float pyramid[][2] = {{0, 0.5f},       {1.05f, 0.5f},   {2.1f, 0.5f},
                                    {0.525f, 1.55f}, {1.575f, 1.55f}, {1.05f, 2.6f}};
        int i = 0;
        for (const auto& at : pyramid)
            Add("Pyramid" + std::to_string(i++), At(at[0], at[1]) + Body(1) + Box());
        Add("Lower", At(-5, 0.5f) + Body(1) + Box());
        Add("Upper", At(-4.7f, 2.5f) + Body(1) + Box());
        Add("Tipped", Turned(5, 3, 1, 1, 30) + Body(1) + Box());
        // One sliding to a stop, a character in the air running into the wall and sliding down it, one
        // landing on the ramp.
        slider = Add("Slider", At(8, 0.5f) + Body(1) + Box());
        runner = Add("Runner", At(-10.9f, 2.5f) + Body(1, "<CharacterController flag=\"1\"/>") + Box());
        Add("OnRamp", At(15, 3) + Body(1) + Box());
        Add("Ball", At(-2, 6) + Body(1) + Ball());
        // A trigger over the pyramid pushes nothing.
        Add("Sensor", At(1, 1) + Box(true));
    }

    GameObject* slider = nullptr;
    GameObject* runner = nullptr;
};
} // namespace

TEST_F(RestingPlaces, EveryBodySettlesWhereTheSolverPutItBefore)
{
    BuildScene();
    Start();
    slider->rigidBody->linearVelocity = D3DXVECTOR3(6.0f, 0.0f, 0.0f);
    runner->rigidBody->linearVelocity = D3DXVECTOR3(-8.0f, 0.0f, 0.0f);
    Frames(300);

    const Resting recorded[] = {
        {"Pyramid0", -0.0040f, 0.4906f, -0.0001f}, {"Pyramid1", 1.0478f, 0.4904f, 0.0004f},
        {"Pyramid2", 2.0970f, 0.4904f, -0.0004f},  {"Pyramid3", 0.5213f, 1.4806f, -0.0002f},
        {"Pyramid4", 1.5737f, 1.4808f, 0.0000f},   {"Pyramid5", 1.0452f, 2.4709f, 0.0003f},
        {"Lower", -4.9575f, 0.4973f, 0.0029f},     {"Upper", -4.6534f, 1.4895f, 0.0020f},
        {"Tipped", 5.3381f, 0.4905f, -0.0005f},    {"Slider", 8.1011f, 0.4923f, -0.0023f},
        {"Runner", -10.9665f, 0.4900f, 0.0000f},   {"OnRamp", 14.8075f, 1.7228f, 0.1228f},
        {"Ball", -2.0000f, 0.8560f, 0.0000f},
    };
    for (const Resting& body : recorded)
    {
        const GameObject* object = GameObjectManager::Instance()->FindGameObject(body.name);
        ASSERT_NE(object, nullptr) << body.name;
        EXPECT_NEAR(object->transform->position.x, body.x, 0.05f) << body.name;
        EXPECT_NEAR(object->transform->position.y, body.y, 0.05f) << body.name;
        EXPECT_NEAR(object->transform->orientation.z, body.turn, 0.05f) << body.name;
        EXPECT_FALSE(object->rigidBody->awake) << body.name << " has come to rest";
    }
}
