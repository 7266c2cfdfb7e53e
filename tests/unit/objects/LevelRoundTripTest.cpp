// Loading and saving scenes: a file in the saver's own form, and every committed level and scene,
// comes back byte for byte.
#include "app/ComponentRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/XMLLevelParser.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads file with every component registered, in the game folder (where the meshes are), and
// saves it again; the saved text.
class SceneRoundTrip : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { RegisterComponents(); }
    void SetUp() override
    {
        previous = fs::current_path();
        fs::current_path(QW_GAME_DIR);
        out = fs::temp_directory_path() / ("qw_round_trip_" + std::to_string(::getpid()));
        fs::create_directories(out);
    }
    void TearDown() override
    {
        GameObjectManager::Instance()->Free();
        fs::current_path(previous);
        fs::remove_all(out);
    }
    std::string LoadAndSave(const fs::path& file)
    {
        XMLLevelParser::Instance()->LoadLevel(file.string());
        const fs::path saved = out / file.filename();
        EXPECT_TRUE(XMLLevelParser::Instance()->SaveLevel(saved.string())) << file;
        GameObjectManager::Instance()->Free();
        return Read(saved);
    }
    fs::path previous, out;
};

// Every XML file under the folders whose root element is "Level".
std::vector<fs::path> CommittedScenes()
{
    std::vector<fs::path> files;
    for (const fs::path& folder :
         {fs::path(QW_GAME_DIR) / "Data", fs::path(QW_SOURCE_DIR) / "tests/fixtures/levels"})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
        {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
            tinyxml2::XMLDocument document;
            if (document.LoadFile(entry.path().c_str()) == tinyxml2::XML_SUCCESS && document.RootElement() &&
                std::strcmp(document.RootElement()->Name(), "Level") == 0)
                files.push_back(entry.path());
        }
    std::sort(files.begin(), files.end());
    return files;
}

// "" when a and b are the same text, else where they first differ: "line N: <a's line> | <b's line>".
std::string FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b) return "";
    std::size_t line = 1, start = 0, i = 0;
    for (; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '\n')
        {
            ++line;
            start = i + 1;
        }
    const auto lineOf = [start](const std::string& text)
    { return text.substr(start, text.find('\n', start) - start); };
    return "line " + std::to_string(line) + ": \"" + lineOf(a) + "\" | \"" + lineOf(b) + "\"";
}
} // namespace

// The saver's own output for a scene with every component type and every form a property is
// written in (rows written always, when not the default, when read, never; several attributes on
// one element; the lights' arrays; the freeze elements): a change to what the game writes shows
// here first.
TEST_F(SceneRoundTrip, AFileInTheSaversFormComesBackByteForByte)
{
    const fs::path file = fs::path(QW_SOURCE_DIR) / "tests/fixtures/saved/every_component.xml";
    const std::string text = Read(file);
    ASSERT_FALSE(text.empty()) << file;
    EXPECT_TRUE(LoadAndSave(file) == text) << file << " is saved otherwise";
}

// The level builder and the menu's scene generator write the saver's own form, so every committed
// level and scene (and every test level) is saved again byte for byte: nothing it says is lost or
// changed, and a level edited in the game and saved differs from its source only where it was
// edited. On a failure, rebuild the levels (tools/build-assets) or fix the builder's form.
TEST_F(SceneRoundTrip, EveryCommittedSceneIsSavedByteForByte)
{
    const std::vector<fs::path> files = CommittedScenes();
    EXPECT_GE(files.size(), 3u); // two levels and the character yard
    for (const fs::path& file : files)
    {
        const std::string committed = Read(file);
        const std::string difference = FirstDifference(committed, LoadAndSave(file));
        EXPECT_EQ(difference, "") << file << " is saved otherwise (committed | saved)";
    }
}
