/*
 * Holds the full-screen sprites, keeps them in proportion to the screen, and draws them in z order
 * with the queued text after them. Update rebuilds the world matrices that Draw later submits, so
 * a sprite moved after Update shows its new place only after the next one. The sprites vector owns
 * the pictures, while drawOrder merely borrows them.
 */
#include "ui/UI.h"

#include "core/Globals.h"
#include "core/StableSort.h"
#include "graphics/Text.h"
#include "ui/UIDrawStates.h"

UI::UI() : laidOutWidth(screenWidth), laidOutHeight(screenHeight)
{
    D3DXMatrixIdentity(&view);
    D3DXMatrixOrthoLH(&projection, static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0.1f,
                      2.0f);
}

UI::~UI() = default;

void UI::FollowScreenSize()
{
    if (laidOutWidth == screenWidth && laidOutHeight == screenHeight) return;
    // A size of 0 on either side skips the scaling, which would otherwise divide by 0 or flatten
    // every sprite.
    if (laidOutWidth > 0 && laidOutHeight > 0 && screenWidth > 0 && screenHeight > 0)
    {
        // From 1280 x 720 to 1920 x 1080 both factors are 1.5, so a sprite centred at x = 640
        // moves to 960.
        const float sx = static_cast<float>(screenWidth) / laidOutWidth;
        const float sy = static_cast<float>(screenHeight) / laidOutHeight;
        for (const std::unique_ptr<ScreenSprite>& sprite : sprites)
        {
            ScreenSprite& s = *sprite;
            s.x *= sx;
            s.y *= sy;
            s.width *= sx;
            s.height *= sy;
            s.initialWidth *= sx;
            s.initialHeight *= sy;
            s.left *= sx;
            s.right *= sx;
            s.top *= sy;
            s.bottom *= sy;
        }
    }
    laidOutWidth = screenWidth;
    laidOutHeight = screenHeight;
}

void UI::Update()
{
    FollowScreenSize();
    for (const std::unique_ptr<ScreenSprite>& sprite : sprites)
    {
        UpdateSpriteWorld(sprite.get());
        if (!sprite->visible) sprite->hovered = false;
    }
}

void UI::Clear()
{
    sprites.clear();
    // These are bare pointers into sprites, so they are dropped along with them.
    drawOrder.clear();
    Text::Instance()->Free();
}

ScreenSprite* UI::AddSprite(const std::string& textureFile, float x, float y, float z)
{
    FollowScreenSize(); // the sprites already there move first; the new one is placed on this screen
    int pixelsWide = 0, pixelsHigh = 0;
    ReadImageSize(textureFile, &pixelsWide, &pixelsHigh);
    auto sprite = std::make_unique<ScreenSprite>();
    InitSprite(textureFile, sprite.get(), x, y, z, static_cast<float>(screenWidth),
               static_cast<float>(screenHeight), 0, 0, pixelsWide, pixelsHigh, SPRITE_PICTURE, "");
    sprites.push_back(std::move(sprite));
    // The sprite lives on the heap, so this pointer survives growth of the vector and is good
    // until Clear.
    return sprites.back().get();
}

void UI::Draw(gfx::Device* device)
{
    FollowScreenSize();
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
    // Stays alive to the end of the function, so the text below is drawn before the states are put
    // back.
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
