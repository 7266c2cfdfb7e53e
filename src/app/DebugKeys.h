// Every debug key of the game in one table: the key, when it counts, the control it works and what
// that does. The rows go by key, so a key bound twice stands out as two rows together.
#pragma once

#include "core/DebugControls.h"

#include <span>
#include <vector>

enum class KeyTest
{
    Pressed, // went down since the last roll-over
    Held,    // down now and at the last roll-over
};

struct DebugKey
{
    int key; // virtual-key code; VK_LBUTTON is the left mouse button
    KeyTest test;
    DebugControl control;
    const char* meaning;
};

std::span<const DebugKey> DebugKeys();
// The keys that work more than one control, each once, in key order.
std::vector<int> KeysBoundTwice();
// The controls as the table makes them of the keyboard and the mouse at the moment of asking.
const IDebugControls& DebugKeyBindings();
