/*
 * Builds shell command lines for the game, runs them and hands back what they left on disk. The
 * runners put a command together for RunShellCommand, which sends both output streams to files in
 * a fresh TestFolder and reads them once the process has ended; dumps also come back as files. The
 * dump readers search for exact key patterns instead of parsing, so they rely on a dump without
 * spaces around its colons.
 */
#include "GameRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Within single quotes the shell takes everything literally but the quote itself, so that one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The command is pasted in as it stands, so callers must already have quoted any path in it.
GameRun RunShellCommand(std::string command, const std::vector<std::string>& args)
{
    const std::string folder = TestFolder("run");
    // A run without --data saves in the player's folder: each run gets an empty one of its own.
    command = "XDG_DATA_HOME=" + Quote(folder + "/xdg") + " " + command;
    for (const std::string& arg : args)
        command += " " + Quote(arg);
    command += " >" + Quote(folder + "/out.txt") + " 2>" + Quote(folder + "/err.txt") + " </dev/null";
    GameRun run;
    const int status = std::system(command.c_str());
    // A run ended by a signal gives 128 plus its number, as shells report it: 139 for signal 11.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = ReadFile(folder + "/out.txt");
    run.errors = ReadFile(folder + "/err.txt");
    return run;
}

GameRun RunGame(const std::vector<std::string>& args)
{
    return RunShellCommand(Quote(QW_GAME_EXE) + " --headless", args);
}

GameRun RunTestbedGame(const std::vector<std::string>& args)
{
    return RunShellCommand(Quote(QW_TESTBED_EXE) + " --headless", args);
}

bool HaveVirtualDisplay()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

GameRun RunGameOnVirtualDisplay(int width, int height, const std::vector<std::string>& args,
                                const std::vector<std::string>& environment)
{
    // -a finds a free display; starting the search at a number of our own keeps parallel tests
    // from reaching for the same one at the same moment.
    std::string command = "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 800) + " -s " +
                          Quote("-screen 0 " + std::to_string(width) + "x" + std::to_string(height) + "x24") +
                          " env";
    // Behind xvfb-run a NAME=value word is a plain argument, not a shell assignment, so env has to
    // apply it.
    for (const std::string& variable : environment)
        command += " " + Quote(variable);
    return RunShellCommand(command + " " + Quote(QW_GAME_EXE), args);
}

// Pass a fresh folder: a dump of the same pass left there earlier would be read back as this run's
// if the game wrote none.
GameRun RunGameWithDumps(std::vector<std::string> args, const std::string& folder, const std::vector<int>& passes,
                         std::vector<std::string>& dumps, GameRun (*run)(const std::vector<std::string>&))
{
    for (const int pass : passes)
    {
        args.push_back("--dump-at");
        args.push_back(std::to_string(pass) + ":" + folder + "/dump" + std::to_string(pass) + ".json");
    }
    const GameRun result = run(args);
    dumps.clear();
    for (const int pass : passes)
        dumps.push_back(ReadFile(folder + "/dump" + std::to_string(pass) + ".json"));
    return result;
}

std::string DumpedObject(const std::string& dump, const std::string& name)
{
    // The closing quote in the pattern keeps "Crate" from matching "Crate2"; the name must be the
    // object's first key.
    const size_t at = dump.find("{\"name\":\"" + name + "\"");
    if (at == std::string::npos) return {};
    const size_t next = dump.find("{\"name\":", at + 1);
    return dump.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

std::vector<float> DumpedPosition(const std::string& dump, const std::string& name)
{
    std::vector<float> position(3, NAN);
    const std::string object = DumpedObject(dump, name);
    const size_t at = object.find("\"position\":[");
    if (at == std::string::npos) return position;
    // The 12 skips "position":[ itself; after each number, end + 1 steps over the comma or the
    // closing bracket.
    const char* text = object.c_str() + at + 12;
    for (float& value : position)
    {
        char* end = nullptr;
        value = std::strtof(text, &end);
        text = end + 1;
    }
    return position;
}

std::string TestFolder(const std::string& name)
{
    static int counter = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("qw_" + name + "_" + std::to_string(::getpid()) + "_" +
                                        std::to_string(counter++));
    // The counter separates calls within one process and the process id separates parallel tests;
    // a reused id could meet an old folder, hence the removal.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

std::string ScratchGameFolder(const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path folder = TestFolder(name);
    const fs::path game = QW_GAME_DIR;
    fs::copy(game / "Data", folder / "Data", fs::copy_options::recursive);
    // The files a developer's run with --data game leaves.
    for (const char* written : {"data.dat", "settings.txt", "keys.txt", "gamecontrollerdb.txt"})
        fs::remove(folder / "Data" / written);
    // Links spare copying the assets, but a write through them would reach the game's own files.
    for (const char* assets : {"Art Assets", "Sound Assets"})
        fs::create_directory_symlink(game / assets, folder / assets);
    return folder.string();
}

std::string WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A file that can't be opened reads as empty text, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A final line end adds no empty line, but blank lines between others are kept.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
