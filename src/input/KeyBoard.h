// The keyboard as the game polls it: the window procedure writes key messages into the
// current table, the once-per-pass roll-over copies it into the previous one, and game code
// compares the two.
#pragma once

#include "core/PauseHelper.h"
#include "platform/os/Win32.h"

class KeyBoard : public PauseHelper
{
  public:
    static constexpr int keyCount = 256;

    BYTE currentKeys[keyCount] = {};  // 1 while the key is down
    BYTE previousKeys[keyCount] = {}; // state at the last roll-over; also set by a key-up

    // Went down since the last roll-over.
    bool Pressed(int key) const { return Valid(key) && currentKeys[key] && !previousKeys[key]; }
    // Down for at least one whole pass.
    bool Held(int key) const { return Valid(key) && currentKeys[key] && previousKeys[key]; }
    // Up for at least one whole pass.
    bool Up(int key) const { return Valid(key) && !currentKeys[key] && !previousKeys[key]; }

    // Window-procedure entry points; codes outside the tables are ignored.
    void OnKeyDown(WPARAM key);
    // A key pressed and released between two roll-overs still reads as released.
    void OnKeyUp(WPARAM key);

    void Clear();
    // Previous takes current, unless the keyboard is paused.
    void RollOver();

  private:
    static bool Valid(int key) { return key >= 0 && key < keyCount; }
};

extern KeyBoard keyBoard;
