/*
 * Checks how the list of levels is read from an XML settings file and how the current level picks
 * its music, ambient light and object file. LoadLevelSettings stores acceptable entries by their
 * order number and prints a line for those it skips; FindLevel, the getters and LoadCurrentLevel
 * then work from that list. Levels load their objects into the GameObjectManager singleton, so the
 * fixture frees it as well as destroying the level manager. The last test reads the game's own
 * data instead of a scratch folder.
 */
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
    // Component types are registered before any test here can load a level file.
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
      <Level name="silent" order="6"/>
      <Level name="unnumbered" bgMusic="BGM"/>
      <Level name="badnumber" order="three" bgMusic="BGM"/>
      <Level order="4" bgMusic="BGM"/>
      <Level name="impostor" order="2" bgMusic="Other"/>
      <Level name="towers/top" order="3" bgMusic="Top"/>
    </LevelSettings>)");
    CapturedOutput output;
    levels().LoadLevelSettings();
    const std::string text = output.Text();

    // Orders 1, 2 and 3 remain: meadow, caves and towers/top. The file name is the level's name
    // with .xml added, and a subfolder in the name is kept.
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
    EXPECT_EQ(levels().FindLevel(6), nullptr); // no music
    EXPECT_EQ(levels().FindLevel(4), nullptr); // no name
    ASSERT_NE(levels().FindLevel(3), nullptr);
    EXPECT_EQ(levels().FindLevel(3)->fileName, "towers/top.xml");

    // Each skipped entry says which line it was on.
    EXPECT_NE(text.find("LevelSetting.xml line 4: a level needs"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelSetting.xml line 5: a level needs"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelSetting.xml line 6: level order \"three\" is not a whole number"), std::string::npos)
        << text;
    EXPECT_NE(text.find("LevelSetting.xml line 7: a level needs"), std::string::npos) << text;
    EXPECT_NE(text.find("LevelSetting.xml line 8: level order 2 is already taken"), std::string::npos)
        << text;
}

TEST_F(LevelList, LevelNamesThatLeadOutOfTheDataFolderAreRefused)
{
    // What counts is where the path ends up, not whether it contains "..": a/../inside stays
    // within the folder, while a/../../b climbs one step too far. A backslash separates folders as
    // well. The two good names have orders 1 and 2, so the rule against gaps cannot drop them and
    // blur the result.
    ScratchFolder::Write(kSettings, R"(<L>
      <Level name="../escape" order="3" bgMusic="BGM"/>
      <Level name="/etc/passwd" order="4" bgMusic="BGM"/>
      <Level name="a/../../b" order="5" bgMusic="BGM"/>
      <Level name="..\up" order="6" bgMusic="BGM"/>
      <Level name="a/../inside" order="1" bgMusic="BGM"/>
      <Level name="./here" order="2" bgMusic="BGM"/>
    </L>)");
    CapturedOutput output;
    levels().LoadLevelSettings();
    const std::string text = output.Text();
    for (int order = 3; order <= 6; ++order)
        EXPECT_EQ(levels().FindLevel(order), nullptr) << order;
    EXPECT_NE(levels().FindLevel(1), nullptr);
    EXPECT_NE(levels().FindLevel(2), nullptr);
    EXPECT_NE(text.find("line 2: level name \"../escape\" leads out of Data/, entry skipped"),
              std::string::npos)
        << text;
}

