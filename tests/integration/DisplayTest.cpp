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

struct Shot
{
    int width = 0, height = 0;
    int litTopPixels = 0; // of the top row, those brighter than black: the scene reaches the top
};

Shot ReadShot(const std::string& path)
{
    Shot shot;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3);
    if (!pixels) return shot;
    for (int x = 0; x < shot.width; ++x)
        shot.litTopPixels += pixels[x * 3] + pixels[x * 3 + 1] + pixels[x * 3 + 2] > 90;
    stbi_image_free(pixels);
    return shot;
}

// The screenshot is width x height and the picture reaches its top row.
void ExpectFilled(const std::string& path, int width, int height)
{
    const Shot shot = ReadShot(path);
    ASSERT_GT(shot.width, 0) << "no screenshot at " << path;
    EXPECT_EQ(shot.width, width) << path;
    EXPECT_EQ(shot.height, height) << path;
    // Not the black strip of a frame laid out smaller than the screen.
    EXPECT_GT(shot.litTopPixels, shot.width * 95 / 100) << "of " << shot.width << " pixels in the top row of " << path;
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
        ExpectFilled(shot, width, height);
    }
}

TEST(Display, TheMenusFullScreenButtonGoesToAWindowAndBackWithTheMenuLaidOutOnEach)
{
    if (!HaveVirtualDisplay()) GTEST_SKIP() << kNoVirtualDisplay;
    // Full screen on a 1024 x 768 desktop: past the splashes and the title to the options, then
    // the full-screen button (at 0.425 W, 0.775 H) twice, each time where the screen of the
    // moment shows it: the window is 800 x 600.
    const std::string data = ScratchGameFolder("toggle");
    const std::string script = WriteFile(data + "/toggle.txt",
                                         "148 mouse move 512 384\n149 mouse down left\n150 mouse up left\n"
                                         "288 mouse move 512 384\n289 mouse down left\n290 mouse up left\n"
                                         "305 key SPACE down\n306 key SPACE up\n"
                                         "320 mouse move 512 484\n321 mouse down left\n322 mouse up left\n"
                                         "340 mouse move 435 595\n341 mouse down left\n342 mouse up left\n"
                                         "370 mouse move 340 465\n371 mouse down left\n372 mouse up left\n");
    const GameRun run = RunGameOnVirtualDisplay(
        1024, 768,
        {"--fullscreen", "--data", data, "--fixed-step", "0.05", "--no-draw", "--frames", "400", "--input", script,
         "--screenshot-at", "335:" + data + "/full.png", "--screenshot-at", "365:" + data + "/window.png",
         "--screenshot-at", "395:" + data + "/full_again.png"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectFilled(data + "/full.png", 1024, 768);
    ExpectFilled(data + "/window.png", 800, 600);
    ExpectFilled(data + "/full_again.png", 1024, 768); // the button was found where the window showed it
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

TEST(Display, AWindowAsksForVerticalSyncAHeadlessOrFixedStepRunDoesNot)
{
    if (!HaveVirtualDisplay()) GTEST_SKIP() << kNoVirtualDisplay;
    const std::string data = ScratchGameFolder("vsync");
    auto interval = [&](const GameRun& run, const char* dump)
    {
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        const std::string text = ReadFile(data + "/" + dump);
        const std::size_t at = text.find("\"presentationInterval\":");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 23);
    };
    // The menu in a window at its own pace: one retrace a frame.
    const GameRun window =
        RunGameOnVirtualDisplay(800, 600, {"--windowed", "--data", data, "--frames", "3", "--dump-at", "2:" + data + "/window.json"});
    EXPECT_EQ(interval(window, "window.json"), 1);
    const GameRun fixed = RunGameOnVirtualDisplay(
        800, 600, {"--windowed", "--data", data, "--fixed-step", "0.05", "--frames", "3", "--dump-at", "2:" + data + "/fixed.json"});
    EXPECT_EQ(interval(fixed, "fixed.json"), 0);
    const GameRun headless = RunGame({"--data", data, "--frames", "3", "--dump-at", "2:" + data + "/headless.json"});
    EXPECT_EQ(interval(headless, "headless.json"), 0);
}
