#include "ui/UI.h"

#include "core/Globals.h"
#include "core/StableSort.h"
#include "graphics/Text.h"
#include "ui/UIDrawStates.h"

UI::UI()
{
    D3DXMatrixIdentity(&view);
    D3DXMatrixOrthoLH(&projection, static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0.1f,
                      2.0f);
}

UI::~UI() = default;

void UI::Update()
{
    for (const std::unique_ptr<ScreenSprite>& sprite : sprites)
    {
        UpdateSpriteWorld(sprite.get());
        if (!sprite->visible) sprite->hovered = false;
    }
}

void UI::Clear()
{
    sprites.clear();
    drawOrder.clear();
    Text::Instance()->Free();
}

ScreenSprite* UI::AddSprite(const std::string& textureFile, float x, float y, float z)
{
    int pixelsWide = 0, pixelsHigh = 0;
    ReadImageSize(textureFile, &pixelsWide, &pixelsHigh);
    auto sprite = std::make_unique<ScreenSprite>();
    InitSprite(textureFile, sprite.get(), x, y, z, static_cast<float>(screenWidth),
               static_cast<float>(screenHeight), 0, 0, pixelsWide, pixelsHigh, SPRITE_PICTURE, "");
    sprites.push_back(std::move(sprite));
    return sprites.back().get();
}

void UI::Draw(gfx::Device* device)
{
    drawOrder.clear();
    for (const std::unique_ptr<ScreenSprite>& sprite : sprites)
        drawOrder.push_back(sprite.get());
    InsertionSort(drawOrder.begin(), drawOrder.end(),
                  [](const ScreenSprite* a, const ScreenSprite* b) { return a->z < b->z; });
    if (!device)
    {
        Text::Instance()->DrawCustom();
        return;
    }
    D3DXMatrixOrthoLH(&projection, static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0.1f,
                      2.0f);
    UIDrawStates states(device, projection, view);
    // The quads' own colours tint them, as the widgets' do.
    device->SetRenderState(gfx::RenderState::Lighting, TRUE);
    for (ScreenSprite* sprite : drawOrder)
    {
        if (!sprite->visible) continue;
        device->SetTransform(gfx::TransformState::World, &sprite->world);
        DrawSprite(sprite);
    }
    Text::Instance()->DrawCustom();
}
