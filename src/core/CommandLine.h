// The game's command line: every option is optional, and without options the game is the
// game as a player knows it. Tests use these to run the real game headless and repeatably.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PassFile
{
    int pass = 0;
    std::string path;
};

struct GameOptions
{
    std::optional<bool> fullscreen;     // --windowed / --fullscreen
    bool headless = false;              // --headless
    long frames = -1;                   // --frames N; -1 runs until the window closes
    double fixedStep = 0.0;             // --fixed-step S; 0 uses the real clock
    std::optional<unsigned> seed;       // --seed N
    std::string inputScript;            // --input FILE
    std::vector<PassFile> screenshots;  // --screenshot-at N:FILE.png
    std::vector<PassFile> dumps;        // --dump-at N:FILE.json
    int level = -1;                     // --level N
    bool answerCancel = false;          // --answer-cancel
    bool noDraw = false;                // --no-draw
    std::string dataDir;                // --data DIR
    bool traceMessages = false;         // --trace-messages
    std::string startState;             // --state NAME: a registered game state to start in
    std::string quality;                // --quality low|high; empty: chosen from the renderer
};

// Returns false with a one-line reason for an unknown option or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, GameOptions& options, std::string& error);
std::string CommandLineUsage();
