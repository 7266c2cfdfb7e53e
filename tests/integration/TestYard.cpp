#include "TestYard.h"

YardRun PlayYard(const std::string& level, const std::string& name, const std::string& script,
                 const std::vector<int>& dumpPasses, int frames, const std::vector<std::string>& extra)
{
    const std::string folder = ScratchGameFolder(name);
    WriteFile(folder + "/Data/Settings/LevelSetting.xml",
              "<Levels>\n  <Level name=\"" + level +
                  "\" order=\"1\" globalAmbient=\"0.3\" bgMusic=\"Level1BGM\"/>\n</Levels>\n");
    WriteFile(folder + "/Data/" + level + ".xml",
              ReadFile(std::string(QW_SOURCE_DIR) + "/tests/fixtures/levels/" + level + ".xml"));
    std::vector<std::string> args = {"--data",
                                     folder,
                                     "--level",
                                     "1",
                                     "--fixed-step",
                                     "0.0166667",
                                     "--no-draw",
                                     "--frames",
                                     std::to_string(frames),
                                     "--input",
                                     WriteFile(folder + "/script.txt", script)};
    for (const int pass : dumpPasses)
    {
        args.push_back("--dump-at");
        args.push_back(std::to_string(pass) + ":" + folder + "/dump" + std::to_string(pass) + ".json");
    }
    args.insert(args.end(), extra.begin(), extra.end());
    YardRun run;
    run.game = RunGame(args);
    for (const int pass : dumpPasses)
        run.dumps[pass] = ReadFile(folder + "/dump" + std::to_string(pass) + ".json");
    return run;
}
