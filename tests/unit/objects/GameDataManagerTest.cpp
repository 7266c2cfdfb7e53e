#include "objects/GameDataManager.h"

#include "../core/IdleState.h"
#include "ScratchFolder.h"
#include "core/GameStateManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
const char* const kDataFile = "Data/data.dat";

class Progress : public ::testing::Test
{
  protected:
    void SetUp() override { std::filesystem::create_directories("Data"); }
    void TearDown() override
    {
        GameDataManager::Destroy();
        if (GameStateManager::Exists()) GameStateManager::Instance()->Free();
    }
    GameDataManager& data() { return *GameDataManager::Instance(); }

    ScratchFolder folder;
};

using Names = std::vector<std::string>;

TEST_F(Progress, FileLinesDecideWhatIsCleared)
{
    ScratchFolder::Write(kDataFile, "x 1\n"
                                    "y 11\n"
                                    "z yes\n"
                                    "bare\n"
                                    "\n"
                                    "w 1 trailing words\n"
                                    "x 0\n"
                                    "v 0\n"
                                    "crlf 1\r\n"
                                    " 1\n");
    CapturedOutput output;
    data().LoadData();
    const std::map<std::string, bool> expected = {{"x", true}, {"y", false}, {"z", false},  {"bare", false},
                                                  {"w", true}, {"v", false}, {"crlf", true}};
    EXPECT_EQ(data().progress, expected);
    // One line per entry read, duplicates too; the first line with a name wins.
    EXPECT_EQ(output.Lines(), (Names{"Loading saved data:", "\tx: cleared", "\ty: not cleared",
                                     "\tz: not cleared", "\tbare: not cleared", "\tw: cleared",
                                     "\tx: not cleared", "\tv: not cleared", "\tcrlf: cleared"}));
}

TEST_F(Progress, FirstStartCreatesTheFileAndLeavingALevelWritesOneLine)
{
    GameStateManager& states = *GameStateManager::Instance();
    states.Initialize();
    ASSERT_TRUE(states.RegisterState<IdleState>("GSLevel"));
    ASSERT_EQ(states.CurrentState(), "GSLevel");

    {
        CapturedOutput output;
        data().LoadData();
        EXPECT_EQ(output.Lines(),
                  (Names{"GameDataManager::LoadData() : data file not found! Creating file..."}));
    }
    EXPECT_TRUE(std::filesystem::exists(kDataFile));
    EXPECT_EQ(ScratchFolder::Read(kDataFile), "");

    for (int entered = 0; entered < 2; ++entered)
    {
        CapturedOutput output;
        data().UpdateProgress();
        EXPECT_EQ(data().currentName, "GSLevel");
        // Only the first entry is new.
        EXPECT_EQ(output.Lines(),
                  entered == 0 ? Names{"GameDataManager::Update() : Added data for new level"} : Names{});
        CapturedOutput saving;
        EXPECT_TRUE(data().SaveData());
        EXPECT_EQ(saving.Text(), "");
    }
    EXPECT_EQ(ScratchFolder::Read(kDataFile), "GSLevel 0\n");
    EXPECT_EQ(ScratchFolder::List("Data"), (Names{"data.dat"}));
}

TEST_F(Progress, SaveWritesEveryEntryInNameOrderAndReadsBackTheSame)
{
    ScratchFolder::Write(kDataFile, "Zeta 1\nAlpha 0\nMid 1\n");
    data().LoadData();
    EXPECT_TRUE(data().AddEntry("Beta", false));
    EXPECT_TRUE(data().SaveData());
    EXPECT_EQ(ScratchFolder::Read(kDataFile), "Alpha 0\nBeta 0\nMid 1\nZeta 1\n");

    const std::map<std::string, bool> saved = data().progress;
    GameDataManager::Destroy();
    data().LoadData();
    EXPECT_EQ(data().progress, saved);
}

TEST_F(Progress, AddEntryTakesOnlyNewNamesThatTheFileCanHold)
{
    EXPECT_TRUE(data().AddEntry("GSLevel", true));
    EXPECT_FALSE(data().AddEntry("GSLevel", false));
    EXPECT_TRUE(data().progress.at("GSLevel"));
    for (const char* bad : {"", "two words", "line\nbreak"})
        EXPECT_FALSE(data().AddEntry(bad, false)) << bad;
    EXPECT_EQ(data().progress.size(), 1u);
}

TEST_F(Progress, SaveWithoutADataFolderFailsWithTheMessage)
{
    std::filesystem::remove_all("Data");
    data().AddEntry("GSLevel", false);
    CapturedOutput output;
    EXPECT_FALSE(data().SaveData());
    const Names lines = output.Lines();
    ASSERT_EQ(lines.size(), 2u) << output.Text();
    EXPECT_EQ(lines[0], "GameDataManager::SaveData() : data file not found! Creating file...");
    EXPECT_EQ(lines[1].rfind("GameDataManager::SaveData() : error opening file!", 0), 0u) << lines[1];
}

TEST_F(Progress, SaveAfterTheFileVanishedCreatesItAgain)
{
    data().LoadData();
    data().AddEntry("GSLevel", true);
    std::filesystem::remove(kDataFile);
    CapturedOutput output;
    EXPECT_TRUE(data().SaveData());
    EXPECT_EQ(output.Lines(), (Names{"GameDataManager::SaveData() : data file not found! Creating file..."}));
    EXPECT_EQ(ScratchFolder::Read(kDataFile), "GSLevel 1\n");
}

TEST_F(Progress, UnreadableProgressFileIsReportedAndReadsNothing)
{
    std::filesystem::create_directories(kDataFile); // a folder where the file should be
    CapturedOutput output;
    data().LoadData();
    EXPECT_TRUE(data().progress.empty());
    EXPECT_EQ(output.Lines(), (Names{"GameDataManager::LoadData() : error opening file!"}));
}
} // namespace
