/*
 * Runs the player's progress table through loading, adding, saving and failing, against real files
 * under the relative path Data/. Each test writes or prepares data.dat, drives the table through
 * data(), then compares three things: the map in memory, the bytes on disk and the lines printed.
 * The table is a singleton, so the fixture destroys it on both sides of a test and nothing read by
 * one test reaches the next. A typical run goes LoadData, AddEntry or UpdateProgress, SaveData;
 * tests that leave out a step do so to reach a particular branch.
 */
#include "objects/GameDataManager.h"

#include "../core/IdleState.h"
#include "ScratchFolder.h"
#include "core/GameStateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

namespace
{
const char* const kDataFile = "Data/data.dat";

class Progress : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GameDataManager::Destroy(); // a fresh table, whatever ran before
        std::filesystem::create_directories("Data");
    }
    void TearDown() override
    {
        GameDataManager::Destroy();
        // The state manager is a second singleton that outlives a test, and only the first-start
        // test here fills it. It is therefore freed only when it exists.
        if (GameStateManager::Exists()) GameStateManager::Instance()->Free();
    }
    // Fetches the instance on every call instead of keeping a reference. Tests call Destroy()
    // half-way and then go on with data(), and a stored reference would dangle after that.
    GameDataManager& data() { return *GameDataManager::Instance(); }

    ScratchFolder folder;
};

using Names = std::vector<std::string>;

TEST_F(Progress, FileLinesDecideWhatIsCleared)
{
    // Only a second field of exactly 1 means cleared: "11" and "yes" do not count, nor does a name
    // with no value. Words after the value are ignored, and so is the carriage return of a Windows
    // line ending. The blank line and the line with no name before its 1 give neither an entry nor
    // a printed line. The second x is printed as not cleared, yet the map keeps true from the
    // first.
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
    // The name given here is what UpdateProgress later records: the registered state becomes the
    // current one, and its name turns into the entry's key. The assertions stop the test early if
    // that link is broken.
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

    // The first round adds GSLevel and saves it. The second finds the entry there, prints nothing
    // and saves again. The file must still hold one line afterwards, so a save replaces the
    // content and does not append to it.
    for (int entered = 0; entered < 2; ++entered)
    {
        CapturedOutput output;
        data().UpdateProgress();
        EXPECT_EQ(data().currentName, "GSLevel");
        // Only the first entry is new.
        EXPECT_EQ(output.Lines(),
                  entered == 0 ? Names{"GameDataManager::Update() : Added data for new level"} : Names{});
        // A second capture, so that the text checked belongs to the save alone; a successful save
        // to an existing file prints nothing.
        CapturedOutput saving;
        EXPECT_TRUE(data().SaveData());
        EXPECT_EQ(saving.Text(), "");
    }
    EXPECT_EQ(ScratchFolder::Read(kDataFile), "GSLevel 0\n");
    // The listing would also show a temporary file that a finished save had left beside the real
    // one.
    EXPECT_EQ(ScratchFolder::List("Data"), (Names{"data.dat"}));
}

TEST_F(Progress, SaveWritesEveryEntryInNameOrderAndReadsBackTheSame)
{
    // The names are out of order on purpose. The map sorts its keys, so Beta, added last, is
    // written between Alpha and Mid whatever the order in the file was.
    ScratchFolder::Write(kDataFile, "Zeta 1\nAlpha 0\nMid 1\n");
    data().LoadData();
    EXPECT_TRUE(data().AddEntry("Beta", false));
    EXPECT_TRUE(data().SaveData());
    EXPECT_EQ(ScratchFolder::Read(kDataFile), "Alpha 0\nBeta 0\nMid 1\nZeta 1\n");

    // Has to be a copy, not a reference, because Destroy() on the next line ends the table it is
    // taken from.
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
    // A line is a name, white space and a value, so these names could not be read back. Saved as
    // "two words 0", the entry would return as "two" with the value "words"; a line break would
    // split one entry over two lines, and an empty name leaves a line that loading skips.
    for (const char* bad : {"", "two words", "line\nbreak"})
        EXPECT_FALSE(data().AddEntry(bad, false)) << bad;
    EXPECT_EQ(data().progress.size(), 1u);
}

