/*
 * Starts the game twice on one scratch data folder. The first run finds no progress file and has
 * to create it; the second has to read the line the test has since put there. The second run
 * reuses the folder and level list set up for the first.
 */
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    // Whole lines are compared, so a message with extra text around it does not count.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
} // namespace

TEST(SavedProgress, FirstStartCreatesTheProgressFileAndTheNextStartReadsIt)
{
    const std::string folder = TestFolder("progress");
    std::filesystem::create_directories(folder + "/Data/Settings");
    WriteFile(
        folder + "/Data/Settings/LevelSetting.xml",
        "<Levels>\n<Level name=\"one\" order=\"1\" bgMusic=\"BGM\"/>\n<Level name=\"two\" order=\"2\"/>\n"
        "</Levels>\n");

    const GameRun first =
        RunGame({"--data", folder, "--frames", "2", "--dump-at", "1:" + folder + "/dump.json"});
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    const std::vector<std::string> lines = Lines(first.output);
    EXPECT_TRUE(Has(lines, "GameDataManager::LoadData() : data file not found! Creating file..."))
        << first.output;
    EXPECT_TRUE(std::filesystem::exists(folder + "/Data/data.dat"));
    // The incomplete entry is reported; the complete one is the current level.
    EXPECT_NE(first.output.find("LevelSetting.xml line 3: a level needs"), std::string::npos) << first.output;
    EXPECT_NE(ReadFile(folder + "/dump.json").find("\"currentLevel\":1"), std::string::npos);

    WriteFile(folder + "/Data/data.dat", "GSLevel 1\n");
    const GameRun second = RunGame({"--data", folder, "--frames", "2"});
    ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;
    const std::vector<std::string> again = Lines(second.output);
    EXPECT_FALSE(Has(again, "GameDataManager::LoadData() : data file not found! Creating file..."));
    const auto loading = std::find(again.begin(), again.end(), "Loading saved data:");
    ASSERT_NE(loading, again.end()) << second.output;
    // If the heading were the last line, the dereference below would read past the end.
    ASSERT_NE(loading + 1, again.end());
    EXPECT_EQ(*(loading + 1), "\tGSLevel: cleared");
}
