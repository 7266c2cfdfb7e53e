// The saved progress: which levels ("GSLevel", ...) have been cleared, read from "Data/data.dat"
// at start-up and written back each time a level is left.
#pragma once

#include "core/Singleton.h"

#include <map>
#include <string>

class GameDataManager : public Singleton<GameDataManager>
{
  public:
    // Creates an empty progress file when there is none.
    void LoadData();
    // Rewrites the whole file through a temporary file, so a crash leaves the old one. False,
    // with a line, when it cannot be written.
    bool SaveData();
    // Adds the current game state's name, not cleared, when it is new.
    void UpdateProgress();
    // False, and nothing changes, when name is already there or cannot be stored in the file (empty,
    // or holding a space or a line break).
    bool AddEntry(const std::string& name, bool cleared);

    std::map<std::string, bool> progress; // name -> cleared
    std::string currentName;
};
