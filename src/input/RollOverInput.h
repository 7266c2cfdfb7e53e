// The per-pass input roll-over, run by the system manager before the message pump.
#pragma once

// Keyboard tables (unless paused), the mouse's per-pass step, the pad's previous state.
void RollOverInput();
