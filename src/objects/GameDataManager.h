// The saved progress: which levels ("GSLevel", ...) have been cleared, read from "Data/data.dat"
// at start-up and written back each time a level is left. A finished level is kept as its own
// line, "level3 1", so the level selection opens the same tiles after a restart.
#pragma once

#include "core/Singleton.h"

#include <map>
#include <string>

class GameDataManager : public Singleton<GameDataManager>
{
  public:
    // Creates an empty progress file when there is none, and removes the temporary files that
    // saves killed half-way left. A file that is there but cannot be read is never written over:
    // the run keeps its progress in memory (keptInMemory) and says so once.
    void LoadData();
    // The entries of a progress file's text, each with its line, as LoadData reads them.
    void ReadProgress(const std::string& text);
    // Rewrites the whole file through a temporary file, so a crash leaves the old one. False,
    // with a line, when it cannot be written.
    bool SaveData();
    // Adds the current game state's name, not cleared, when it is new.
    void UpdateProgress();
    // False, and nothing changes, when name is already there or cannot be stored in the file (empty,
    // or holding a space or a line break).
    bool AddEntry(const std::string& name, bool cleared);

    // The entry of the level numbered order: "level" and the number.
    static std::string LevelEntryName(int order);
    // Marks the level finished in the table and saves it; false when the file was not written.
    bool RecordLevelFinished(int order);
    bool LevelFinished(int order) const;

    std::map<std::string, bool> progress; // name -> cleared
    std::string currentName;
    bool keptInMemory = false; // the file could not be read, so it is not saved either
};

// Marks completed, in the level manager, every listed level the progress table holds as finished.
void RestoreFinishedLevels();
