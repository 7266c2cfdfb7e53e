// Writing a whole file so that a crash never leaves it half-written: the text goes to a
// temporary file in the same folder, which is then renamed over the old file.
#pragma once

#include <string>

// False, with the reason in error, when the temporary file cannot be written or renamed; the old
// file is then untouched. path is used as given (resolve it first).
bool ReplaceFile(const std::string& path, const std::string& text, std::string& error);
