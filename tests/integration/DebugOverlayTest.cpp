#include "GameRunner.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <memory>

namespace
{
struct Screenshot
{
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};

    // Pixels of the overlay's green in the rectangle [left, right) x [top, bottom).
    int GreenIn(int left, int top, int right, int bottom) const
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 4;
                if (p[1] > 160 && p[0] < 80 && p[2] < 80) ++count;
            }
        return count;
    }
};

Screenshot Load(const std::string& path)
{
    Screenshot shot;
    int channels = 0;
    shot.pixels.reset(stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4));
    return shot;
}
} // namespace

TEST(DebugOverlay, TabShowsTheFrameRateTheStatisticsAndTheRenderModeLabel)
{
    const std::string folder = TestFolder("overlay");
    const std::string script = WriteFile(folder + "/tab.txt", "1 key TAB down\n"
                                                              "2 key TAB up\n"
                                                              "6 key TAB down\n"
                                                              "7 key TAB up\n");
    const GameRun run =
        RunGame({"--fixed-step", "0.02", "--input", script, "--frames", "9", "--screenshot-at",
                 "1:" + folder + "/off.png", "--screenshot-at", "4:" + folder + "/on.png", "--screenshot-at",
                 "8:" + folder + "/off_again.png"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

    const Screenshot on = Load(folder + "/on.png");
    ASSERT_TRUE(on.pixels) << "no screenshot";
    ASSERT_EQ(on.width, 800);
    // "FPS:" at (W - 100, 20) and the rate at (W - 60, 20).
    EXPECT_GT(on.GreenIn(700, 20, 740, 38), 20);
    EXPECT_GT(on.GreenIn(740, 20, 800, 38), 20);
    // The statistics at (W - 200, 40) and (W - 200, 60), their numbers at W - 80.
    EXPECT_GT(on.GreenIn(600, 40, 720, 58), 40);
    EXPECT_GT(on.GreenIn(720, 60, 800, 78), 10);
    // The render-mode label is right-aligned at y = 100 and stays on the screen.
    EXPECT_GT(on.GreenIn(530, 100, 800, 118), 100);
    EXPECT_EQ(on.GreenIn(0, 0, 530, 600), 0);

    // Nothing is drawn, and nothing piles up, while the overlay is off.
    for (const char* name : {"/off.png", "/off_again.png"})
    {
        const Screenshot off = Load(folder + name);
        ASSERT_TRUE(off.pixels) << name;
        EXPECT_EQ(off.GreenIn(0, 0, 800, 600), 0) << name;
    }
}
