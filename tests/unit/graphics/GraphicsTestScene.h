// A small lit scene for the frame pipeline's tests: a headless window with the graphics
// manager started on it (effects from the game folder), ground and a few shapes made of the
// primitive meshes, a camera, a low sun that casts shadows and a warm lamp.
#pragma once

#include "../platform/gfx/GfxTestContext.h"

#include "core/Globals.h"
#include "graphics/GraphicsManager.h"
#include "graphics/LightManager.h"
#include "graphics/MeshManager.h"
#include "graphics/PrimitivesMesh.h"
#include "graphics/RenderCamera.h"
#include "graphics/RenderLight.h"
#include "graphics/RenderManager.h"
#include "graphics/Renderable.h"
#include "graphics/ShaderManager.h"
#include "graphics/TextureManager.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Transform.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace scene
{
constexpr int kWidth = 320, kHeight = 240;

// Starts the graphics manager in the game folder (where its effect and texture files are), at high
// quality (the full picture) unless asked otherwise.
inline bool StartGraphics(int width = kWidth, int height = kHeight,
                          GraphicsQuality quality = GraphicsQuality::High)
{
    if (!gfxtest::OpenWindow(width, height)) return false;
    std::filesystem::current_path(QW_GAME_DIR);
    screenWidth = width;
    screenHeight = height;
    fullscreen = false;
    requestedQuality = quality;
    return graphicsManager.Initialize() == 0 && graphicsManager.device != nullptr;
}

inline void StopGraphics()
{
    RenderManager::Instance()->ClearLists();
    RenderManager::Instance()->uiWorldList.clear();
    LightManager::Destroy();
    graphicsManager.Release();
    requestedQuality = GraphicsQuality::Automatic;
}

struct Camera : RenderCamera
{
    Transform place;
    Camera(const D3DXVECTOR3& eye, const D3DXVECTOR3& at)
    {
        place.position = eye;
        cameraTransform = &place;
        const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, D3DXToRadian(45.0f), float(screenWidth) / float(screenHeight),
                                   2.0f, 1000.0f);
        UpdateFrustum();
    }
};

struct Light : RenderLight
{
    Transform place;
    Light() { transform = &place; }
};

// A low sun from the far left, the way a directional light aims at its target.
inline std::unique_ptr<Light> Sun()
{
    auto sun = std::make_unique<Light>();
    D3DXVECTOR3 direction(0.6f, -0.9f, -0.55f); // from behind the objects, so their shadows fall forward
    D3DXVec3Normalize(&sun->direction, &direction);
    sun->place.position = -sun->direction * 180.0f;
    const float colour[4] = {1.0f, 0.9f, 0.78f, 1.0f};
    std::copy(colour, colour + 4, sun->colour);
    sun->castShadow = 1;
    sun->CreateShadowResources(2048.0f);
    const D3DXVECTOR3 target(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&sun->lightView, &sun->place.position, &target, &up);
    D3DXMatrixOrthoLH(&sun->lightProjection, float(screenWidth), float(screenHeight), 0.01f, 1000.0f);
    return sun;
}

inline std::unique_ptr<Light> Lamp(const D3DXVECTOR3& at)
{
    auto lamp = std::make_unique<Light>();
    lamp->place.position = at;
    D3DXVECTOR3 towardsOrigin = -at;
    D3DXVec3Normalize(&lamp->direction, &towardsOrigin);
    const float colour[4] = {1.0f, 0.55f, 0.25f, 1.0f};
    std::copy(colour, colour + 4, lamp->colour);
    lamp->attenuation[0] = 1.0f;
    lamp->attenuation[1] = 0.004f;
    lamp->attenuation[2] = 0.0004f;
    return lamp;
}

// A game object with a renderable on the World list, drawn with a primitive mesh.
struct Thing
{
    std::unique_ptr<GameObject> object;
    Renderable* renderable = nullptr;

    Thing(const std::string& name, bool box, const D3DXVECTOR3& position, const D3DXVECTOR3& scale,
          const char* textureKey, Renderable* made = nullptr)
    {
        object = std::make_unique<GameObject>(name);
        renderable = made ? made : new Renderable();
        object->AddComponent(renderable);
        auto mesh = std::make_unique<PrimitivesMesh>();
        mesh->d3dxMesh = box ? MeshManager::Instance()->box.get() : MeshManager::Instance()->sphere.get();
        mesh->subsetCount = 1;
        mesh->texture = textureKey ? TextureManager::Instance()->Get(textureKey) : nullptr;
        mesh->ComputeBounds(object->transform);
        renderable->mesh = std::move(mesh);
        renderable->drawLayer = "World";
        object->transform->position = position;
        object->transform->scale = scale;
        object->transform->BuildMatrices();
        RenderManager::Instance()->AddRenderable(renderable);
    }
    ~Thing()
    {
        if (RenderManager::Exists()) RenderManager::Instance()->RemoveRenderable(renderable);
    }
};

// The scene of the render-mode pictures.
struct TestScene
{
    Camera camera{D3DXVECTOR3(-20.0f, 70.0f, -170.0f), D3DXVECTOR3(0.0f, 8.0f, 0.0f)};
    std::unique_ptr<Light> sun = Sun();
    std::unique_ptr<Light> lamp = Lamp(D3DXVECTOR3(45.0f, 22.0f, -35.0f));
    std::vector<std::unique_ptr<Thing>> things;

    TestScene()
    {
        const auto add =
            [this](const char* name, bool box, D3DXVECTOR3 at, D3DXVECTOR3 size, const char* texture)
        {
            things.push_back(std::make_unique<Thing>(name, box, at, size, texture));
            return things.back()->renderable;
        };
        add("ground", true, {0.0f, -2.0f, 0.0f}, {220.0f, 4.0f, 160.0f}, "DefaultGreenTex");
        add("crate", true, {-35.0f, 10.0f, 10.0f}, {20.0f, 20.0f, 20.0f}, "DefaultPrimitiveTex");
        add("ball", false, {10.0f, 14.0f, -5.0f}, {14.0f, 14.0f, 14.0f}, "DefaultRedTex")->cellShade = 1;
        add("pillar", true, {40.0f, 20.0f, 35.0f}, {10.0f, 40.0f, 10.0f}, "DefaultBlueTex");
        add("glass", false, {-5.0f, 8.0f, -45.0f}, {8.0f, 8.0f, 8.0f}, nullptr)->renderAlpha = 0.5f;
        add("lantern", false, {45.0f, 22.0f, -35.0f}, {3.0f, 3.0f, 3.0f}, nullptr)->emissive = 1;
        LightManager* lights = LightManager::Instance();
        lights->AddLight(sun.get());
        lights->AddLight(lamp.get());
        auto level = std::make_unique<LevelSetting>();
        level->globalAmbient = 0.3f;
        LevelManager::Instance()->levels[LevelManager::Instance()->currentLevel] = std::move(level);
        graphicsManager.camera = &camera;
        ShaderManager::Instance()->InitAll();
    }
    ~TestScene()
    {
        graphicsManager.camera = nullptr;
        LightManager* lights = LightManager::Instance();
        lights->RemoveLight(sun.get());
        lights->RemoveLight(lamp.get());
        LevelManager::Destroy();
    }
};

// The frame just presented, read back from the back buffer.
inline gfxtest::Picture Frame()
{
    return gfxtest::Read(*graphicsManager.device, graphicsManager.device->GetBackBuffer());
}

// Where the pictures of a test run are written, for people to look at.
inline std::string PictureFolder()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillwick_frames";
    std::filesystem::create_directories(folder);
    return folder.string();
}
} // namespace scene
