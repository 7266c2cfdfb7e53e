// Asset path resolver: the game's paths use '\' and mixed case ("...NextBtn.PNG" and
// "...NextBtn.png" name one file). Every file the game opens goes through ResolvePath.
#pragma once

#include <cstdio>
#include <cstddef>
#include <string>

namespace os
{
// No content file of the game comes near this; a larger one is refused before it is read.
constexpr std::size_t kMaxContentFile = std::size_t(256) << 20;

// Turns '\' into '/' and, when the exact name is missing, matches each path component
// case-insensitively. A path that matches nothing comes back with its separators fixed.
std::string ResolvePath(const std::string& path);
// Opening for reading refuses, with a line, a path that is there but is no regular file.
FILE* OpenFile(const std::string& path, const char* mode);
bool FileExists(const std::string& path);

// The folder the game writes its own files in (the progress, the settings, the key bindings, the
// editor's level), ending with '/': "Data/" of the folder the game runs in (the default, and with
// --data), or the player's own folder, so an installed game folder is only read.
void SetSaveFolder(const std::string& folder);
const std::string& SaveFolder();
// SaveFolder() followed by name, resolved.
std::string SavePath(const std::string& name);
// The player's own folder, $XDG_DATA_HOME/quillwick/ (~/.local/share/quillwick/ by default),
// made when missing; empty, with the reason in why, when there is none.
std::string PlayerFolder(std::string& why);

// Content comes from outside: a FIFO, a folder or a device (/dev/zero) named where a file is
// wanted would block or never end, so these check before anything is opened. path is used as
// given (resolve it first). False, with the reason ("is a folder", "not found", ...) in why.
bool IsRegularFile(const std::string& path, std::string& why);
// The whole of a regular file, at most limit bytes (a larger one is refused): false with the
// reason in why.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& why,
                     std::size_t limit = kMaxContentFile);
} // namespace os
