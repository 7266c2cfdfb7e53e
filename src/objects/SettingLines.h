// The player's small files of "name value" lines (the settings, the key bindings): blank lines
// and lines starting with '#' are skipped, a line may end with "\r\n".
#pragma once

#include <string>
#include <vector>

struct SettingLine
{
    int number = 0; // from 1
    std::string name, value;
    bool oneValue = false; // exactly one word after the name
};

std::vector<SettingLine> SettingLines(const std::string& text);
// A word from such a file, fit to print on one line: at most 40 characters, anything that is not
// a printable ASCII character shown as '?'.
std::string Printable(const std::string& word);
