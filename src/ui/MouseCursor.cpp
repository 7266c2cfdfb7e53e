/*
 * Keeps one sprite as the mouse cursor and writes the mouse's state, with the cursor's, into the
 * state dump. Place makes the sprite when it can, moves it and decides whether it shows. Draw only
 * submits the matrix and the flag that Place left behind, so Place has to run first in each pass.
 */
#include "ui/MouseCursor.h"

#include "core/GameStateManager.h"
#include "core/StateDump.h"
#include "graphics/ScreenSprite.h"
#include "input/MouseState.h"
#include "platform/gfx/Device.h"

MouseCursor mouseCursor;

MouseCursor::MouseCursor() = default;
MouseCursor::~MouseCursor() = default;

void MouseCursor::Place(const MouseState& mouse)
{
    // Tried again on every call until a device exists; once the sprite is held, this block is
    // skipped.
    if (!sprite && gfx::GetDevice())
    {
        const std::string texture = "Art Assets\\Textures\\MouseIcon.png";
        int width = 0, height = 0;
        ReadImageSize(texture, &width, &height);
        sprite = std::make_unique<ScreenSprite>();
        InitSprite(texture, sprite.get(), 0.0f, 0.0f, -50.0f, 20.0f, 20.0f, 0, 0, width, height,
                   SPRITE_PICTURE, "Mouse");
    }
    if (!sprite) return;
    sprite->x = mouse.x;
    sprite->y = mouse.y;
    sprite->z = -1.0f;
    // Exists is tested first, so Instance is not asked without a state manager, and the cursor
    // then shows.
    sprite->visible =
        !(GameStateManager::Exists() && GameStateManager::Instance()->CurrentState() == "GSLevel");
    // Must follow the new position: Draw uses the stored world matrix, not x and y.
    UpdateSpriteWorld(sprite.get());
}

void MouseCursor::Draw()
{
    gfx::Device* device = gfx::GetDevice();
    if (!sprite || !sprite->visible || !device) return;
    device->SetTransform(gfx::TransformState::World, &sprite->world);
    DrawSprite(sprite.get());
}

namespace
{
void DumpButton(JsonWriter& json, const char* key, const MouseButton& button)
{
    json.BeginObject(key);
    json.Field("down", button.down);
    json.Field("wasDown", button.wasDown);
    json.Field("word", static_cast<int>(button.word));
    json.EndObject();
}
} // namespace

void DumpMouse(JsonWriter& json)
{
    const MouseState& mouse = mouseState;
    json.BeginObject("mouse");
    json.BeginArray("position");
    json.Value(static_cast<double>(mouse.x));
    json.Value(static_cast<double>(mouse.y));
    json.EndArray();
    DumpButton(json, "left", mouse.left);
    DumpButton(json, "right", mouse.right);
    DumpButton(json, "middle", mouse.middle);
    json.Field("wheelTotal", mouse.wheelTotal);
    json.Vec3("planePoint", mouse.planePoint.x, mouse.planePoint.y, mouse.planePoint.z);
    // Before the sprite is made the key is still written, as null.
    if (mouseCursor.sprite)
    {
        json.BeginObject("cursor");
        json.Vec3("position", mouseCursor.sprite->x, mouseCursor.sprite->y, mouseCursor.sprite->z);
        json.Field("visible", mouseCursor.sprite->visible);
        json.EndObject();
    }
    else
    {
        json.Key("cursor");
        json.Null();
    }
    json.EndObject();
}
