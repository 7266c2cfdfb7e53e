// How much the renderer spends on a frame. Low keeps the game's look on machines that draw in
// software (smaller shadow map, fewer shadow taps, no edge smoothing, the deferred view's targets
// made only when that view is opened); high is the full picture. Asked for with --quality or in
// the settings file; otherwise the graphics manager chooses from the renderer the device reports.
#pragma once

#include <string>

enum class GraphicsQuality
{
    Automatic,
    Low,
    High,
};

// What the command line or the settings file asked for; Automatic when neither did.
extern GraphicsQuality requestedQuality;

// "low", "high" ("automatic" for Automatic).
const char* QualityName(GraphicsQuality quality);
// "low" or "high", as a player writes it; false for anything else.
bool ParseQuality(const std::string& text, GraphicsQuality& quality);
// The quality a renderer starts at: software rasterisers (llvmpipe, softpipe, swrast) low.
GraphicsQuality QualityForRenderer(const std::string& renderer);
