#include "objects/LevelManager.h"

#include "ScratchFolder.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObjectManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
const char* const kSettings = "Data/Settings/LevelSetting.xml";

class LevelList : public ::testing::Test
{
  protected:
    void SetUp() override { RegisterComponents(); }
    void TearDown() override
    {
        GameObjectManager::Instance()->Free();
        LevelManager::Destroy();
    }
    LevelManager& levels() { return *LevelManager::Instance(); }

    ScratchFolder folder;
};

TEST_F(LevelList, OnlyCompleteEntriesAreStoredAndAnOrderKeepsItsFirstLevel)
{
    ScratchFolder::Write(kSettings, R"(<LevelSettings>
      <Level name="meadow" order="1" globalAmbient="0.4" bgMusic="BGM" bgMusicVol="0.75"/>
      <Anything name="caves" order="2" bgMusic="Caves"/>
      <Level name="silent" order="3"/>
      <Level name="unnumbered" bgMusic="BGM"/>
      <Level name="badnumber" order="three" bgMusic="BGM"/>
      <Level order="4" bgMusic="BGM"/>
      <Level name="impostor" order="2" bgMusic="Other"/>
      <Level name="towers/top" order="5" bgMusic="Top"/>
    </LevelSettings>)");
    CapturedOutput output;
    levels().LoadLevelSettings();
    const std::string text = output.Text();

    EXPECT_EQ(levels().GetLevelCount(), 3);
    const LevelSetting* meadow = levels().FindLevel(1);
    ASSERT_NE(meadow, nullptr);
    EXPECT_EQ(meadow->fileName, "meadow.xml");
    EXPECT_FLOAT_EQ(meadow->globalAmbient, 0.4f);
    EXPECT_EQ(meadow->bgMusic, "BGM");
    EXPECT_FLOAT_EQ(meadow->bgMusicVol, 0.75f);
    EXPECT_EQ(meadow->order, 1);
    EXPECT_FALSE(meadow->completed);

    // Whatever the element is called; the optional numbers default to 0.
    const LevelSetting* caves = levels().FindLevel(2);
    ASSERT_NE(caves, nullptr);
    EXPECT_EQ(caves->fileName, "caves.xml"); // the first level numbered 2 keeps the number
    EXPECT_FLOAT_EQ(caves->globalAmbient, 0.0f);
    EXPECT_FLOAT_EQ(caves->bgMusicVol, 0.0f);
    EXPECT_EQ(levels().FindLevel(3), nullptr); // no music
    EXPECT_EQ(levels().FindLevel(4), nullptr); // no name
    ASSERT_NE(levels().FindLevel(5), nullptr);
    EXPECT_EQ(levels().FindLevel(5)->fileName, "towers/top.xml");

    // Each skipped entry says which line it was on.
    EXPECT_NE(text.find("LevelSetting.xml line 4: a level needs"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelSetting.xml line 5: a level needs"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelSetting.xml line 6: a level needs"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelSetting.xml line 7: a level needs"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelSetting.xml line 8: level order 2 is already taken"), std::string::npos)
        << text;
}

TEST_F(LevelList, LevelNamesThatLeadOutOfTheDataFolderAreRefused)
{
    ScratchFolder::Write(kSettings, R"(<L>
      <Level name="../escape" order="1" bgMusic="BGM"/>
      <Level name="/etc/passwd" order="2" bgMusic="BGM"/>
      <Level name="a/../../b" order="3" bgMusic="BGM"/>
      <Level name="..\up" order="4" bgMusic="BGM"/>
      <Level name="a/../inside" order="5" bgMusic="BGM"/>
      <Level name="./here" order="6" bgMusic="BGM"/>
    </L>)");
    CapturedOutput output;
    levels().LoadLevelSettings();
    const std::string text = output.Text();
    for (int order = 1; order <= 4; ++order)
        EXPECT_EQ(levels().FindLevel(order), nullptr) << order;
    EXPECT_NE(levels().FindLevel(5), nullptr);
    EXPECT_NE(levels().FindLevel(6), nullptr);
    EXPECT_NE(text.find("line 2: level name \"../escape\" leads out of Data/, entry skipped"),
              std::string::npos)
        << text;
}

TEST_F(LevelList, MissingOrMalformedSettingsLeaveNoLevelsAndDefaults)
{
    for (const char* text : {static_cast<const char*>(nullptr), "<Levels><Level name=\"a\" order=\"1\"", ""})
    {
        LevelManager::Destroy();
        std::filesystem::remove_all("Data");
        if (text) ScratchFolder::Write(kSettings, text);
        levels().LoadLevelSettings();
        EXPECT_EQ(levels().GetLevelCount(), 0);
        EXPECT_EQ(levels().GetCurrentMusic(), "");
        EXPECT_FLOAT_EQ(levels().GetCurrentAmbient(), 0.0f);
        levels().LoadCurrentLevel();
        EXPECT_TRUE(GameObjectManager::Instance()->objects.empty());
    }
}

TEST_F(LevelList, CurrentLevelPicksMusicAmbientAndFile)
{
    ScratchFolder::Write(kSettings, R"(<L>
      <Level name="one" order="1" globalAmbient="0.25" bgMusic="First"/>
      <Level name="two" order="2" globalAmbient="0.5" bgMusic="Second"/>
    </L>)");
    ScratchFolder::Write("Data/one.xml", R"(<Level><GameObject name="FromOne"/></Level>)");
    ScratchFolder::Write("Data/two.xml",
                         R"(<Level><GameObject name="FromTwo"/><GameObject name="Also"/></Level>)");
    levels().LoadLevelSettings();

    EXPECT_EQ(levels().currentLevel, 1);
    EXPECT_EQ(levels().GetCurrentMusic(), "First");
    levels().currentLevel = 2;
    EXPECT_EQ(levels().GetCurrentMusic(), "Second");
    EXPECT_FLOAT_EQ(levels().GetCurrentAmbient(), 0.5f);
    levels().LoadCurrentLevel();
    GameObjectManager& manager = *GameObjectManager::Instance();
    ASSERT_EQ(manager.objects.size(), 2u);
    EXPECT_EQ(manager.objects[0]->name, "FromTwo");

    manager.Free();
    levels().currentLevel = 3;
    EXPECT_EQ(levels().GetCurrentMusic(), "");
    levels().LoadCurrentLevel();
    EXPECT_TRUE(manager.objects.empty());
}

TEST(LevelListContent, ShippedLevelListReadsWithoutComplaint)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(QW_GAME_DIR);
    CapturedOutput output;
    LevelManager::Instance()->LoadLevelSettings();
    const std::string text = output.Text();
    std::filesystem::current_path(previous);
    EXPECT_EQ(text, "");
    // Every listed level's file exists and the orders run from 1 to the number of levels.
    for (int order = 1; order <= LevelManager::Instance()->GetLevelCount(); ++order)
    {
        const LevelSetting* level = LevelManager::Instance()->FindLevel(order);
        ASSERT_NE(level, nullptr) << "no level " << order;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QW_GAME_DIR) / "Data" / level->fileName))
            << level->fileName;
    }
    LevelManager::Destroy();
}
} // namespace
