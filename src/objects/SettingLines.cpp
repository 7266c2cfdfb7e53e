/*
 * Splits a settings text into numbered name and value entries, and makes single words fit for
 * display.
 */
#include "objects/SettingLines.h"

#include <sstream>

std::vector<SettingLine> SettingLines(const std::string& text)
{
    std::vector<SettingLine> out;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped lines are already counted, so numbers match the file. A '#' after a space does
        // not skip the line.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        std::istringstream words(line);
        SettingLine entry;
        entry.number = number;
        std::string extra;
        words >> entry.name >> entry.value;
        // "jump a b" gives the value "a" and false; "jump" alone gives an empty value and false.
        entry.oneValue = !entry.value.empty() && !(words >> extra);
        out.push_back(std::move(entry));
    }
    return out;
}

std::string Printable(const std::string& word)
{
    std::string shown;
    for (const char c : word.substr(0, 40))
        shown += c > ' ' && c < 127 ? c : '?';
    return shown;
}
