/*
 * Sets up, places and draws textured quads given in screen pixels. InitSprite must come first,
 * since it creates the quad; UpdateSpriteWorld then derives the matrix from the current position
 * and size, and has to run again after either changes. DrawSprite uses neither matrix nor visible
 * flag itself.
 */
#include "graphics/ScreenSprite.h"

#include "core/Globals.h"
#include "graphics/Text.h"
#include "platform/gfx/Image.h"

bool ReadImageSize(const std::string& path, int* width, int* height)
{
    gfx::ImageInfo info;
    if (!gfx::GetImageInfoFromFile(path, &info)) return false;
    *width = static_cast<int>(info.Width);
    *height = static_cast<int>(info.Height);
    return true;
}

void InitSprite(const std::string& textureFile, ScreenSprite* sprite, float x, float y, float z, float width,
                float height, int frameRow, int frameColumn, int frameWidth, int frameHeight, int kind,
                const std::string& name)
{
    sprite->x = x;
    sprite->y = y;
    sprite->z = z;
    sprite->width = sprite->initialWidth = width;
    sprite->height = sprite->initialHeight = height;
    sprite->quad = std::make_unique<Quad2D>();
    sprite->quad->Load("", textureFile);
    sprite->quad->frameRow = frameRow;
    sprite->quad->frameColumn = frameColumn;
    sprite->quad->frameWidth = frameWidth;
    sprite->quad->frameHeight = frameHeight;
    ReadImageSize(textureFile, &sprite->quad->textureWidth, &sprite->quad->textureHeight);
    sprite->quad->textureFile = textureFile;
    sprite->quad->SetFrame(frameRow, frameColumn, frameWidth, frameHeight);
    sprite->kind = kind;
    sprite->name = name;
    sprite->label.reset();
    // The mouse rectangle is twice the drawn size each way.
    sprite->right = x + width;
    // With x 100 and width 20 the rectangle runs from 80 to 120. It is worked out only here, so
    // code that moves or resizes the sprite must renew it.
    sprite->bottom = y + height;
    sprite->left = x - width;
    sprite->top = y - height;
}

void UpdateSpriteWorld(ScreenSprite* sprite)
{
    D3DXMATRIX scaling, translation;
    D3DXMatrixScaling(&scaling, sprite->width, sprite->height, 1.0f);
    // On an 800 by 600 screen a sprite at (100, 50) lands at (-300, 250).
    D3DXMatrixTranslation(&translation, sprite->x - static_cast<float>(screenWidth / 2),
                          -(sprite->y - static_cast<float>(screenHeight / 2)), 1.0f);
    // Scaling comes first, so the offset itself is not scaled.
    D3DXMatrixMultiply(&sprite->world, &scaling, &translation);
}

void DrawSprite(ScreenSprite* sprite)
{
    if (sprite->quad) sprite->quad->Draw();
    if (sprite->label)
        Text::Instance()->Print(*sprite->label, sprite->x - 2.0f * sprite->width, sprite->y - sprite->height,
                                TEXT_AT_X);
}
