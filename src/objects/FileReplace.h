// Writing a whole file so that a crash never leaves it half-written: the text goes to a
// temporary file in the same folder, which is then renamed over the old file.
#pragma once

#include <string>

// False, with the reason in error, when the temporary file cannot be written or renamed; the old
// file is then untouched. path is used as given (resolve it first). A symbolic link is written
// through to its target; a link to nowhere, or a path that is no regular file, is refused. The
// replacement keeps the old file's permissions.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& error);

// Removes, with a line each, the temporary files ReplaceFile(path) leaves when the process is
// killed during a save ("path.XXXXXX"), once they are at least minimumAgeSeconds old (younger
// ones may belong to another run saving now). Returns how many went.
int CleanStaleTemporaries(const std::string& path, int minimumAgeSeconds = 60);
