/*
 * Ends an input pass for keyboard, mouse and pad in one call.
 */
#include "input/RollOverInput.h"

#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "input/PadState.h"

void RollOverInput()
{
    keyBoard.RollOver();
    mouseState.RollOver();
    padState.RollOver();
}
