// The graphics quality as a run chooses it: the software rasteriser of headless runs starts low,
// --quality overrides it, and the dump says which is in force and how edges are smoothed.
#include "GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
// Does a four-pass run in its own scratch folder and returns the dump's "graphics" object, or null
// when no dump came back. It uses EXPECT because ASSERT can't be used in a function that returns a
// value.
nlohmann::json GraphicsOf(const std::vector<std::string>& extra, const std::string& settings = "")
{
    const std::string folder = ScratchGameFolder("quality");
    // ScratchGameFolder has removed any settings file from the copy, so without this the run
    // starts with none.
    if (!settings.empty()) WriteFile(folder + "/Data/settings.txt", settings);
    std::vector<std::string> args = {"--data", folder, "--fixed-step", "0.02", "--no-draw", "--frames", "4"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> dumps;
    const GameRun run = RunGameWithDumps(args, folder, {2}, dumps);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    if (dumps.empty() || dumps[0].empty()) return {};
    return nlohmann::json::parse(dumps[0])["graphics"];
}
} // namespace

TEST(GraphicsQuality, SoftwareRenderingStartsLowAndTheCommandLineOverridesIt)
{
    const nlohmann::json automatic = GraphicsOf({});
    // Looking up a key in a const null value would throw, so a run without a dump has to stop
    // here.
    ASSERT_TRUE(automatic.is_object());
    const std::string renderer = automatic["renderer"];
    // The expected quality follows the renderer the run reports, so the test also holds on a
    // machine with a hardware driver.
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("swrast") != std::string::npos;
    EXPECT_EQ(automatic["quality"], software ? "low" : "high") << renderer;

    const nlohmann::json low = GraphicsOf({"--quality", "low"});
    EXPECT_EQ(low["quality"], "low");
    EXPECT_EQ(low["smoothing"], false);
    // Exactly one of the two may be in force: with 4 samples smoothing must be false, with 1 or 0
    // it must be true.
    const nlohmann::json high = GraphicsOf({"--quality", "high"});
    EXPECT_EQ(high["quality"], "high");
    // Multisampling where the driver has it, else the smoothing pass.
    EXPECT_NE(high["smoothing"].get<bool>(), high["multisamples"].get<int>() > 1);
}

TEST(GraphicsQuality, TheSettingsFileChoosesUnlessTheCommandLineDoes)
{
    // The file alone comes first; the next two runs set file and option against each other in both
    // directions, so neither a fixed default nor the file could satisfy both.
    EXPECT_EQ(GraphicsOf({}, "quality high\n")["quality"], "high");
    EXPECT_EQ(GraphicsOf({"--quality", "low"}, "quality high\n")["quality"], "low");
    EXPECT_EQ(GraphicsOf({"--quality", "high"}, "quality low\n")["quality"], "high");
}

TEST(GraphicsQuality, AnUnknownQualityIsRefusedByName)
{
    const GameRun run = RunGame({"--quality", "ultra", "--frames", "1"});
    EXPECT_EQ(run.exitCode, 2);
    // The two streams are joined because the message may be on either.
    EXPECT_NE((run.output + run.errors).find("--quality"), std::string::npos) << run.output << run.errors;
}
