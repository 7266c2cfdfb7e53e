// Starts the real game executable and collects what it printed.
#pragma once

#include <string>
#include <vector>

struct GameRun
{
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs the shell command line (which names the executable last) with the arguments quoted after
// it, XDG_DATA_HOME set to an empty folder of the run's own.
GameRun RunShellCommand(std::string command, const std::vector<std::string>& args);
// Quoted for the shell.
std::string Quote(const std::string& arg);
// Runs the game with the arguments (the game always gets --headless first).
GameRun RunGame(const std::vector<std::string>& args);
// As RunGame, with the tests' own build of the game, which also knows "TestHazard" (a trigger
// taking one hit point from the group of a character that enters it).
GameRun RunTestbedGame(const std::vector<std::string>& args);
// Whether xvfb-run is there to give a run a virtual X display.
bool HaveVirtualDisplay();
// Runs the game with a window on a virtual X display of width x height (xvfb-run), not headless,
// with the environment variables ("NAME=value") set for the game.
GameRun RunGameOnVirtualDisplay(int width, int height, const std::vector<std::string>& args,
                                const std::vector<std::string>& environment = {});
// As RunGame, with a state dump after each of the passes (written into folder); the dumps come
// back in the order of the passes, empty where none was written.
// run: RunGame or RunTestbedGame.
GameRun RunGameWithDumps(std::vector<std::string> args, const std::string& folder, const std::vector<int>& passes,
                         std::vector<std::string>& dumps,
                         GameRun (*run)(const std::vector<std::string>&) = RunGame);
// The text of one object in a state dump, from its name to the next object; empty when absent.
std::string DumpedObject(const std::string& dump, const std::string& name);
// The x, y and z of an object's position in a state dump; NAN when absent.
std::vector<float> DumpedPosition(const std::string& dump, const std::string& name);
// A fresh empty folder for files a test writes.
std::string TestFolder(const std::string& name);
// A fresh folder to run the game in with --data: a copy of the game's "Data" folder (so the
// run may write there) beside links to its asset folders.
std::string ScratchGameFolder(const std::string& name);
std::string WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
// Lines of text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
