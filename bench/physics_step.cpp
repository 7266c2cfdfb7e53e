// One physics step for 100, 400 and 1600 unit boxes resting in a row on a floor: our broad phase,
// narrow phase and solver against Box2D 2.4 stepping the same scene. Awake: sleeping is off in
// both, so every box is simulated every step. Asleep: both settle until every box sleeps, so the
// step measures what resting scenery costs.
//
// Compare the two engines within one run, interleaved, on one core (bench/physics_ratios.py does
// this and prints ours / Box2D's medians).
#include "app/ComponentRegistry.h"
#include "core/Globals.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/ObjectFactory.h"
#include "objects/XMLLevelParser.h"
#include "physics/CollisionManager.h"
#include "physics/PairManager.h"
#include "physics/RigidBody.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace
{
constexpr float kStep = 1.0f / 60.0f;
constexpr float kSpacing = 1.5f;
constexpr int kSettleSteps = 60;
constexpr int kMostSleepSteps = 600; // ten seconds: long enough for either engine to put all to sleep

std::string Level(int boxes, bool canSleep)
{
    const float floorWidth = kSpacing * boxes + 10.0f;
    char text[320];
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
            "</Component><Component type=\"RigidBody\"><Mass value=\"1\"/><CanSleep value=\"%d\"/>"
            "</Component><Component type=\"OBB\"/></GameObject>",
            kSpacing * i, canSleep ? 1 : 0);
        level += text;
    }
    return level + "</Level>";
}

// The objects' update (transforms and shapes), then the three physics calls, which are timed.
double Frame()
{
    GameObjectManager::Instance()->Update();
    const auto start = std::chrono::steady_clock::now();
    SortSweep::PairManager::Instance()->Update();
    CollisionManager::Instance()->NarrowPhase();
    CollisionManager::Instance()->Step();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

bool AllAsleep()
{
    for (const auto& object : GameObjectManager::Instance()->objects)
        if (object->rigidBody && object->rigidBody->awake) return false;
    return true;
}

void OurStep(benchmark::State& state, bool asleep)
{
    RegisterComponents();
    frameTime = kStep;
    const std::string path = "/tmp/quillwick_physics_bench_" + std::to_string(::getpid()) + ".xml";
    tinyxml2::XMLDocument document;
    document.Parse(Level(static_cast<int>(state.range(0)), asleep).c_str());
    document.SaveFile(path.c_str());
    XMLLevelParser::Instance()->LoadLevel(path);
    GameObjectManager::Instance()->Initialize();
    SortSweep::PairManager::Instance()->Initialize();
    for (int i = 0; i < kSettleSteps || (asleep && !AllAsleep() && i < kMostSleepSteps); ++i)
        Frame();
    if (asleep && !AllAsleep()) state.SkipWithError("some boxes never fell asleep");

    for (auto _ : state)
        state.SetIterationTime(Frame());
    state.counters["contacts"] =
        static_cast<double>(CollisionManager::Instance()->impulseCount) / CollisionManager::solverPasses;

    GameObjectManager::Instance()->Free();
    CollisionManager::Destroy();
    SortSweep::PairManager::Destroy();
    std::remove(path.c_str());
}

bool AllAsleep(const b2World& world)
{
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->IsAwake()) return false;
    return true;
}

void Box2DStep(benchmark::State& state, bool asleep)
{
    const int boxes = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0.0f, -9.8f * 35.0f));
    world.SetAllowSleeping(asleep);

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
    for (int i = 0; i < kSettleSteps || (asleep && !AllAsleep(world) && i < kMostSleepSteps); ++i)
        world.Step(kStep, 9, 3);
    if (asleep && !AllAsleep(world)) state.SkipWithError("some boxes never fell asleep");

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kStep, 9, 3);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["contacts"] = world.GetContactCount();
}

void BM_OurStep(benchmark::State& state)
{
    OurStep(state, false);
}
void BM_Box2DStep(benchmark::State& state)
{
    Box2DStep(state, false);
}
void BM_OurStepAsleep(benchmark::State& state)
{
    OurStep(state, true);
}
void BM_Box2DStepAsleep(benchmark::State& state)
{
    Box2DStep(state, true);
}
} // namespace

BENCHMARK(BM_OurStep)->Arg(100)->Arg(400)->Arg(1600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DStep)->Arg(100)->Arg(400)->Arg(1600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurStepAsleep)->Arg(100)->Arg(400)->Arg(1600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DStepAsleep)->Arg(100)->Arg(400)->Arg(1600)->UseManualTime()->Unit(benchmark::kMicrosecond);
