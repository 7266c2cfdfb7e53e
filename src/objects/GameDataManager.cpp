/*
 * Keeps a table of name and cleared flag in step with a text file of one pair per line. LoadData
 * parses the file into the table through ReadProgress and AddEntry; SaveData writes the whole
 * table back through ReplaceFile. A failed read sets keptInMemory, which turns every later save
 * into an immediate false while the table goes on working. RestoreFinishedLevels copies the flags
 * to the level list, so it is of use only once both the table and that list are filled.
 */
#include "objects/GameDataManager.h"

#include "core/GameStateManager.h"
#include "objects/FileReplace.h"
#include "objects/LevelManager.h"
#include "platform/os/Paths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// "Data/data.dat" with --data, else in the player's folder.
const char* const kDataFile = "data.dat";

bool IsLink(const std::string& path)
{
    // The error_code overload reports failure as false instead of throwing, so a missing path
    // simply counts as no link.
    std::error_code error;
    return std::filesystem::is_symlink(path, error);
}
} // namespace

void GameDataManager::LoadData()
{
    const std::string path = os::SavePath(kDataFile);
    CleanStaleTemporaries(path);
    // A link counts as present even when its target is missing, so it goes on to the read below
    // instead of having a file created through it.
    if (!os::FileExists(path) && !IsLink(path))
    {
        std::printf("GameDataManager::LoadData() : data file not found! Creating file...\n");
        // Append mode creates the file but does not truncate it, should one have appeared since
        // the check.
        if (!std::ofstream(path, std::ios::app))
            std::printf("GameDataManager::LoadData() : cannot create %s\n", path.c_str());
        return;
    }
    // A file that is there but cannot be read (no permission, a folder, a pipe, a link to
    // nowhere) may still hold the player's progress: it is never written over. The run keeps its
    // progress in memory.
    std::string text, why;
    if (!os::ReadRegularFile(path, text, why))
    {
        keptInMemory = true;
        std::printf("GameDataManager::LoadData() : error opening file! (%s: %s) Progress is kept in memory for this "
                    "run and not saved.\n",
                    path.c_str(), why.c_str());
        return;
    }
    std::printf("Loading saved data:\n");
    ReadProgress(text);
}

void GameDataManager::ReadProgress(const std::string& text)
{
    std::istringstream file(text);
    for (std::string line; std::getline(file, line);)
    {
        if (!line.empty() && line.back() == '\r') line.pop_back(); // written on another system
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        // Without a space, find gives npos and the whole line becomes the name; its status stays
        // empty and reads as not cleared. A line starting with a space gives an empty name and is
        // skipped.
        const std::string name = line.substr(0, space);
        if (name.empty()) continue; // nothing to record it under
        std::string status;
        if (space != std::string::npos)
        {
            // The status ends at the next space, so trailing words are ignored: in "level3 1 x"
            // the spaces are at 6 and 8, and one character from 7, "1", is taken.
            const std::size_t end = line.find(' ', space + 1);
            status = line.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
        }
        const bool cleared = status == "1";
        std::printf("\t%s: %s\n", name.c_str(), cleared ? "cleared" : "not cleared");
        // The first line for a name wins, because AddEntry leaves an existing entry alone.
        AddEntry(name, cleared);
    }
}

bool GameDataManager::SaveData()
{
    if (keptInMemory) return false; // said once, when the file could not be read
    const std::string path = os::SavePath(kDataFile);
    if (!os::FileExists(path) && !IsLink(path))
        std::printf("GameDataManager::SaveData() : data file not found! Creating file...\n");
    std::string text;
    // The map is sorted by name as text, so "level10" is written before "level2"; reading does not
    // depend on the order.
    for (const auto& [name, cleared] : progress)
        text += name + (cleared ? " 1\n" : " 0\n");
    std::string error;
    if (!ReplaceFile(path, text, error))
    {
        std::printf("GameDataManager::SaveData() : error opening file! (%s: %s)\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void GameDataManager::UpdateProgress()
{
    currentName = GameStateManager::Instance()->CurrentState();
    // A state already in the table keeps its flag, so entering a cleared level again does not
    // reset it.
    if (AddEntry(currentName, false)) std::printf("GameDataManager::Update() : Added data for new level\n");
}

bool GameDataManager::AddEntry(const std::string& name, bool cleared)
{
    // The file holds one "name status" pair per line.
    if (name.empty() || name.find_first_of(" \r\n") != std::string::npos) return false;
    // emplace does nothing when the key exists, and second tells whether an entry was added.
    return progress.emplace(name, cleared).second;
}

std::string GameDataManager::LevelEntryName(int order)
{
    return "level" + std::to_string(order);
}

bool GameDataManager::RecordLevelFinished(int order)
{
    // Assignment rather than AddEntry, since an entry already there as not cleared must change to
    // true. The flag stays set in memory even if the save fails.
    progress[LevelEntryName(order)] = true;
    return SaveData();
}

bool GameDataManager::LevelFinished(int order) const
{
    // find instead of the index operator, so asking about an unknown level does not add it to the
    // table and to the next save.
    const auto found = progress.find(LevelEntryName(order));
    return found != progress.end() && found->second;
}

void RestoreFinishedLevels()
{
    const GameDataManager* data = GameDataManager::Instance();
    // Flags are only ever raised here; a level without a finished entry keeps the value it had.
    for (auto& [order, level] : LevelManager::Instance()->levels)
        if (data->LevelFinished(order)) level->completed = true;
}
