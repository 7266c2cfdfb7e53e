// Every file the data and the code name must exist in the game folder: the levels of the level
// list and every other scene under "Data/", the sound list, and the asset paths written as
// literals in the source. A missing file would only show as a message box or silence in play.
#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "platform/os/Paths.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const std::string Game = QW_GAME_DIR;

// Files the game writes itself rather than reads from the repository.
const std::set<std::string> WrittenByTheGame = {"data/data.dat", "data/mynewfile.xml", "mynewfile.xml"};
// Named on purpose and never shipped: the menu asks the sound bank to stop a file it never holds,
// so the menu tune plays on into the story.
const std::set<std::string> NeverShipped = {"sound assets/bgm.wav"};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A path as the game writes it ('\', any case) in the form the checks compare: '/', lower case.
std::string Canonical(const std::string& path)
{
    std::string out = Lower(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool NamesAnAsset(const std::string& text)
{
    const std::string name = Lower(text);
    for (const char* extension :
         {".x", ".png", ".bmp", ".jpg", ".tga", ".wav", ".ogg", ".fx", ".xml", ".ttf"})
        if (EndsWith(name, extension) && name.size() > std::string(extension).size()) return true;
    return false;
}

bool InGameFolder(const std::string& gamePath)
{
    return os::FileExists(Game + "/" + gamePath);
}

// Every file of the game folder, as "art assets/models/x.x".
const std::vector<std::string>& GameFiles()
{
    static const std::vector<std::string> files = []
    {
        std::vector<std::string> out;
        for (const auto& entry :
             fs::recursive_directory_iterator(Game, fs::directory_options::follow_directory_symlink))
            if (entry.is_regular_file()) out.push_back(Canonical(fs::relative(entry.path(), Game).string()));
        return out;
    }();
    return files;
}

// A name the code joins to a folder of its own ("Light.fx", "Particles\\Star.png") exists when
// some file of the game folder ends in it; a path from the game folder must exist as written.
bool CodePathExists(const std::string& literal)
{
    if (literal[0] == '/') return fs::exists(literal);
    const std::string path = Canonical(literal);
    for (const char* root : {"art assets/", "sound assets/", "data/"})
        if (path.rfind(root, 0) == 0) return InGameFolder(literal);
    return std::any_of(GameFiles().begin(), GameFiles().end(),
                       [&](const std::string& file) { return file == path || EndsWith(file, "/" + path); });
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The string literals of C++ source outside comments, with their escapes undone.
std::vector<std::string> StringLiterals(const std::string& source)
{
    std::vector<std::string> literals;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/')
            i = source.find('\n', i) == std::string::npos ? source.size() : source.find('\n', i);
        else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*')
            i = source.find("*/", i + 2) == std::string::npos ? source.size() : source.find("*/", i + 2) + 1;
        else if (c == '\'')
        {
            for (++i; i < source.size() && source[i] != '\''; ++i)
                if (source[i] == '\\') ++i;
        }
        else if (c == '"')
        {
            std::string literal;
            for (++i; i < source.size() && source[i] != '"'; ++i)
            {
                if (source[i] == '\\' && i + 1 < source.size()) ++i;
                literal += source[i];
            }
            literals.push_back(literal);
        }
    }
    return literals;
}

std::vector<fs::path> SourceFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QW_SOURCE_DIR) / "src"))
    {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::set<std::string> SoundNames()
{
    std::set<std::string> names;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(os::ResolvePath(Game + "/Sound Assets/SoundList.xml").c_str()) != tinyxml2::XML_SUCCESS)
        return names;
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement("Sound"); e;
         e = e->NextSiblingElement("Sound"))
        if (const char* name = e->Attribute("name")) names.insert(name);
    return names;
}

