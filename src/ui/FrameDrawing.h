// Connects the text manager, the debug drawer and the screen UI to the steps of the frame
// pipeline that draw them. Called once before the graphics start-up, which initialises the text.
#pragma once

void ConnectFrameDrawing();

// The screen UI of one frame: the UI's pictures and bitmap-font text, the widgets, then the
// game's own cursor over everything.
void DrawScreenUI();
