// Asset path resolver: the game's paths use '\' and mixed case ("...NextBtn.PNG" and
// "...NextBtn.png" name one file). Every file the game opens goes through ResolvePath.
#pragma once

#include <cstdio>
#include <string>

namespace os
{
// Turns '\' into '/' and, when the exact name is missing, matches each path component
// case-insensitively. A path that matches nothing comes back with its separators fixed.
std::string ResolvePath(const std::string& path);
FILE* OpenFile(const std::string& path, const char* mode);
bool FileExists(const std::string& path);
} // namespace os