// A level's number is the whole text a number from 1 up: "1.9" or "2abc" are no numbers, and one
// past int must not wrap into a small one. The levels played are 1 to N without a gap, so levels
// after a missing number are dropped with a line instead of leaving an empty level to play.
TEST_F(LevelList, OrdersAreWholeNumbersWithoutGaps)
{
    // The bad orders would do harm if read loosely. 4294967298 is 2 to the power of 32 plus 2, so
    // cut to 32 bits it becomes 2, and "2abc" read up to the first letter is also 2. Both stand
    // before the real level two and would take its number. Level 4 is listed before level 3, so
    // the file need not be in order.
    ScratchFolder::Write(kSettings, R"(<L>
      <Level name="one" order="1" bgMusic="BGM"/>
      <Level name="fraction" order="1.9" bgMusic="BGM"/>
      <Level name="letters" order="2abc" bgMusic="BGM"/>
      <Level name="huge" order="99999999999" bgMusic="BGM"/>
      <Level name="wrapped" order="4294967298" bgMusic="BGM"/>
      <Level name="negative" order="-2" bgMusic="BGM"/>
      <Level name="zero" order="0" bgMusic="BGM"/>
      <Level name="two" order="2" bgMusic="BGM"/>
      <Level name="four" order="4" bgMusic="BGM"/>
      <Level name="nan" order="3" globalAmbient="nan" bgMusicVol="inf" bgMusic="BGM"/>
      <Level name="six" order="6" bgMusic="BGM"/>
    </L>)");
    CapturedOutput output;
    levels().LoadLevelSettings();
    const std::string text = output.Text();
    // Four levels count: 1, 2, 3 and 4. Number 5 is missing, so level six is dropped although its
    // entry is valid.
    EXPECT_EQ(levels().GetLevelCount(), 4);
    for (int order = 1; order <= 4; ++order)
        ASSERT_NE(levels().FindLevel(order), nullptr) << order;
    EXPECT_EQ(levels().FindLevel(1)->fileName, "one.xml");
    EXPECT_EQ(levels().FindLevel(2)->fileName, "two.xml");
    // NaN and infinity are no light level or volume.
    EXPECT_FLOAT_EQ(levels().FindLevel(3)->globalAmbient, 0.0f);
    EXPECT_FLOAT_EQ(levels().FindLevel(3)->bgMusicVol, 0.0f);
    EXPECT_EQ(levels().FindLevel(6), nullptr);
    for (const char* order : {"1.9", "2abc", "99999999999", "4294967298", "-2", "0"})
        EXPECT_NE(text.find(std::string("level order \"") + order + "\" is not a whole number from 1 to 9999"),
                  std::string::npos)
            << order << "\n"
            << text;
    EXPECT_NE(text.find("LevelSetting.xml has no level 5, so only levels 1 to 4 are played"), std::string::npos)
        << text;

    // The last level ends the game, not an empty level after it.
    EXPECT_EQ(levels().FindLevel(levels().GetLevelCount() + 1), nullptr);
}

TEST_F(LevelList, MissingOrMalformedSettingsLeaveNoLevelsAndDefaults)
{
    // The cases are no file at all, XML cut off in the middle and an empty file. The cast is
    // needed because a bare nullptr and string literals have no common type from which to deduce
    // the list.
    for (const char* text : {static_cast<const char*>(nullptr), "<Levels><Level name=\"a\" order=\"1\"", ""})
    {
        // Destroying the manager and removing the folder keeps one round's list and file out of
        // the next.
        LevelManager::Destroy();
        std::filesystem::remove_all("Data");
        if (text) ScratchFolder::Write(kSettings, text);
        levels().LoadLevelSettings();
        EXPECT_EQ(levels().GetLevelCount(), 0);
        EXPECT_EQ(levels().GetCurrentMusic(), "");
        EXPECT_FLOAT_EQ(levels().GetCurrentAmbient(), 0.0f);
        // With no list there is no current level to find, so loading must simply create nothing.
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
    // Only the number is changed. The getters look the level up at each call, so music and ambient
    // follow at once, while objects appear only after LoadCurrentLevel().
    levels().currentLevel = 2;
    EXPECT_EQ(levels().GetCurrentMusic(), "Second");
    EXPECT_FLOAT_EQ(levels().GetCurrentAmbient(), 0.5f);
    levels().LoadCurrentLevel();
    GameObjectManager& manager = *GameObjectManager::Instance();
    ASSERT_EQ(manager.objects.size(), 2u);
    EXPECT_EQ(manager.objects[0]->name, "FromTwo");

    // The objects of level two have to go first; otherwise an empty manager would not show that
    // the missing level 3 loaded nothing.
    manager.Free();
    levels().currentLevel = 3;
    EXPECT_EQ(levels().GetCurrentMusic(), "");
    levels().LoadCurrentLevel();
    EXPECT_TRUE(manager.objects.empty());
}

TEST(LevelListContent, ShippedLevelListReadsWithoutComplaint)
{
    // The current folder belongs to the whole process. It is changed only while the settings are
    // read through their relative path, and put back before the first check so that a failure
    // cannot leave later tests in the game folder.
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
        // The folder has been restored by now, so the path is built from the game folder again.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QW_GAME_DIR) / "Data" / level->fileName))
            << level->fileName;
    }
    LevelManager::Destroy();
}
} // namespace
