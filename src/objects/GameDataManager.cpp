#include "objects/GameDataManager.h"

#include "core/GameStateManager.h"
#include "objects/FileReplace.h"
#include "platform/os/Paths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
const char* const kDataFile = "Data/data.dat";
} // namespace

void GameDataManager::LoadData()
{
    const std::string path = os::ResolvePath(kDataFile);
    if (!os::FileExists(path))
    {
        std::printf("GameDataManager::LoadData() : data file not found! Creating file...\n");
        if (!std::ofstream(path, std::ios::app))
            std::printf("GameDataManager::LoadData() : cannot create %s\n", kDataFile);
        return;
    }
    std::ifstream file(path);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(path, error))
    {
        std::printf("GameDataManager::LoadData() : error opening file!\n");
        return;
    }

    std::printf("Loading saved data:\n");
    for (std::string line; std::getline(file, line);)
    {
        if (!line.empty() && line.back() == '\r') line.pop_back(); // written on another system
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        if (name.empty()) continue; // nothing to record it under
        std::string status;
        if (space != std::string::npos)
        {
            const std::size_t end = line.find(' ', space + 1);
            status = line.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
        }
        const bool cleared = status == "1";
        std::printf("\t%s: %s\n", name.c_str(), cleared ? "cleared" : "not cleared");
        AddEntry(name, cleared);
    }
}

bool GameDataManager::SaveData()
{
    const std::string path = os::ResolvePath(kDataFile);
    if (!os::FileExists(path))
        std::printf("GameDataManager::SaveData() : data file not found! Creating file...\n");
    std::string text;
    for (const auto& [name, cleared] : progress)
        text += name + (cleared ? " 1\n" : " 0\n");
    std::string error;
    if (!ReplaceFile(path, text, error))
    {
        std::printf("GameDataManager::SaveData() : error opening file! (%s: %s)\n", kDataFile, error.c_str());
        return false;
    }
    return true;
}

void GameDataManager::UpdateProgress()
{
    currentName = GameStateManager::Instance()->CurrentState();
    if (AddEntry(currentName, false)) std::printf("GameDataManager::Update() : Added data for new level\n");
}

bool GameDataManager::AddEntry(const std::string& name, bool cleared)
{
    // The file holds one "name status" pair per line.
    if (name.empty() || name.find_first_of(" \r\n") != std::string::npos) return false;
    return progress.emplace(name, cleared).second;
}
