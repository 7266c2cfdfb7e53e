/*
 * Runs the game for a set number of passes and judges its main loop from outside, by the exit
 * code, the lines it prints and the state dumps it writes at chosen passes. Passes count from 0,
 * so a dump asked for beyond the last pass reads back empty, which is how the tests show that a
 * run ended in time. Three tests fix the step at 0.02 to make passes repeatable; the last leaves
 * the real clock running to time them.
 */
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace
{
// Finds the first line equal to the whole text, or lines.size() when there is none, so callers
// check against the size before they compare or index with the result.
size_t LineIndex(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}
} // namespace

TEST(MainLoop, StartsTheFrameClockEntersTheMenuAndEndsCleanlyAfterTheFrames)
{
    const std::string folder = TestFolder("loop");
    // Three frames are passes 0, 1 and 2: the dump at 2 is the last one written, and the one at 3
    // must not appear.
    const GameRun run = RunGame({"--frames", "3", "--fixed-step", "0.02", "--dump-at",
                                 "2:" + folder + "/last.json", "--dump-at", "3:" + folder + "/after.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::vector<std::string> lines = Lines(run.output);
    const size_t clock = LineIndex(lines, "FrameRateController::Initialize()");
    const size_t menu = LineIndex(lines, "StateManager - on enter state: GSMenu");
    ASSERT_LT(clock, lines.size()) << run.output;
    ASSERT_LT(menu, lines.size()) << run.output;
    EXPECT_LT(clock, menu);
    // The menu's state is entered once, not again on later passes.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lines[menu]), 1);

    const std::string dump = ReadFile(folder + "/last.json");
    EXPECT_NE(dump.find("\"pass\":2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"frameTime\":0.02,"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"states\":[\"GSMenu\"]"), std::string::npos) << dump;
    EXPECT_TRUE(ReadFile(folder + "/after.json").empty()) << "no fourth pass";
}

TEST(MainLoop, QuitInTheFirstPassStillFinishesThatPassWithItsStateUpdate)
{
    const std::string folder = TestFolder("quit");
    // The quit comes in pass 0 while 100 frames are allowed, so an empty dump for pass 1 means the
    // quit ended the run, not the frame limit.
    const std::string script = WriteFile(folder + "/quit.txt", "0 quit\n");
    const GameRun run = RunGame({"--fixed-step", "0.02", "--input", script, "--frames", "100", "--dump-at",
                                 "0:" + folder + "/first.json", "--dump-at", "1:" + folder + "/second.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The menu is entered by the state manager's first update, after the pump saw the quit.
    EXPECT_LT(LineIndex(Lines(run.output), "StateManager - on enter state: GSMenu"), Lines(run.output).size())
        << run.output;
    EXPECT_NE(ReadFile(folder + "/first.json").find("\"states\":[\"GSMenu\"]"), std::string::npos);
    EXPECT_TRUE(ReadFile(folder + "/second.json").empty());
}

TEST(MainLoop, TabPressTogglesTheDebugDisplayFromTheNextPass)
{
    const std::string folder = TestFolder("tab");
    // The press in pass 1 shows in the dump of pass 2, and holding the key until pass 3 toggles
    // nothing more. Going down and up within pass 5 leaves the display on, and the press in pass 7
    // turns it off by pass 8.
    const std::string script = WriteFile(folder + "/tab.txt", "1 key TAB down\n"
                                                              "3 key TAB up\n"
                                                              "5 key TAB down\n"
                                                              "5 key TAB up\n"
                                                              "7 key TAB down\n");
    std::vector<std::string> args = {"--fixed-step", "0.02", "--input", script, "--frames", "9"};
    // passes and expected pair up by index.
    const int passes[] = {1, 2, 6, 7, 8};
    const bool expected[] = {false, true, true, true, false};
    for (const int pass : passes)
    {
        args.push_back("--dump-at");
        args.push_back(std::to_string(pass) + ":" + folder + "/" + std::to_string(pass) + ".json");
    }
    const GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    for (size_t i = 0; i < std::size(passes); ++i)
    {
        const std::string dump = ReadFile(folder + "/" + std::to_string(passes[i]) + ".json");
        EXPECT_NE(dump.find(expected[i] ? "\"debugMode\":true" : "\"debugMode\":false"), std::string::npos)
            << "pass " << passes[i] << ": " << dump;
    }
}

TEST(MainLoop, RealClockHoldsThePassesToAboutSixtyPerSecond)
{
    const auto start = std::chrono::steady_clock::now();
    const GameRun run = RunGame({"--frames", "30", "--no-draw"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // Thirty passes have 29 gaps, at least 29 * 0.01666 = 0.483 s in all. Only a lower bound is
    // checked, so a slow start or machine can't fail it.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 29 * 0.01666);
}
