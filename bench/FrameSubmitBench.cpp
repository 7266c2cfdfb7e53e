// Processor time of one frame that submits 500 lit objects with one light: culling, the sort
// by alpha, the effect parameters of every object and the draw calls. "OwnCode" skips every
// OpenGL call, so it times the frame's own code alone; "WithDriver" sends everything to the
// driver (Mesa), whose rasterisation runs on its own threads and is not counted.
#include "../tests/unit/graphics/GraphicsTestScene.h"

#include <benchmark/benchmark.h>

namespace
{
struct Crowd
{
    scene::Camera camera{D3DXVECTOR3(0.0f, 260.0f, -420.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f)};
    std::unique_ptr<scene::Light> light;
    std::vector<std::unique_ptr<scene::Thing>> things;

    explicit Crowd(bool shadows)
    {
        light = shadows ? scene::Sun() : scene::Lamp(D3DXVECTOR3(0.0f, 80.0f, -60.0f));
        for (int i = 0; i < 500; ++i)
        {
            const float x = static_cast<float>(i % 25) * 16.0f - 192.0f;
            const float z = static_cast<float>(i / 25) * 16.0f - 152.0f;
            things.push_back(std::make_unique<scene::Thing>("thing", i % 2 == 0, D3DXVECTOR3(x, 5.0f, z),
                                                            D3DXVECTOR3(5.0f, 5.0f, 5.0f), "DefaultRedTex"));
        }
        LightManager::Instance()->AddLight(light.get());
        graphicsManager.camera = &camera;
        ShaderManager::Instance()->InitAll();
    }
    ~Crowd()
    {
        graphicsManager.camera = nullptr;
        LightManager::Instance()->RemoveLight(light.get());
    }
};

void Frame(benchmark::State& state, bool drawing, bool shadows)
{
    if (!scene::StartGraphics())
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        Crowd crowd(shadows);
        graphicsManager.renderMode = 0;
        graphicsManager.device->SetDrawingSuppressed(!drawing);
        graphicsManager.Render(); // first frame uploads the geometry
        for (auto _ : state)
            graphicsManager.Render();
        state.counters["objects"] = graphicsManager.objectsDrawn;
        state.counters["draws"] = graphicsManager.device->DrawCallCount();
        graphicsManager.device->SetDrawingSuppressed(false);
    }
    scene::StopGraphics();
}

void OwnCode(benchmark::State& state) { Frame(state, false, false); }
void OwnCodeWithShadowMap(benchmark::State& state) { Frame(state, false, true); }
void WithDriver(benchmark::State& state) { Frame(state, true, false); }
void WithDriverAndShadowMap(benchmark::State& state) { Frame(state, true, true); }
} // namespace

BENCHMARK(OwnCode)->Unit(benchmark::kMillisecond);
BENCHMARK(OwnCodeWithShadowMap)->Unit(benchmark::kMillisecond);
BENCHMARK(WithDriver)->Unit(benchmark::kMillisecond);
BENCHMARK(WithDriverAndShadowMap)->Unit(benchmark::kMillisecond);
