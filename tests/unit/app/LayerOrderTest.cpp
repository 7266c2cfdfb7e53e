// The house's layer order: a folder under src/ includes only folders below it, folders of one
// layer do not include each other, and only app/ reaches the game states.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
// platform <- core <- objects <- physics/graphics/audio/input <- ui <- gameplay/states <- app
const std::map<std::string, int> kLayer = {
    {"platform", 0}, {"core", 1}, {"objects", 2},  {"physics", 3}, {"graphics", 3}, {"audio", 3},
    {"input", 3},    {"ui", 4},   {"gameplay", 5}, {"states", 5},  {"app", 6},
};

struct Include
{
    std::string file; // relative to src/
    int line;
    std::string header;
};

// Every quoted include of every file under src/.
std::vector<Include> QuotedIncludes(const std::filesystem::path& src)
{
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
        {
            std::smatch match;
            if (std::regex_search(text, match, quoted))
                found.push_back({std::filesystem::relative(entry.path(), src).string(), line, match[1]});
        }
    }
    return found;
}

std::string TopFolder(const std::string& path)
{
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Why the include breaks the order, or nothing when it keeps it.
std::string Breach(const Include& include)
{
    const std::string from = TopFolder(include.file);
    const std::string to = TopFolder(include.header);
    if (!kLayer.count(from)) return "src/" + from + " has no place in the layer order";
    if (to.empty() || to == from) return {}; // the file's own folder
    if (!kLayer.count(to)) return "the header's folder has no place in the layer order";
    const int fromLayer = kLayer.at(from), toLayer = kLayer.at(to);
    if (to == "states" && from != "app") return "only app/ may depend on states/";
    if (toLayer > fromLayer) return to + "/ is above " + from + "/";
    if (toLayer == fromLayer)
        return to + "/ and " + from + "/ are one layer (join them through a layer below)";
    return {};
}
} // namespace

TEST(LayerOrder, NoFileIncludesAHeaderFromAFolderAboveItsOwn)
{
    const std::vector<Include> includes = QuotedIncludes(std::filesystem::path(QW_SOURCE_DIR) / "src");
    ASSERT_GT(includes.size(), 100u) << "the sources were not found";
    std::string breaches;
    for (const Include& include : includes)
    {
        const std::string why = Breach(include);
        if (!why.empty())
            breaches += "src/" + include.file + ":" + std::to_string(include.line) + " includes \"" +
                        include.header + "\": " + why + "\n";
    }
    EXPECT_TRUE(breaches.empty()) << breaches;
}

TEST(LayerOrder, TheRulesThemselves)
{
    struct Case
    {
        const char* file;
        const char* header;
        bool keeps;
    };
    const Case cases[] = {
        {"physics/OBB.cpp", "objects/GameObject.h", true},
        {"physics/OBB.cpp", "OBB.h", true},
        {"app/Game.cpp", "states/GameStates.h", true},
        {"platform/os/Win32.cpp", "platform/math/D3DXMath.h", true},
        {"physics/OBB.cpp", "graphics/Debug.h", false},      // same layer
        {"objects/GameObject.cpp", "gameplay/Run.h", false}, // upward
        {"gameplay/Run.cpp", "states/GSLevel.h", false},     // states are app's alone
        {"core/Globals.cpp", "app/Game.h", false},
        {"tools/Thing.cpp", "core/Globals.h", false}, // a folder the order does not know
    };
    for (const Case& c : cases)
        EXPECT_EQ(Breach({c.file, 1, c.header}).empty(), c.keeps) << c.file << " -> " << c.header;
}
