/*
 * Turns the command line into a prepared run and then acts on it pass by pass. Prepare parses the
 * options, settles the paths, enters the game folder, picks the save folder, loads the input
 * script and configures the platform layer, giving up with a message when a required step fails.
 * After that the main loop brackets a pass with StartPass, BeforePump and AfterPass. The last two
 * compare their requests with the same pass number, which goes up only at the end of AfterPass.
 */
#include "core/RunControl.h"

#include "core/StateDump.h"
#include "platform/os/Paths.h"
#include "platform/os/Platform.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Absolute(const std::string& path, const std::string& base)
{
    // An empty path stays empty, since Prepare reads that as an option not given.
    if (path.empty() || path[0] == '/')
        return path;
    return base + "/" + path;
}

std::string ExecutablePath(const char* argv0)
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length. If the
    // link cannot be read, argv[0] serves instead.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0)
        return std::string(buffer, static_cast<size_t>(length));
    return argv0 ? argv0 : "";
}
} // namespace

std::string FindGameFolder(const std::string& executablePath)
{
    // Keeps the slash: /opt/bin/quillwick gives /opt/bin/. With no slash at all, npos + 1 wraps to
    // 0, the folder comes out empty and ./ takes its place.
    std::string folder = executablePath.substr(0, executablePath.find_last_of('/') + 1);
    if (folder.empty())
        folder = "./";
    // The executable sits in a build folder below the checkout, next to game/, or installed in
    // PREFIX/bin with the game folder in PREFIX/share/quillwick.
    for (const char* candidate : {"game", "../game", "../../game", "../../../game", "../share/quillwick"})
    {
        const std::string path = folder + candidate;
        if (IsFolder(path + "/Data") || IsFolder(path + "/Art Assets"))
            return path;
    }
    return {};
}

RunControl& RunControl::Current()
{
    static RunControl control;
    return control;
}

bool RunControl::Prepare(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!ParseCommandLine(args, options, error))
    {
        std::fprintf(stderr, "quillwick: %s\n%s", error.c_str(), CommandLineUsage().c_str());
        return false;
    }

    char cwd[PATH_MAX];
    const std::string startFolder = getcwd(cwd, sizeof cwd) ? cwd : ".";
    // These paths are made absolute before the chdir below; afterwards a relative one would be
    // resolved in the game folder instead of the folder the program was started from.
    options.inputScript = Absolute(options.inputScript, startFolder);
    for (PassFile& at : options.screenshots)
        at.path = Absolute(at.path, startFolder);
    for (PassFile& at : options.dumps)
        at.path = Absolute(at.path, startFolder);

    const std::string gameFolder =
        options.dataDir.empty() ? FindGameFolder(ExecutablePath(argv[0])) : Absolute(options.dataDir, startFolder);
    if (gameFolder.empty() || chdir(gameFolder.c_str()) != 0)
    {
        std::fprintf(stderr, "quillwick: cannot find the game folder%s%s\n", gameFolder.empty() ? "" : " ",
                     gameFolder.c_str());
        return false;
    }
    // With --data the run is a developer's or a test's: its files stay in that folder. Otherwise
    // the game folder may be an installed, read-only one and the player's folder takes them.
    if (options.dataDir.empty())
    {
        std::string why;
        const std::string playerFolder = os::PlayerFolder(why);
        if (playerFolder.empty())
            std::printf("No folder of your own to save in (%s): the game saves in %s/Data\n", why.c_str(),
                        gameFolder.c_str());
        else
            os::SetSaveFolder(playerFolder);
    }

    if (!options.inputScript.empty())
    {
        os::InputScript script;
        if (!os::LoadInputScript(options.inputScript, script, error))
        {
            std::fprintf(stderr, "quillwick: input script %s\n", error.c_str());
            return false;
        }
        player.Load(std::move(script));
    }

    os::PlatformConfig config;
    config.headless = options.headless;
    config.answerCancel = options.answerCancel;
    config.noDraw = options.noDraw;
    config.traceMessages = options.traceMessages;
    os::Configure(config);
    os::SetFixedStep(options.fixedStep);
    return true;
}

void RunControl::StartPass()
{
    if (os::FixedStep() > 0.0)
        os::AdvanceFixedClock();
}

void RunControl::BeforePump()
{
    player.Inject(pass);
    // With a limit of 3 the message is posted in pass 2, the third one, because 2 + 1 >= 3. A
    // limit of 0 already posts it in pass 0, and a negative one means no limit.
    if (options.frames >= 0 && pass + 1 >= options.frames)
        PostMessageA(nullptr, WM_DESTROY, 0, 0);
    for (const PassFile& at : options.screenshots)
        if (at.pass == pass)
            os::RequestCapture(at.path);
}

void RunControl::AfterPass()
{
    os::FinishPass();
    for (const PassFile& at : options.dumps)
        if (at.pass == pass)
            WriteStateDump(at.path, pass);
    ++pass;
}
