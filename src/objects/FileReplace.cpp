#include "objects/FileReplace.h"

#include <cerrno>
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

bool ReplaceFile(const std::string& path, const std::string& text, std::string& error)
{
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
