// The list of levels, read once at start-up from "Data/Settings/LevelSetting.xml", and the
// number of the level being played.
#pragma once

#include "core/Singleton.h"

#include <memory>
#include <string>
#include <unordered_map>

class JsonWriter;
namespace tinyxml2
{
class XMLDocument;
}

struct LevelSetting
{
    std::string fileName;       // the "name" attribute followed by ".xml", inside the data folder
    float globalAmbient = 0.0f; // ambient light level
    bool completed = false;     // finished, in this run or an earlier one (the progress file)
    std::string bgMusic;        // a music name of the sound list
    float bgMusicVol = 0.0f;
    int order = 0; // the level's number in the sequence, 1 to N
};

class LevelManager : public Singleton<LevelManager>
{
  public:
    // Level numbers run from 1 to this; the settings file may not name a larger one.
    static constexpr int kMaxLevelOrder = 9999;

    // An entry with a bad or taken order is skipped with a line; levels after a gap in the
    // orders are dropped with a line, so the levels played are always 1 to GetLevelCount().
    void LoadLevelSettings();
    // As LoadLevelSettings, from the settings file's text.
    void LoadLevelSettingsText(const std::string& text);
    // Reads the current level's file into the object manager; nothing when no level has the
    // current number.
    void LoadCurrentLevel();
    // Empty when no level has the current number.
    std::string GetCurrentMusic() const;
    // 0 when no level has the current number.
    float GetCurrentAmbient() const;
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    // The level numbered order, or nullptr.
    LevelSetting* FindLevel(int order) const;
    // The current level is done: "GSLevelTransition" on to the next, or "GSGameOver" after the
    // last listed level.
    void RequestLevelEnd();

    int currentLevel = 1;
    std::unordered_map<int, std::unique_ptr<LevelSetting>> levels; // by order
    std::string dataFolder = "Data/";

  private:
    void ReadLevelSettings(const tinyxml2::XMLDocument& document, const std::string& path);
};

// The state dump's "currentLevel" member and "finishedLevels", the orders of the completed levels.
void DumpCurrentLevel(JsonWriter& json);
