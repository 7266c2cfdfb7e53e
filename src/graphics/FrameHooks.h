// Steps of the frame that other parts of the game draw: the debug overlay text, the particles,
// the UI, the debug drawer's batches. Each part sets its entries when it starts; an empty entry
// is skipped, so the frame runs whatever has been built.
#pragma once

#include <functional>

struct FrameHooks
{
    // Start-up of the text manager, at the end of the graphics start-up.
    std::function<void()> initializeText;
    // Queues a debug overlay line: alignment 0 at x = 0, 1 right-aligned, 2 at x.
    std::function<void(const char* text, float x, float y, int alignment)> printText;
    std::function<void(float x, float y, double value)> printNumber;
    // The queued overlay texts, then the numbers (only while debugMode is on).
    std::function<void()> drawOverlay;
    // Empties the overlay queues without drawing (while debugMode is off).
    std::function<void()> discardOverlay;
    std::function<void()> drawParticles;
    // The UI singleton's draw, then the UI manager's.
    std::function<void()> drawUI;
    // The debug drawer's three batches of the collision-lines view.
    std::function<void()> drawMarkers;
    std::function<void()> drawLines;
    std::function<void()> drawArrows;
};

extern FrameHooks frameHooks;
