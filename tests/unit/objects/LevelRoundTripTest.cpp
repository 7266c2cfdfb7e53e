// Loading and saving scenes. A file in the saver's own form comes back byte for byte; every
// committed level and scene keeps, when saved, every property it gives, in the saver's form.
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
#include <map>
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

// "object/child" and component type -> that component's property elements.
using Components = std::map<std::string, std::map<std::string, std::vector<const tinyxml2::XMLElement*>>>;

void Collect(const tinyxml2::XMLElement* object, const std::string& path, Components& out)
{
    const std::string name = path + "/" + (object->Attribute("name") ? object->Attribute("name") : "?");
    for (const tinyxml2::XMLElement* e = object->FirstChildElement("Component"); e;
         e = e->NextSiblingElement("Component"))
    {
        auto& properties = out[name][e->Attribute("type") ? e->Attribute("type") : "?"];
        for (const tinyxml2::XMLElement* p = e->FirstChildElement(); p; p = p->NextSiblingElement())
            properties.push_back(p);
    }
    for (const tinyxml2::XMLElement* child = object->FirstChildElement("GameObject"); child;
         child = child->NextSiblingElement("GameObject"))
        Collect(child, name, out);
}

Components Collect(const tinyxml2::XMLDocument& document)
{
    Components out;
    for (const tinyxml2::XMLElement* object = document.RootElement()->FirstChildElement("GameObject"); object;
         object = object->NextSiblingElement("GameObject"))
        Collect(object, "", out);
    return out;
}

bool Is(const char* text, const char* expected)
{
    return text && std::strcmp(text, expected) == 0;
}

// What the saver leaves out on purpose: the default gravity multiplier.
bool LeftOut(const std::string& type, const tinyxml2::XMLElement* property)
{
    return type == "RigidBody" && std::strcmp(property->Name(), "GravityMultiplier") == 0 &&
           Is(property->Attribute("value"), "35");
}

bool SavedWithIt(const std::string& type, const tinyxml2::XMLElement* property,
                 const std::vector<const tinyxml2::XMLElement*>& saved)
{
    for (const tinyxml2::XMLElement* candidate : saved)
    {
        if (std::strcmp(candidate->Name(), property->Name()) != 0) continue;
        bool all = true;
        for (const tinyxml2::XMLAttribute* a = property->FirstAttribute(); a && all; a = a->Next())
            all = Is(candidate->Attribute(a->Name()), a->Value());
        if (all) return true;
    }
    (void)type;
    return false;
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

// The committed levels are written by the level builder, not by the saver: its header comment,
// two-space indent and component order are not the saver's, so their bytes differ. What they say
// must all be kept.
TEST_F(SceneRoundTrip, EveryCommittedSceneKeepsWhatItSaysWhenSaved)
{
    const std::vector<fs::path> files = CommittedScenes();
    EXPECT_GE(files.size(), 3u); // two levels and the character yard
    for (const fs::path& file : files)
    {
        tinyxml2::XMLDocument committed, saved;
        ASSERT_EQ(committed.LoadFile(file.c_str()), tinyxml2::XML_SUCCESS) << file;
        ASSERT_EQ(saved.Parse(LoadAndSave(file).c_str()), tinyxml2::XML_SUCCESS) << file;
        const Components before = Collect(committed), after = Collect(saved);
        for (const auto& [object, components] : before)
            for (const auto& [type, properties] : components)
            {
                const auto found = after.find(object);
                const bool hasComponent = found != after.end() && found->second.count(type);
                EXPECT_TRUE(hasComponent) << file.filename() << ": " << object << " lost its " << type;
                if (!hasComponent) continue;
                for (const tinyxml2::XMLElement* property : properties)
                    EXPECT_TRUE(LeftOut(type, property) ||
                                SavedWithIt(type, property, found->second.at(type)))
                        << file.filename() << ": " << object << " " << type << " lost or changed <"
                        << property->Name() << "> (line " << property->GetLineNum() << ")";
            }
    }
}
