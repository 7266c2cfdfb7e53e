// Without --data the game only reads its game folder and writes into the player's own folder
// ($XDG_DATA_HOME/quillwick), as an installed game must; with --data everything stays in DIR.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace
{
// Every file below folder (links not followed) with its size and time of change.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        std::error_code error;
        const auto status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type()));
        if (fs::is_regular_file(status))
            what += " " + std::to_string(entry.file_size()) + " " +
                    std::to_string(fs::last_write_time(entry.path(), error).time_since_epoch().count());
        files[fs::relative(entry.path(), folder).string()] = what;
    }
    return files;
}

// Whether this machine lets a run see a folder read-only through a mount namespace of its own,
// which holds even for root (who writes through every permission bit).
bool CanMountReadOnly()
{
    return std::system("unshare -rm true >/dev/null 2>&1") == 0;
}
} // namespace

TEST(PlayerFolder, WithoutDataTheGameFolderIsOnlyRead)
{
    // A game laid out as a player has it: the executable beside its game folder.
    const fs::path root = TestFolder("player_folder");
    fs::copy_file(QW_GAME_EXE, root / "quillwick");
    const fs::path game = root / "game";
    fs::create_directories(game);
    fs::copy(fs::path(QW_GAME_DIR) / "Data", game / "Data", fs::copy_options::recursive);
    for (const char* written : {"data.dat", "settings.txt", "keys.txt", "mynewfile.xml"})
        fs::remove(game / "Data" / written);
    for (const char* assets : {"Art Assets", "Sound Assets"})
        fs::create_directory_symlink(fs::path(QW_GAME_DIR) / assets, game / assets);
    const fs::path home = root / "home";
    const auto before = Snapshot(game);

    // Level 1 finished with F7, then in level 2 the level saved in the editor and the effects
    // volume one step up in the pause menu's options: the progress, the editor's level and the
    // settings are written.
    const std::string script = WriteFile((root / "input.txt").string(),
                                         "3 key F7 down\n4 key F7 up\n"
                                         // the editor saves the level, then back into play
                                         "15 key F5 down\n16 key F5 up\n20 key F6 down\n21 key F6 up\n"
                                         "25 key F8 down\n26 key F8 up\n"
                                         "30 key ESCAPE down\n31 key ESCAPE up\n"
                                         "40 mouse move 400 408\n41 mouse down left\n42 mouse up left\n"
                                         "50 mouse move 583 347\n51 mouse down left\n52 mouse up left\n");
    const std::string run = "env XDG_DATA_HOME=" + Quote(home.string()) + " " + Quote((root / "quillwick").string());
    std::string command;
    if (CanMountReadOnly())
        command = "unshare -rm sh -c " +
                  Quote("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && shift && exec \"$@\"") +
                  " sh " + Quote(game.string()) + " " + run;
    else
    {
        // Without a namespace, the permission bits keep out every writer but root.
        fs::permissions(game / "Data", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        command = run;
    }
    const GameRun played = RunShellCommand(command, {"--headless", "--level", "1", "--fixed-step", "0.0166667",
                                                     "--no-draw", "--frames", "56", "--input", script});
    fs::permissions(game / "Data", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    EXPECT_EQ(played.output.find("error opening file"), std::string::npos) << played.output;
    EXPECT_EQ(played.output.find("cannot write"), std::string::npos) << played.output;

    EXPECT_EQ(Snapshot(game), before) << "the game folder is only read";
    const fs::path mine = home / "quillwick";
    EXPECT_EQ(ReadFile((mine / "data.dat").string()), "GSLevel 0\nlevel1 1\n");
    EXPECT_TRUE(fs::exists(mine / "keys.txt"));
    EXPECT_NE(ReadFile((mine / "mynewfile.xml").string()).find("<Level>"), std::string::npos) << played.output;
    EXPECT_EQ(ReadFile((mine / "settings.txt").string()), "musicVolume 0.8\neffectsVolume 0.9\nfullscreen 1\n");
}
