#include "objects/LevelManager.h"

#include "core/GameStateManager.h"
#include "core/StateDump.h"
#include "objects/XMLLevelParser.h"
#include "platform/os/Paths.h"

#include <tinyxml2.h>

#include <cstdio>

namespace
{
const char* const kSettingsFolder = "Data/Settings/";
const char* const kSettingsFile = "LevelSetting.xml";

// A level name comes from a file, so it must not lead out of the data folder ("../x", "/x",
// "a/../../x"). Names in sub-folders are fine.
bool StaysInside(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    int depth = 0;
    std::size_t start = 0;
    while (start <= name.size())
    {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..")
        {
            if (--depth < 0) return false;
        }
        else if (!part.empty() && part != ".")
            ++depth;
        start = end + 1;
    }
    return true;
}

float ReadDecimal(const tinyxml2::XMLElement* entry, const char* attribute)
{
    double value = 0.0;
    const char* text = entry->Attribute(attribute);
    return text && std::sscanf(text, "%lf", &value) == 1 ? static_cast<float>(value) : 0.0f;
}
} // namespace

void LevelManager::LoadLevelSettings()
{
    const std::string path = std::string(kSettingsFolder) + kSettingsFile;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(os::ResolvePath(path).c_str()) != tinyxml2::XML_SUCCESS)
    {
        std::printf("LevelManager::LoadLevelSettings() : cannot read %s, no levels\n", path.c_str());
        return;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) return;

    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry;
         entry = entry->NextSiblingElement())
    {
        const char* name = entry->Attribute("name");
        const char* orderText = entry->Attribute("order");
        const char* music = entry->Attribute("bgMusic");
        int order = 0;
        if (!name || !*name || !orderText || std::sscanf(orderText, "%d", &order) != 1 || !music)
        {
            std::printf(
                "LevelManager::LoadLevelSettings() : %s line %d: a level needs \"name\", \"order\" and "
                "\"bgMusic\", entry skipped\n",
                path.c_str(), entry->GetLineNum());
            continue;
        }
        if (!StaysInside(name))
        {
            std::printf(
                "LevelManager::LoadLevelSettings() : %s line %d: level name \"%s\" leads out of %s, entry "
                "skipped\n",
                path.c_str(), entry->GetLineNum(), name, dataFolder.c_str());
            continue;
        }
        if (levels.count(order))
        {
            std::printf(
                "LevelManager::LoadLevelSettings() : %s line %d: level order %d is already taken, entry "
                "skipped\n",
                path.c_str(), entry->GetLineNum(), order);
            continue;
        }
        auto level = std::make_unique<LevelSetting>();
        level->fileName = std::string(name) + ".xml";
        level->globalAmbient = ReadDecimal(entry, "globalAmbient");
        level->bgMusic = music;
        level->bgMusicVol = ReadDecimal(entry, "bgMusicVol");
        level->order = order;
        levels.emplace(order, std::move(level));
    }
}

LevelSetting* LevelManager::FindLevel(int order) const
{
    const auto found = levels.find(order);
    return found == levels.end() ? nullptr : found->second.get();
}

void LevelManager::LoadCurrentLevel()
{
    if (const LevelSetting* level = FindLevel(currentLevel))
        XMLLevelParser::Instance()->LoadLevel(dataFolder + level->fileName);
}

std::string LevelManager::GetCurrentMusic() const
{
    const LevelSetting* level = FindLevel(currentLevel);
    return level ? level->bgMusic : std::string();
}

float LevelManager::GetCurrentAmbient() const
{
    const LevelSetting* level = FindLevel(currentLevel);
    return level ? level->globalAmbient : 0.0f;
}

void DumpCurrentLevel(JsonWriter& json)
{
    json.Field("currentLevel", LevelManager::Instance()->currentLevel);
}

void LevelManager::RequestLevelEnd() const
{
    const char* next = currentLevel < GetLevelCount() ? "GSLevelTransition" : "GSGameOver";
    GameStateManager::Instance()->ChangeState(next, 0, false);
}
