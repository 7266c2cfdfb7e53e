// The program's own window procedure, installed over the window's at start-up: keys go to the
// keyboard tables, mouse messages to the mouse state; everything not handled goes to
// DefWindowProcA.
#pragma once

#include "platform/os/Win32.h"

LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
