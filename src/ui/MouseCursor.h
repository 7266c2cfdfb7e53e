// The game's own mouse cursor: the sprite "Mouse", made on the first pass once the graphics device
// exists, moved to the mouse every pass right after the input roll-over, hidden in level play and
// drawn over every widget.
#pragma once

#include <memory>

struct ScreenSprite;
class MouseState;
class JsonWriter;

class MouseCursor
{
  public:
    MouseCursor();
    ~MouseCursor();

    void Place(const MouseState& mouse);
    // While shown; the caller has set the screen's view and projection.
    void Draw();

    std::unique_ptr<ScreenSprite> sprite;
};

extern MouseCursor mouseCursor;

// State dump: the "mouse" member, with the cursor.
void DumpMouse(JsonWriter& json);
