/*
 * Reads the level list from XML into a map keyed by level number and answers questions about the
 * current level by looking up currentLevel there. Both loaders hand their parsed document to
 * ReadLevelSettings, which skips bad entries one at a time and then cuts the list at the first
 * gap. After that the number of levels is also the number of the last one, which RequestLevelEnd
 * uses to choose the next state. A current number with no level gives empty or zero answers.
 */
#include "objects/LevelManager.h"

#include "core/GameStateManager.h"
#include "core/StateDump.h"
#include "objects/GameDataManager.h"
#include "objects/XMLLevelParser.h"
#include "platform/os/Paths.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <iterator>

namespace
{
const char* const kSettingsFolder = "Data/Settings/";
const char* const kSettingsFile = "LevelSetting.xml";

// A level name comes from a file, so it must not lead out of the data folder ("../x", "/x",
// "a/../../x"). Names in sub-folders are fine.
bool StaysInside(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    // Counts how many folders deep the path stands. "a/../../x" goes 1, 0, -1 and is refused at
    // the second "..", while "a/../x" goes 1, 0, 1 and passes. The test is made at every step
    // because "../x" would be back at 0 by its end.
    int depth = 0;
    std::size_t start = 0;
    while (start <= name.size())
    {
        // Both slashes separate parts, so a backslash cannot hide a "..".
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..")
        {
            if (--depth < 0) return false;
        }
        else if (!part.empty() && part != ".")
            ++depth;
        // Steps past the separator. After the last part, start becomes size + 1 and the loop ends;
        // for "a/" it equals the size first, which gives one empty part that is ignored.
        start = end + 1;
    }
    return true;
}

// "order" is a level's number: the whole text a number from 1 to kMaxLevelOrder, so "1.9", "2abc"
// and a number past int are refused rather than read as 1, 2 or a wrapped value.
bool ReadOrder(const char* text, int& order)
{
    if (!text || !*text) return false;
    long value = 0;
    for (const char* c = text; *c; ++c)
    {
        // Signs, spaces and points are refused here too, as they are not digits.
        if (*c < '0' || *c > '9') return false;
        value = value * 10 + (*c - '0');
        // Checked after each digit, so value is at most 9999 before the next multiplication and
        // cannot overflow, however long the text is.
        if (value > LevelManager::kMaxLevelOrder) return false;
    }
    // Catches "0" and "000"; leading zeros before another digit are fine, so "007" is 7.
    if (value < 1) return false;
    order = static_cast<int>(value);
    return true;
}

float ReadDecimal(const tinyxml2::XMLElement* entry, const char* attribute)
{
    double value = 0.0;
    const char* text = entry->Attribute(attribute);
    // A missing, unreadable or infinite value becomes 0 without dropping the level. Unlike
    // ReadOrder, this ignores text after the number: "0.5x" gives 0.5.
    if (!text || std::sscanf(text, "%lf", &value) != 1 || !std::isfinite(value)) return 0.0f;
    return static_cast<float>(value);
}
} // namespace

void LevelManager::LoadLevelSettings()
{
    const std::string path = std::string(kSettingsFolder) + kSettingsFile;
    tinyxml2::XMLDocument document;
    FILE* file = os::OpenFile(path, "rb");
    const bool read = file && document.LoadFile(file) == tinyxml2::XML_SUCCESS;
    // tinyxml2 leaves a FILE* it was given open, so it is closed here whether or not the parse
    // worked.
    if (file) std::fclose(file);
    if (!read)
    {
        std::printf("LevelManager::LoadLevelSettings() : cannot read %s, no levels\n", path.c_str());
        return;
    }
    ReadLevelSettings(document, path);
}

void LevelManager::LoadLevelSettingsText(const std::string& text)
{
    const std::string path = std::string(kSettingsFolder) + kSettingsFile;
    tinyxml2::XMLDocument document;
    // Text that does not parse leaves the list as it was, without a line. The path serves only to
    // name the file in messages about entries.
    if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) ReadLevelSettings(document, path);
}

void LevelManager::ReadLevelSettings(const tinyxml2::XMLDocument& document, const std::string& path)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) return;

    // Every child of the root counts as a level, whatever its element name. Entries are added to
    // those already in levels, so loading the same list twice reports its orders as taken.
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry;
         entry = entry->NextSiblingElement())
    {
        const char* name = entry->Attribute("name");
        const char* orderText = entry->Attribute("order");
        const char* music = entry->Attribute("bgMusic");
        int order = 0;
        // bgMusic must be present but may be empty; globalAmbient and bgMusicVol may be left out
        // and then read as 0.
        if (!name || !*name || !orderText || !music)
        {
            std::printf(
                "LevelManager::LoadLevelSettings() : %s line %d: a level needs \"name\", \"order\" and "
                "\"bgMusic\", entry skipped\n",
                path.c_str(), entry->GetLineNum());
            continue;
        }
        if (!ReadOrder(orderText, order))
        {
            std::printf(
                "LevelManager::LoadLevelSettings() : %s line %d: level order \"%s\" is not a whole number from 1 to "
                "%d, entry skipped\n",
                path.c_str(), entry->GetLineNum(), orderText, kMaxLevelOrder);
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
        // The first entry with a number keeps it.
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
    // The levels are played 1, 2, 3, ...: a missing number is a level nobody can reach, and the
    // levels after it would start an empty world.
    for (int order = 1; order <= GetLevelCount(); ++order)
        if (!levels.count(order))
        {
            std::printf("LevelManager::LoadLevelSettings() : %s has no level %d, so only levels 1 to %d are played\n",
                        path.c_str(), order, order - 1);
            // With levels 1, 2, 4 and 5 the count is 4 and 3 is the first number missing, so 4 and
            // 5 go and two levels remain. erase returns the next iterator, since the erased one
            // can no longer be advanced.
            for (auto it = levels.begin(); it != levels.end();)
                it = it->first > order ? levels.erase(it) : std::next(it);
            break;
        }
}

LevelSetting* LevelManager::FindLevel(int order) const
{
    const auto found = levels.find(order);
    return found == levels.end() ? nullptr : found->second.get();
}

void LevelManager::LoadCurrentLevel()
{
    // The two strings are joined as they are, so dataFolder must end in a slash.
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
    const LevelManager* levels = LevelManager::Instance();
    json.Field("currentLevel", levels->currentLevel);
    json.BeginArray("finishedLevels");
    // Goes by number because the unordered map has no order of its own; this keeps the list
    // ascending.
    for (int order = 1; order <= levels->GetLevelCount(); ++order)
        if (const LevelSetting* level = levels->FindLevel(order); level && level->completed) json.Value(order);
    json.EndArray();
}

void LevelManager::RequestLevelEnd()
{
    // With three levels, ending level 2 leads to the transition and ending level 3 to game over. A
    // current number past the list also counts as last, but has no level to mark.
    const bool last = currentLevel >= GetLevelCount();
    // The last level has no transition to mark it finished: its end does it here.
    if (LevelSetting* level = FindLevel(currentLevel); last && level)
    {
        level->completed = true;
        // Progress is recorded only when a data manager exists; the level is marked completed
        // either way.
        if (GameDataManager::Exists()) GameDataManager::Instance()->RecordLevelFinished(currentLevel);
    }
    GameStateManager::Instance()->ChangeState(last ? "GSGameOver" : "GSLevelTransition", 0, false);
}
