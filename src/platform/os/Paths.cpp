#include "platform/os/Paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace os
{
namespace
{
bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name ignoring case; empty when there is none.
std::string FindIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (dirent* entry = readdir(dir))
    {
        if (strcasecmp(entry->d_name, name.c_str()) == 0)
        {
            found = entry->d_name;
            if (found == name)
                break;
        }
    }
    closedir(dir);
    return found;
}
} // namespace

std::string ResolvePath(const std::string& path)
{
    std::string fixed = path;
    for (char& c : fixed)
        if (c == '\\')
            c = '/';
    if (fixed.empty() || Exists(fixed))
        return fixed;

    std::string resolved;
    size_t start = 0;
    if (fixed[0] == '/')
    {
        resolved = "/";
        start = 1;
    }
    while (start <= fixed.size())
    {
        size_t end = fixed.find('/', start);
        if (end == std::string::npos)
            end = fixed.size();
        const std::string part = fixed.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const std::string base = resolved.empty() ? std::string() : resolved;
        std::string candidate = base.empty() ? part : (base.back() == '/' ? base + part : base + "/" + part);
        if (part != "." && part != ".." && !Exists(candidate))
        {
            const std::string match = FindIgnoringCase(base, part);
            if (match.empty())
                return fixed;
            candidate = base.empty() ? match : (base.back() == '/' ? base + match : base + "/" + match);
        }
        resolved = candidate;
    }
    return resolved;
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    const std::string resolved = ResolvePath(path);
    return std::fopen(resolved.c_str(), mode);
}

bool FileExists(const std::string& path) { return Exists(ResolvePath(path)); }
} // namespace os