// Every attribute in a scene that names a file: a renderable's mesh by the path the renderable
// loads it from, anything else by its path from the game folder.
void ExpectSceneFilesExist(const std::string& scene)
{
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(os::ResolvePath(Game + "/" + scene).c_str()), tinyxml2::XML_SUCCESS) << scene;
    std::vector<const tinyxml2::XMLElement*> open = {doc.RootElement()};
    while (!open.empty())
    {
        const tinyxml2::XMLElement* element = open.back();
        open.pop_back();
        for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement())
            open.push_back(child);
        for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
        {
            const std::string value = a->Value();
            if (std::string(element->Name()) == "Mesh" && std::string(a->Name()) == "name")
            {
                std::string path;
                if (MeshForName(value, &path) && NamesAnAsset(path))
                {
                    EXPECT_TRUE(InGameFolder(path))
                        << scene << " line " << element->GetLineNum() << " names the missing model " << value;
                }
            }
            else if (NamesAnAsset(value))
            {
                EXPECT_TRUE(InGameFolder(value))
                    << scene << " line " << element->GetLineNum() << " names the missing file " << value;
            }
        }
    }
}
} // namespace

TEST(ContentFiles, TheLevelListsLevelsAndMusicExist)
{
    const std::string list = "Data/Settings/LevelSetting.xml";
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(os::ResolvePath(Game + "/" + list).c_str()), tinyxml2::XML_SUCCESS);
    const std::set<std::string> sounds = SoundNames();
    int levels = 0;
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement())
    {
        ++levels;
        const char* name = e->Attribute("name");
        ASSERT_TRUE(name) << list << " line " << e->GetLineNum();
        EXPECT_TRUE(InGameFolder(std::string("Data/") + name + ".xml"))
            << list << " lists the missing " << name;
        const char* music = e->Attribute("bgMusic");
        EXPECT_TRUE(music && sounds.count(music)) << name << " plays music the sound list lacks";
    }
    EXPECT_GT(levels, 0);
}

TEST(ContentFiles, EveryFileTheScenesNameExists)
{
    int scenes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Game + "/Data"))
    {
        const std::string file = fs::relative(entry.path(), Game).generic_string();
        if (entry.is_regular_file() && EndsWith(Lower(file), ".xml") &&
            !WrittenByTheGame.count(Canonical(file)))
        {
            ++scenes;
            ExpectSceneFilesExist(file);
        }
    }
    EXPECT_GT(scenes, 1); // the level list and at least one level
}

TEST(ContentFiles, EveryFileTheSoundListNamesExists)
{
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(os::ResolvePath(Game + "/Sound Assets/SoundList.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    int sounds = 0;
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement("Sound"); e;
         e = e->NextSiblingElement("Sound"))
    {
        ++sounds;
        const char* file = e->Attribute("filename");
        EXPECT_TRUE(file && InGameFolder(file))
            << "sound list line " << e->GetLineNum() << ": missing " << (file ? file : "(no filename)");
    }
    EXPECT_GT(sounds, 20);
}

TEST(ContentFiles, EveryAssetPathAndSoundNameInTheCodeExists)
{
    const std::set<std::string> sounds = SoundNames();
    const std::regex soundCall(R"re((PlayEffect|PlayMusic|StopMusic)\(\s*"([^"]+)")re");
    int paths = 0;
    for (const fs::path& file : SourceFiles())
    {
        const std::string source = Read(file);
        const std::string where = fs::relative(file, QW_SOURCE_DIR).string();
        for (const std::string& literal : StringLiterals(source))
        {
            if (!NamesAnAsset(literal) || WrittenByTheGame.count(Canonical(literal)) ||
                NeverShipped.count(Canonical(literal)))
                continue;
            ++paths;
            EXPECT_TRUE(CodePathExists(literal)) << where << " names the missing file " << literal;
        }
        for (std::sregex_iterator m(source.begin(), source.end(), soundCall), end; m != end; ++m)
            EXPECT_TRUE(sounds.count((*m)[2].str()))
                << where << " plays " << (*m)[2] << ", not in the sound list";
    }
    EXPECT_GT(paths, 20);
}
