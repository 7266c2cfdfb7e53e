// A picture on the screen: a Quad2D placed in pixels from the top-left corner, used by the UI
// and the bitmap font. The caller sets `world` as the world transform before DrawSprite.
#pragma once

#include "graphics/Quad2D.h"

#include <memory>
#include <optional>
#include <string>

enum SpriteKind : int
{
    SPRITE_MOUSE_INPUT = 0, // takes mouse input
    SPRITE_PICTURE = 2,     // plain UI picture
    SPRITE_GLYPH = 3,       // text glyph
};

struct ScreenSprite
{
    D3DXMATRIX world;
    float x = 0.0f, y = 0.0f, z = 0.0f; // pixels from the top-left corner; z orders drawing
    float width = 0.0f, height = 0.0f;  // drawn size in pixels
    std::unique_ptr<Quad2D> quad;
    float initialWidth = 0.0f, initialHeight = 0.0f;
    bool hovered = false;
    float right = 0.0f, bottom = 0.0f, left = 0.0f, top = 0.0f; // the mouse rectangle
    bool clicked = false;
    int kind = SPRITE_MOUSE_INPUT;
    bool visible = true;
    std::string name;
    std::optional<std::string> label;
};

void InitSprite(const std::string& textureFile, ScreenSprite* sprite, float x, float y, float z, float width,
                float height, int frameRow, int frameColumn, int frameWidth, int frameHeight, int kind,
                const std::string& name);
// Screen pixels (y down) to coordinates centred on the screen with y up.
void UpdateSpriteWorld(ScreenSprite* sprite);
void DrawSprite(ScreenSprite* sprite);

// Pixel size of an image file; false (sizes untouched) when it cannot be read.
bool ReadImageSize(const std::string& path, int* width, int* height);
