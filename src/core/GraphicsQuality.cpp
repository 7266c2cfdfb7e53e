/*
 * Holds the requested quality and translates between quality values, their names and the
 * renderer's description.
 */
#include "core/GraphicsQuality.h"

GraphicsQuality requestedQuality = GraphicsQuality::Automatic;

const char* QualityName(GraphicsQuality quality)
{
    switch (quality)
    {
    case GraphicsQuality::Low:
        return "low";
    case GraphicsQuality::High:
        return "high";
    default:
        return "automatic";
    }
}

bool ParseQuality(const std::string& text, GraphicsQuality& quality)
{
    // Only these exact lower-case words count; for other text, "automatic" included, the caller's
    // quality keeps its value.
    if (text == "low")
        quality = GraphicsQuality::Low;
    else if (text == "high")
        quality = GraphicsQuality::High;
    else
        return false;
    return true;
}

GraphicsQuality QualityForRenderer(const std::string& renderer)
{
    // Searches inside the text, so "llvmpipe (LLVM, 256 bits)" matches too.
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(software) != std::string::npos) return GraphicsQuality::Low;
    return GraphicsQuality::High;
}
