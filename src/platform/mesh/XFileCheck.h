// Checks a ".x" file's text before assimp reads it. assimp believes what a file says: it makes
// room for the counts a file claims at once, reads nested blocks by recursion, and past a block
// it does not expect, a material list whose materials are missing or an index past its mesh it
// reads through null or stale pointers. So the file is read here first, block by block against
// the format's own layouts, and only a file whose every count is honest, every index inside its
// list and every block one of the format's reaches assimp.
#pragma once

#include <string>

// Empty when the file's bytes may be read, else the reason ("it claims 2000000000 items in ...").
std::string CheckXFileText(const std::string& bytes);
