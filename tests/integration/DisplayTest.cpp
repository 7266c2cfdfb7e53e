// The game with a real window, on a virtual X display: full screen at the desktop's size, and a
// quiet terminal when the machine has no sound device.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stb/stb_image.h>

namespace
{
constexpr const char* kNoVirtualDisplay = "xvfb-run is missing (Debian package xvfb): no virtual X display to test on";
const std::vector<std::string> kLevelRun = {"--level", "1", "--fixed-step", "0.0166667", "--no-draw"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}
} // namespace

TEST(Display, AFullScreenStartFillsTheDesktopWhateverItsSize)
{
    if (!HaveVirtualDisplay()) GTEST_SKIP() << kNoVirtualDisplay;
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 1024}})
    {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const std::string data = ScratchGameFolder("fullscreen");
        const std::string shot = data + "/shot.png";
        const GameRun run = RunGameOnVirtualDisplay(
            width, height, With(kLevelRun, {"--fullscreen", "--data", data, "--frames", "31", "--screenshot-at", "30:" + shot}));
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

        int shotWidth = 0, shotHeight = 0, channels = 0;
        unsigned char* pixels = stbi_load(shot.c_str(), &shotWidth, &shotHeight, &channels, 3);
        ASSERT_NE(pixels, nullptr) << "no screenshot at " << shot;
        EXPECT_EQ(shotWidth, width);
        EXPECT_EQ(shotHeight, height);
        // The top row is the dusk sky, not the black strip of a frame laid out smaller than the screen.
        int sky = 0;
        for (int x = 0; x < shotWidth; ++x)
            sky += pixels[x * 3] + pixels[x * 3 + 1] + pixels[x * 3 + 2] > 90;
        stbi_image_free(pixels);
        EXPECT_GT(sky, shotWidth * 95 / 100) << "of " << shotWidth << " pixels in the top row";
    }
}

TEST(Display, WithoutASoundDeviceTheTerminalHoldsOnlyTheGamesOwnLines)
{
    if (!HaveVirtualDisplay()) GTEST_SKIP() << kNoVirtualDisplay;
    // OpenAL Soft goes to ALSA, and ALSA to a card that is not there (this is how a machine
    // without a sound card looks to the game, even on a machine that has one).
    const std::vector<std::string> noDevice = {"ALSOFT_DRIVERS=alsa", "ALSA_CARD=QuillwickNoSuchCard"};
    const GameRun windowed = RunGameOnVirtualDisplay(
        800, 600, With(kLevelRun, {"--windowed", "--data", ScratchGameFolder("nosound"), "--frames", "20"}), noDevice);
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output << windowed.errors;
    // A headless run has no device by design and prints every line the game itself prints.
    const GameRun headless = RunGame(With(kLevelRun, {"--data", ScratchGameFolder("nosound"), "--frames", "20"}));
    ASSERT_EQ(headless.exitCode, 0) << headless.output << headless.errors;

    const std::string soundLine = "Sound: no sound device found, the game runs without sound";
    std::vector<std::string> lines = Lines(windowed.output);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), soundLine), 1) << windowed.output;
    lines.erase(std::remove(lines.begin(), lines.end(), soundLine), lines.end());
    EXPECT_EQ(lines, Lines(headless.output));
    EXPECT_EQ(windowed.errors, "");
}
