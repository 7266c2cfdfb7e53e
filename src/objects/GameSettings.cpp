/*
 * Turns settings text into a GameSettings and back, and holds the run's copy in one variable here.
 * LoadSettings fills that copy and SaveSettings writes it out, but only once LoadSettings has run.
 * Parsing starts from the defaults, so a bad line costs no more than its own setting. Problems are
 * printed and play goes on with whatever values are there.
 */
#include "objects/GameSettings.h"

#include "objects/FileReplace.h"
#include "objects/SettingLines.h"
#include "platform/os/Paths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
const char* const kSettingsFile = "settings.txt";
// A settings file is a few short lines; anything much larger is not one.
constexpr std::size_t kMaxSettingsFile = 64 * 1024;

GameSettings current;
// Nothing is saved before the file was read, so a run never writes over settings it has not seen.
bool loaded = false;

bool ReadVolume(const std::string& text, float& volume)
{
    // strtod reads nothing from an empty text and leaves end on the terminator, which would pass
    // the test below as volume 0.
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be the number, so "0.8x" is refused. NaN is false in both range
    // comparisons, so isfinite is what keeps it out.
    if (*end != '\0' || !std::isfinite(value) || value < 0.0 || value > 1.0) return false;
    volume = static_cast<float>(value);
    return true;
}

bool ReadFlag(const std::string& text, bool& flag)
{
    if (text != "0" && text != "1") return false;
    flag = text == "1";
    return true;
}
} // namespace

GameSettings ParseSettings(const std::string& text, std::string& problem, int& problems)
{
    GameSettings settings;
    problem.clear();
    problems = 0;
    bool seenMusic = false, seenEffects = false, seenFullscreen = false, seenQuality = false;
    for (const SettingLine& line : SettingLines(text))
    {
        // A setting is taken from its first good line; a bad line leaves it as it was.
        const char* why = nullptr;
        // Decides whether a line counts, leaving why null when it does. Only an accepted line sets
        // seen: after "musicVolume 2" is refused, "musicVolume 0.5" is still taken, and a third
        // musicVolume line is then "given twice", however good its value.
        auto take = [&](bool& seen, bool good, const char* wants)
        {
            why = seen ? "given twice" : !line.oneValue || !good ? wants : nullptr;
            seen = seen || why == nullptr;
        };
        float volume = 0.0f;
        bool flag = false;
        if (line.name == "musicVolume" || line.name == "effectsVolume")
        {
            const bool music = line.name == "musicVolume";
            // The value is parsed before take runs, even for a repeated name, so volume may be
            // copied into the settings only when why is null.
            take(music ? seenMusic : seenEffects, ReadVolume(line.value, volume), "wants one volume from 0 to 1");
            if (!why) (music ? settings.musicVolume : settings.effectsVolume) = volume;
        }
        else if (line.name == "fullscreen")
        {
            take(seenFullscreen, ReadFlag(line.value, flag), "wants 1 (full screen) or 0 (a window)");
            if (!why) settings.fullscreen = flag;
        }
        else if (line.name == "quality")
        {
            GraphicsQuality quality = GraphicsQuality::Automatic;
            take(seenQuality, ParseQuality(line.value, quality), "wants low or high");
            if (!why) settings.quality = quality;
        }
        else
            why = "is no setting";
        // The count goes up for every bad line, but only the one that finds it at 0 writes the
        // description.
        if (why && problems++ == 0)
            problem = "line " + std::to_string(line.number) + ": " + Printable(line.name) + " " + why;
    }
    return settings;
}

std::string FormatSettings(const GameSettings& settings)
{
    // Volumes move in tenths; three decimals keep any value the file was given closely enough.
    char text[160];
    // %.3g gives three significant digits and drops trailing zeros, so 0.8f, which is really
    // 0.800000012, is written as "0.8".
    std::snprintf(text, sizeof text, "musicVolume %.3g\neffectsVolume %.3g\nfullscreen %d\n",
                  static_cast<double>(settings.musicVolume), static_cast<double>(settings.effectsVolume),
                  settings.fullscreen ? 1 : 0);
    // Automatic gets no line, and a text without a quality line parses back to Automatic, so the
    // round trip keeps it.
    if (settings.quality == GraphicsQuality::Automatic) return text;
    return text + std::string("quality ") + QualityName(settings.quality) + "\n";
}

GameSettings& CurrentSettings()
{
    return current;
}

void LoadSettings()
{
    const std::string path = os::SavePath(kSettingsFile);
    current = GameSettings();
    // Set before the file is looked at, because the branch for a missing file calls SaveSettings,
    // which refuses while this is false.
    loaded = true;
    std::string text, why;
    if (!os::FileExists(path))
    {
        // Written with the defaults, so this is said once and the player finds the file.
        std::printf("Settings: no %s yet, so the default volumes and full screen\n", path.c_str());
        SaveSettings();
        return;
    }
    if (!os::ReadRegularFile(path, text, why, kMaxSettingsFile))
    {
        std::printf("Settings: cannot read %s (%s), so the default volumes and full screen\n", path.c_str(),
                    why.c_str());
        // The defaults assigned above stay in force.
        return;
    }
    std::string problem;
    int problems = 0;
    current = ParseSettings(text, problem, problems);
    if (problems == 0) return;
    // Only the first problem is described, so three bad lines end in " (and 2 more)".
    const std::string more = problems > 1 ? " (and " + std::to_string(problems - 1) + " more)" : "";
    std::printf("Settings: %s %s%s; the defaults stand in for what it could not give\n", path.c_str(),
                problem.c_str(), more.c_str());
}

bool SaveSettings()
{
    if (!loaded) return false;
    const std::string path = os::SavePath(kSettingsFile);
    std::string error;
    if (!ReplaceFile(path, FormatSettings(current), error))
    {
        std::printf("Settings: cannot write %s (%s)\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}
