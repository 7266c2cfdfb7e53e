/*
 * Fills the graphics layer's frame hooks with calls into the text, debug and UI singletons, so the
 * frame pipeline can draw them without including their headers. DrawScreenUI is itself one of the
 * hooks.
 */
#include "ui/FrameDrawing.h"

#include "graphics/Debug.h"
#include "graphics/FrameHooks.h"
#include "graphics/Text.h"
#include "platform/gfx/Device.h"
#include "ui/MouseCursor.h"
#include "ui/UI.h"
#include "ui/UIDrawStates.h"
#include "ui/UIManager.h"

void DrawScreenUI()
{
    gfx::Device* device = gfx::GetDevice();
    UI::Instance()->Draw(device);
    UIManager::Instance()->Draw(device);
    // Both managers are called even with a null device; only the cursor needs one here.
    if (!device) return;
    const UIManager& widgets = *UIManager::Instance();
    // Has to be a named local: it must live until the cursor has been drawn.
    UIDrawStates states(device, widgets.projection, widgets.view);
    // The game's own cursor goes over every widget.
    mouseCursor.Draw();
}

void ConnectFrameDrawing()
{
    // The lambdas capture nothing and fetch the singleton when they run, so connecting them does
    // not touch Text or Debug yet.
    frameHooks.initializeText = [] { Text::Instance()->Initialize(); };
    frameHooks.printText = [](const char* text, float x, float y, int alignment)
    { Text::Instance()->Print(text, x, y, alignment); };
    frameHooks.printNumber = [](float x, float y, double value)
    { Text::Instance()->PrintNumber(x, y, value); };
    frameHooks.drawOverlay = []
    {
        Text::Instance()->DrawOverlay();
        Text::Instance()->DrawOverlayNumbers();
    };
    frameHooks.discardOverlay = [] { Text::Instance()->DiscardOverlay(); };
    frameHooks.drawUI = DrawScreenUI;
    frameHooks.drawMarkers = [] { Debug::Instance()->DrawMarkers(); };
    frameHooks.drawLines = [] { Debug::Instance()->DrawLines(); };
    frameHooks.drawArrows = [] { Debug::Instance()->DrawArrows(); };
}
