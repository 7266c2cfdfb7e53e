/*
 * Checks the game's command line from outside, through exit codes, output and the files a run
 * leaves. Two tests cover runs that succeed, with a screenshot and with scripted input; the other
 * two cover starts that must be refused with a message.
 */
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stb/stb_image.h>

namespace
{
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& prefix)
{
    // rfind with position 0 can match only at the start of the line, so a prefix found further
    // along is not taken.
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}
} // namespace

TEST(Startup, HeadlessRunWritesAnEightHundredBySixHundredScreenshot)
{
    const std::string shot = TestFolder("shot") + "/shot.png";
    const GameRun run = RunGame({"--frames", "60", "--screenshot-at", "30:" + shot});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << shot;
    // The sizes are already copied into the ints, so the pixels can go before the checks, which
    // then cannot leak them.
    stbi_image_free(pixels);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST(Startup, ScriptedKeyReachesTheWindowProcedureAndQuitEndsTheRun)
{
    const std::string folder = TestFolder("script");
    // B is pressed at pass 8, after the quit at pass 6, so a third key message in the trace would
    // mean the run went on.
    const std::string script = WriteFile(folder + "/keys.txt", "# press and release A\n"
                                                               "2 key A down\n"
                                                               "4 key A up\n"
                                                               "6 quit\n"
                                                               "8 key B down\n");
    const std::string dump = folder + "/dump.json";
    const GameRun run = RunGame({"--trace-messages", "--fixed-step", "0.02", "--input", script, "--frames", "100",
                                 "--dump-at", "6:" + dump, "--dump-at", "7:" + folder + "/late.json"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> traced = Matching(Lines(run.output), "WindowProcedure:");
    // Must stop the test on a mismatch, because the lines below index all three entries.
    ASSERT_EQ(traced.size(), 3u) << run.output;
    // 65 is the virtual key code of A.
    EXPECT_EQ(traced[0], "WindowProcedure: WM_KEYDOWN 65 0");
    EXPECT_EQ(traced[1], "WindowProcedure: WM_KEYUP 65 0");
    EXPECT_EQ(traced[2].rfind("WindowProcedure: WM_DESTROY", 0), 0u);
    // The quit pass still completes; nothing runs after it.
    EXPECT_NE(ReadFile(dump).find("\"pass\":6"), std::string::npos);
    EXPECT_TRUE(ReadFile(folder + "/late.json").empty());
}

TEST(Startup, MalformedInputScriptStopsStartUpNamingTheLine)
{
    const std::string folder = TestFolder("bad");
    const std::string script = WriteFile(folder + "/bad.txt", "1 key A down\n2 key A sideways\n");
    const GameRun run = RunGame({"--input", script, "--frames", "5"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("line 2"), std::string::npos) << run.errors;
}

TEST(Startup, UnknownOptionIsRefused)
{
    const GameRun run = RunGame({"--frobnicate"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("unknown option --frobnicate"), std::string::npos);
}
