// One physics step for 100, 400 and 1600 unit boxes resting in a row on a floor: our broad phase,
// narrow phase and solver against Box2D 2.4 stepping the same scene. Sleeping is off in both, so
// every box is simulated every step.
#include "core/Globals.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/ObjectFactory.h"
#include "objects/XMLLevelParser.h"
#include "physics/CollisionManager.h"
#include "physics/PairManager.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <tinyxml2.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace
{
constexpr float kStep = 1.0f / 60.0f;
constexpr float kSpacing = 1.5f;
constexpr int kSettleSteps = 60;

std::string Level(int boxes)
{
    const float floorWidth = kSpacing * boxes + 10.0f;
    char text[256];
    std::string level = "<Level>";
    std::snprintf(
        text, sizeof text,
        "<GameObject name=\"Floor\"><Component type=\"Transform\"><Position x=\"%g\" y=\"-0.5\" z=\"0\"/>"
        "<Scale x=\"%g\" y=\"1\" z=\"1\"/></Component><Component type=\"OBB\"/></GameObject>",
        floorWidth / 2.0f - 5.0f, floorWidth);
    level += text;
    for (int i = 0; i < boxes; ++i)
    {
        std::snprintf(
            text, sizeof text,
            "<GameObject name=\"Box\"><Component type=\"Transform\"><Position x=\"%g\" y=\"0.5\" z=\"0\"/>"
            "</Component><Component type=\"RigidBody\"><Mass value=\"1\"/><CanSleep value=\"0\"/>"
            "</Component><Component type=\"OBB\"/></GameObject>",
            kSpacing * i);
        level += text;
    }
    return level + "</Level>";
}

// The objects' update (transforms and shapes), then the three physics calls.
void Frame(bool timedPhysicsOnly, double& physicsSeconds)
{
    GameObjectManager::Instance()->Update();
    const auto start = std::chrono::steady_clock::now();
    SortSweep::PairManager::Instance()->Update();
    CollisionManager::Instance()->NarrowPhase();
    CollisionManager::Instance()->Step();
    const auto end = std::chrono::steady_clock::now();
    if (timedPhysicsOnly) physicsSeconds = std::chrono::duration<double>(end - start).count();
}

void BM_OurStep(benchmark::State& state)
{
    RegisterComponents();
    frameTime = kStep;
    const std::string path = "/tmp/quillwick_physics_bench.xml";
    tinyxml2::XMLDocument document;
    document.Parse(Level(static_cast<int>(state.range(0))).c_str());
    document.SaveFile(path.c_str());
    XMLLevelParser::Instance()->LoadLevel(path);
    GameObjectManager::Instance()->Initialize();
    SortSweep::PairManager::Instance()->Initialize();
    double seconds = 0.0;
    for (int i = 0; i < kSettleSteps; ++i)
        Frame(false, seconds);

    for (auto _ : state)
    {
        Frame(true, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["contacts"] =
        static_cast<double>(CollisionManager::Instance()->impulseCount) / CollisionManager::solverPasses;

    GameObjectManager::Instance()->Free();
    CollisionManager::Destroy();
    SortSweep::PairManager::Destroy();
    std::remove(path.c_str());
}

void BM_Box2DStep(benchmark::State& state)
{
    const int boxes = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0.0f, -9.8f * 35.0f));
    world.SetAllowSleeping(false);

    const float floorWidth = kSpacing * boxes + 10.0f;
    b2BodyDef floorDef;
    floorDef.position.Set(floorWidth / 2.0f - 5.0f, -0.5f);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(floorWidth / 2.0f, 0.5f);
    world.CreateBody(&floorDef)->CreateFixture(&floorShape, 0.0f);

    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef boxFixture;
    boxFixture.shape = &boxShape;
    boxFixture.density = 1.0f;
    boxFixture.friction = 0.8f;
    for (int i = 0; i < boxes; ++i)
    {
        b2BodyDef boxDef;
        boxDef.type = b2_dynamicBody;
        boxDef.position.Set(kSpacing * i, 0.5f);
        world.CreateBody(&boxDef)->CreateFixture(&boxFixture);
    }
    // Nine velocity passes like ours, and Box2D's usual three position passes.
    for (int i = 0; i < kSettleSteps; ++i)
        world.Step(kStep, 9, 3);

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kStep, 9, 3);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["contacts"] = world.GetContactCount();
}
} // namespace

BENCHMARK(BM_OurStep)->Arg(100)->Arg(400)->Arg(1600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DStep)->Arg(100)->Arg(400)->Arg(1600)->UseManualTime()->Unit(benchmark::kMicrosecond);
