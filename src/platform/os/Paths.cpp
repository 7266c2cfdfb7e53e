/*
 * Maps the game's path spellings onto names as the disk has them, and opens or reads files behind
 * checks of what a name stands for. ResolvePath does the mapping, and OpenFile, FileExists and
 * SavePath go through it; IsRegularFile and ReadRegularFile take a path as given. The save folder
 * is one string kept for the whole process, so SetSaveFolder has to run before the SavePath calls
 * it is meant for.
 */
#include "platform/os/Paths.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <strings.h>
#include <sys/stat.h>

namespace os
{
namespace
{
// stat follows links: a link whose target is gone counts as missing, while a folder or a device
// counts as there.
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
            // An exact match ends the search; among names that differ only in case, the last one
            // readdir lists wins.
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
    // An exact hit skips the folder scans below, so only misspelt or missing names pay for them.
    if (fixed.empty() || Exists(fixed))
        return fixed;

    std::string resolved;
    size_t start = 0;
    if (fixed[0] == '/')
    {
        resolved = "/";
        start = 1;
    }
    // Walks one component at a time: with "Data/Img/a.png" on disk, "data\img\A.PNG" grows as
    // "Data", "Data/Img", "Data/Img/a.png". Empty parts from doubled or trailing slashes are
    // dropped.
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
            // One component without a match ends the walk, and the case corrections made so far
            // are dropped with it.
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
    std::string why;
    // Only modes starting with 'r' are checked. A missing file passes on to fopen, which sets
    // errno itself.
    if (mode[0] == 'r' && Exists(resolved) && !IsRegularFile(resolved, why))
    {
        std::printf("%s %s: not opened\n", path.c_str(), why.c_str());
        // Set after the printf, which may change errno.
        errno = EINVAL;
        return nullptr;
    }
    return std::fopen(resolved.c_str(), mode);
}

bool FileExists(const std::string& path) { return Exists(ResolvePath(path)); }

bool IsRegularFile(const std::string& path, std::string& why)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
    {
        struct stat link;
        // ENOENT from stat while lstat finds the name means the link exists but its target does
        // not.
        why = errno != ENOENT                                                     ? std::strerror(errno)
              : ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) ? "is a link to nowhere"
                                                                             : "not found";
        return false;
    }
    if (S_ISREG(info.st_mode)) return true;
    why = S_ISDIR(info.st_mode)    ? "is a folder, not a file"
          : S_ISFIFO(info.st_mode) ? "is a pipe, not a file"
          : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "is a device, not a file"
                                                           : "is not a regular file";
    return false;
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& why, std::size_t limit)
{
    bytes.clear();
    if (!IsRegularFile(path, why)) return false;
    // O_NONBLOCK: should the name have been swapped for a pipe since the check, opening it does
    // not wait for a writer; fstat below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        why = std::strerror(errno);
        return false;
    }
    struct stat info;
    // Asks the open descriptor, not the name, so the answer holds for the very file that is read.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) why = "is not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > limit)
    {
        why = "is larger than " + std::to_string(limit >> 20) + " MB";
        ok = false;
    }
    char buffer[65536];
    while (ok)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0)
        {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ok = false;
        }
        else if (bytes.size() + static_cast<std::size_t>(got) > limit)
        {
            // The size from fstat can be outdated by now, so the limit is tested again before each
            // append and bytes never exceeds it.
            why = "grew past " + std::to_string(limit >> 20) + " MB while read";
            ok = false;
        }
        else
            bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // A failure halfway leaves no partial content behind.
    if (!ok) bytes.clear();
    return ok;
}
namespace
{
std::string saveFolder = "Data/";
}

void SetSaveFolder(const std::string& folder)
{
    // SavePath joins by plain concatenation, hence the '/' added here. An empty folder stays empty
    // and means the current one; a '/' would turn it into the root.
    saveFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

const std::string& SaveFolder()
{
    return saveFolder;
}

std::string SavePath(const std::string& name)
{
    return ResolvePath(saveFolder + name);
}

std::string PlayerFolder(std::string& why)
{
    // SDL keeps to the XDG rules and makes the folders on the way.
    char* path = SDL_GetPrefPath("", "quillwick");
    if (!path)
    {
        why = SDL_GetError();
        return {};
    }
    // Copied first, because SDL allocated the string and SDL_free has to release it.
    std::string folder = path;
    SDL_free(path);
    return folder;
}
} // namespace os