TEST_F(Progress, SaveWithoutADataFolderFailsWithTheMessage)
{
    // The whole folder goes, not just the file, so creating the missing file must fail as well.
    // That is why two lines are expected: the notice that the file is absent, then the error from
    // trying to open it.
    std::filesystem::remove_all("Data");
    data().AddEntry("GSLevel", false);
    CapturedOutput output;
    EXPECT_FALSE(data().SaveData());
    const Names lines = output.Lines();
    ASSERT_EQ(lines.size(), 2u) << output.Text();
    EXPECT_EQ(lines[0], "GameDataManager::SaveData() : data file not found! Creating file...");
    // rfind with position 0 can match only at the start, which makes it a prefix test. The rest of
    // the line may vary without failing the test.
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

// A progress file that is there but cannot be read may still hold the player's progress: the run
// keeps its progress in memory, says so once, and never writes over the file.
TEST_F(Progress, UnreadableProgressFileIsNeverWrittenOver)
{
    const std::string kept = "GSLevel 1\nGSLevel2 1\n";
    // One way to make the file unreadable. make sets it up in an empty Data folder, and check
    // confirms after the saves that it was left alone. They are std::function because the last
    // case captures the expected text.
    struct Case
    {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"a folder", [] { std::filesystem::create_directories(kDataFile); },
         [] { EXPECT_TRUE(std::filesystem::is_directory(kDataFile)); }},
        // A pipe would block the start-up if it were opened.
        {"a pipe", [] { ASSERT_EQ(::mkfifo(kDataFile, 0644), 0); },
         [] { EXPECT_TRUE(std::filesystem::is_fifo(kDataFile)); }},
        {"a link to nowhere", [] { std::filesystem::create_symlink("gone.dat", kDataFile); },
         [] {
             EXPECT_TRUE(std::filesystem::is_symlink(kDataFile));
             EXPECT_FALSE(std::filesystem::exists("Data/gone.dat"));
         }},
        // Mode 000 stops every reader but root, who reads it.
        {"mode 000",
         [&] {
             ScratchFolder::Write(kDataFile, kept);
             std::filesystem::permissions(kDataFile, std::filesystem::perms::none);
         },
         [&] {
             // The read permission has to come back first, or the test itself could not compare
             // the content.
             std::filesystem::permissions(kDataFile, std::filesystem::perms::owner_read);
             EXPECT_EQ(ScratchFolder::Read(kDataFile), kept);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "mode 000" && ::geteuid() == 0) continue;
        std::filesystem::remove_all("Data");
        std::filesystem::create_directories("Data");
        // A new table for each round; otherwise keptInMemory and the GSLevel entry from the
        // previous case would still be set and hide a failure in this one.
        GameDataManager::Destroy();
        c.make();
        CapturedOutput output;
        data().LoadData();
        data().AddEntry("GSLevel", false);
        // Two saves in a row, both refused. The second shows that the refusal lasts for the run,
        // and together they give the count below a chance to find a repeated message.
        EXPECT_FALSE(data().SaveData());
        EXPECT_FALSE(data().SaveData());
        const Names lines = output.Lines();
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("GameDataManager::LoadData() : error opening file! (Data/data.dat: ", 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find("Progress is kept in memory for this run and not saved."), std::string::npos);
        // Said once: the saves add nothing.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.find("error opening") != std::string::npos; }),
                  1);
        EXPECT_TRUE(data().keptInMemory);
        EXPECT_EQ(data().progress.count("GSLevel"), 1u);
        c.check();
        EXPECT_EQ(ScratchFolder::List("Data").size(), 1u); // nothing written beside it
    }
}

// A progress file kept elsewhere behind a link is written where the link points, and the link and
// the file's permissions stay as the player made them.
TEST_F(Progress, SaveWritesThroughALinkAndKeepsTheMode)
{
    ScratchFolder::Write("Elsewhere/progress.txt", "GSLevel 1\n");
    std::filesystem::permissions("Elsewhere/progress.txt", std::filesystem::perms(0600));
    // A relative link target is resolved from the folder holding the link, so this leads from
    // Data/ up and into Elsewhere/.
    std::filesystem::create_symlink("../Elsewhere/progress.txt", kDataFile);
    data().LoadData();
    EXPECT_TRUE(data().AddEntry("GSLevel2", false));
    EXPECT_TRUE(data().SaveData());
    // Replacing the path itself would turn the link into an ordinary file and leave the old
    // content in Elsewhere/. The two listings further down check that neither folder gained an
    // extra file.
    EXPECT_TRUE(std::filesystem::is_symlink(kDataFile));
    EXPECT_EQ(ScratchFolder::Read("Elsewhere/progress.txt"), "GSLevel 1\nGSLevel2 0\n");
    EXPECT_EQ(std::filesystem::status("Elsewhere/progress.txt").permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(ScratchFolder::List("Data"), (Names{"data.dat"}));
    EXPECT_EQ(ScratchFolder::List("Elsewhere"), (Names{"progress.txt"}));

    // Without a link the old file's mode stays too.
    std::filesystem::remove(kDataFile);
    ScratchFolder::Write(kDataFile, "GSLevel 0\n");
    std::filesystem::permissions(kDataFile, std::filesystem::perms(0640));
    // There is no reload before this save; the table still holds the entries from the first half.
    // The mode is now 0640, not 0600, so a value carried over from the linked file would show.
    EXPECT_TRUE(data().SaveData());
    EXPECT_EQ(std::filesystem::status(kDataFile).permissions(), std::filesystem::perms(0640));
}

// A save killed half-way leaves its temporary file; the next start removes the old ones, and
// leaves young ones (another run saving now) and files that only look alike.
TEST_F(Progress, StartUpRemovesTemporaryFilesOfKilledSaves)
{
    ScratchFolder::Write(kDataFile, "GSLevel 1\n");
    // A leftover is data.dat, a dot and exactly six letters or digits. Here a1B2c3 fits, toolong7
    // has eight characters, ab-cd_ has six but with other signs among them, and other.dat belongs
    // to another file. The name young1 fits too and is spared only for its age.
    for (const char* name : {"Data/data.dat.a1B2c3", "Data/data.dat.young1", "Data/data.dat.toolong7",
                             "Data/data.dat.ab-cd_", "Data/other.dat.a1B2c3"})
        ScratchFolder::Write(name, "half a save");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Everything but young1 is set back an hour, so the look-alikes survive because of their names
    // and not because they are new.
    for (const char* name : {"Data/data.dat.a1B2c3", "Data/data.dat.toolong7", "Data/data.dat.ab-cd_",
                             "Data/other.dat.a1B2c3"})
        std::filesystem::last_write_time(name, old);
    CapturedOutput output;
    data().LoadData();
    EXPECT_EQ(ScratchFolder::List("Data"), (Names{"data.dat", "data.dat.ab-cd_", "data.dat.toolong7",
                                                  "data.dat.young1", "other.dat.a1B2c3"}));
    EXPECT_EQ(output.Lines()[0], "Removed Data/data.dat.a1B2c3, left by a save that did not finish");
    EXPECT_TRUE(data().progress.at("GSLevel"));
}
} // namespace
