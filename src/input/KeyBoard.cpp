/*
 * Records key messages in two tables whose differences tell a fresh press from a held key.
 */
#include "input/KeyBoard.h"

#include <cstring>

KeyBoard keyBoard;

void KeyBoard::OnKeyDown(WPARAM key)
{
    if (key < keyCount) currentKeys[key] = 1;
}

void KeyBoard::OnKeyUp(WPARAM key)
{
    if (key < keyCount)
    {
        currentKeys[key] = 0;
        // Keeps Up false until the next roll-over that is not paused.
        previousKeys[key] = 1;
    }
}

void KeyBoard::Clear()
{
    std::memset(currentKeys, 0, sizeof currentKeys);
    std::memset(previousKeys, 0, sizeof previousKeys);
}

void KeyBoard::RollOver()
{
    if (!paused) std::memcpy(previousKeys, currentKeys, sizeof previousKeys);
}
