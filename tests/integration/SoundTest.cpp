/*
 * Runs the game headless for 20 passes and checks its sound start-up from three sides: the lines
 * on standard output, the error stream and the volumes in a state dump taken at pass 10.
 */
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Sound, HeadlessGameStartsTheSoundQuietlyAndDumpsTheVolumes)
{
    const std::string dump = TestFolder("sound") + "/dump.json";
    const GameRun run = RunGame({"--fixed-step", "0.02", "--frames", "20", "--dump-at", "10:" + dump});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

    // The sound bank's two lines, once each; nothing else from the sound side.
    const std::vector<std::string> lines = Lines(run.output);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "FMOD system creation ok!"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "FMOD system initialization ok!"), 1);
    for (const std::string& line : lines)
    {
        EXPECT_EQ(line.find("FMOD Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("Sound list"), std::string::npos) << line;
        EXPECT_EQ(line.find("SoundList.xml"), std::string::npos) << line;
    }
    // OpenAL Soft and ALSA print their own diagnostics straight to the error stream, so the output
    // loop above would miss them.
    EXPECT_EQ(run.errors.find("AL lib"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("ALSA"), std::string::npos) << run.errors;

    const std::string json = ReadFile(dump);
    // The closing comma pins the whole number: 0.85 would not match.
    EXPECT_NE(json.find("\"musicVolume\":0.8,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"effectsVolume\":0.8,"), std::string::npos) << json;
}
