/*
 * Checks the choice of graphics quality from a renderer's name and the reading and writing of
 * quality names. Renderer strings naming a software rasteriser give Low and everything else gives
 * High, even an empty string.
 */
#include "core/GraphicsQuality.h"

#include <gtest/gtest.h>

TEST(GraphicsQuality, SoftwareRasterisersStartLowEveryOtherRendererHigh)
{
    // The Radeon row also mentions LLVM, so that word alone must not be taken as a sign of
    // software rendering.
    const struct
    {
        const char* renderer;
        GraphicsQuality quality;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Low},
        {"softpipe", GraphicsQuality::Low},
        {"Software Rasterizer (swrast)", GraphicsQuality::Low},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", GraphicsQuality::High},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GraphicsQuality::High},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", GraphicsQuality::High},
        {"", GraphicsQuality::High},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QualityForRenderer(c.renderer), c.quality) << c.renderer;
}

TEST(GraphicsQuality, OnlyTheTwoNamesRead)
{
    // Starts at a value that neither name gives, so the first check passes only if ParseQuality
    // really writes its result.
    GraphicsQuality quality = GraphicsQuality::Automatic;
    ASSERT_TRUE(ParseQuality("low", quality));
    EXPECT_EQ(quality, GraphicsQuality::Low);
    ASSERT_TRUE(ParseQuality("high", quality));
    EXPECT_EQ(quality, GraphicsQuality::High);
    // Matching is exact: case, a trailing space and even the name of the Automatic value are
    // refused.
    for (const char* refused : {"", "LOW", "medium", "high ", "automatic"})
    {
        EXPECT_FALSE(ParseQuality(refused, quality)) << refused;
        EXPECT_EQ(quality, GraphicsQuality::High) << "a refused name leaves the quality as it was";
    }
    EXPECT_STREQ(QualityName(GraphicsQuality::Low), "low");
    EXPECT_STREQ(QualityName(GraphicsQuality::High), "high");
}
