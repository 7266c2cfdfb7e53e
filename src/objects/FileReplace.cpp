#include "objects/FileReplace.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
bool WriteAll(int fd, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}
} // namespace

bool ReplaceFile(const std::string& given, const std::string& text, std::string& error)
{
    // A link is written through to the file it names, which keeps the link (the player may keep
    // the file elsewhere); a link to nowhere is refused rather than replaced by a file.
    std::string path = given;
    struct stat link;
    if (::lstat(given.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
    {
        char* target = ::realpath(given.c_str(), nullptr);
        if (!target)
        {
            error = std::string("a link to nowhere (") + std::strerror(errno) + "), not replaced";
            return false;
        }
        path = target;
        std::free(target);
    }
    struct stat existing;
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    {
        error = "not a regular file, not replaced";
        return false;
    }
    // A unique name, so two runs of the game saving at once cannot write into each other's file.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
    {
        error = std::strerror(errno);
        return false;
    }
    // The replacement keeps the old file's permissions; a new file gets the usual ones.
    struct stat old;
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok)
    {
        error = std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(temp.data(), path.c_str()) != 0)
    {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.data());
    return ok;
}

int CleanStaleTemporaries(const std::string& path, int minimumAgeSeconds)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir))
    {
        // mkstemp's six letters and digits after the name and a dot; nothing else is ours.
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool ours = true;
        for (std::size_t i = prefix.size(); i < name.size(); ++i)
            ours = ours && std::isalnum(static_cast<unsigned char>(name[i]));
        const std::string full = (slash == std::string::npos ? "" : folder) + name;
        struct stat info;
        // A save of another run going on now is younger than the age asked for.
        if (!ours || ::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < minimumAgeSeconds)
            continue;
        if (::unlink(full.c_str()) == 0)
        {
            std::printf("Removed %s, left by a save that did not finish\n", full.c_str());
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}
