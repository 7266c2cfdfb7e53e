/*
 * Writes a game folder holding one test level, runs the game over it without drawing, and reads
 * back the JSON state dumps. PlayYard returns the dumps as raw text; a Dump parses one of them,
 * and its lookups hand out references and pointers into the objects it owns, so it must outlive
 * them. The free functions read single values from an object and answer NAN, null or false when
 * the key is absent, so a check on a missing object fails as a plain expectation.
 */
#include "TestYard.h"

#include <algorithm>
#include <cmath>

YardRun PlayYard(const std::string& level, const std::string& name, const std::string& script,
                 const std::vector<int>& dumpPasses, int frames, const std::vector<std::string>& extra,
                 const std::map<std::string, std::string>& files)
{
    const std::string folder = ScratchGameFolder(name);
    // Written before the level list and the level, so for those two names the writes below come
    // last.
    for (const auto& [file, text] : files)
        WriteFile(folder + "/Data/" + file, text);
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
    // Pass 149 gives "149:<folder>/dump149.json"; the same name is built again after the run to
    // read the dump.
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

Dump::Dump(const std::string& text)
{
    // Exceptions are off: empty or broken text gives a discarded value and leaves the Dump without
    // objects or states.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.contains("objects")) return;
    for (const nlohmann::json& object : root["objects"])
        objects.push_back(object);
    if (root.contains("states")) states = root["states"].get<std::vector<std::string>>();
}

const nlohmann::json& Dump::operator[](const std::string& name) const
{
    // Static, so the returned reference stays valid; an object rather than null, because value()
    // throws on null.
    static const nlohmann::json none = nlohmann::json::object();
    const auto found = std::find_if(objects.begin(), objects.end(),
                                    [&name](const nlohmann::json& o) { return o.value("name", "") == name; });
    return found == objects.end() ? none : *found;
}

std::vector<const nlohmann::json*> Dump::Named(const std::string& prefix) const
{
    std::vector<const nlohmann::json*> out;
    for (const nlohmann::json& object : objects)
        if (object.value("name", "").rfind(prefix, 0) == 0) out.push_back(&object);
    return out;
}

float X(const nlohmann::json& object)
{
    return object.contains("position") ? object["position"][0].get<float>() : NAN;
}
float Y(const nlohmann::json& object)
{
    return object.contains("position") ? object["position"][1].get<float>() : NAN;
}
float Speed(const nlohmann::json& object, int axis)
{
    // A null rigidBody counts as having none.
    return object.contains("rigidBody") && object["rigidBody"].is_object()
               ? object["rigidBody"]["linearVelocity"][axis].get<float>()
               : NAN;
}
float Alpha(const nlohmann::json& object)
{
    return object.contains("renderAlpha") && object["renderAlpha"].is_number()
               ? object["renderAlpha"].get<float>()
               : NAN;
}
const nlohmann::json& Field(const nlohmann::json& object, const char* type, const char* field)
{
    static const nlohmann::json none;
    // Each key is checked first, since operator[] on a const json must not be given a missing one.
    if (!object.contains("fields") || !object["fields"].contains(type)) return none;
    const nlohmann::json& fields = object["fields"][type];
    return fields.contains(field) ? fields[field] : none;
}
bool Flag(const nlohmann::json& object, const char* type, const char* field)
{
    const nlohmann::json& value = Field(object, type, field);
    return value.is_boolean() && value.get<bool>();
}
