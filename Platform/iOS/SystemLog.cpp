#include "Platform/iOS/SystemLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Platform/iOS/Folders.h"

namespace ios
{
namespace
{
std::mutex s_LogMutex;
// The open log and the path it was opened for: a changed state folder opens the new file.
int s_LogFd = -1;
std::string s_LogFdPath;

// False once the open file was removed or replaced: its lines would go where nobody reads them.
bool IsFileAt(int fd, const std::string& path)
{
    struct stat open;
    struct stat named;
    return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

int OpenLog(const std::string& path)
{
    if (s_LogFd >= 0 && s_LogFdPath == path && IsFileAt(s_LogFd, path))
        return s_LogFd;
    if (s_LogFd >= 0)
        close(s_LogFd);
    s_LogFd = -1;
    s_LogFdPath.clear();
    const size_t slash = path.rfind('/');
    if (path.empty() || !CreateFolderWithParents(path.substr(0, slash)))
        return -1;
    s_LogFd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (s_LogFd >= 0)
        s_LogFdPath = path;
    return s_LogFd;
}
} // namespace

std::string SystemLogPath()
{
    const std::string folder = ApplicationStateFolder();
    return folder.empty() ? folder : folder + "/system.log";
}

void LogV(const char* format, va_list args)
{
    // Measured first, so that a long message (a copied console line) is kept whole.
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string message(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0)
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    // The log ends every message with its own line break; one the caller wrote is not a second line.
    size_t length = message.size();
    if (length > 0 && message[length - 1] == '\n')
        length--;

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
    char prefix[128];
    const int prefixLength = std::snprintf(prefix, sizeof(prefix), "%s.%03ld %s[%d:%ld] ", stamp, now.tv_nsec / 1000000,
                                           program_invocation_short_name, static_cast<int>(getpid()),
                                           static_cast<long>(syscall(SYS_gettid)));
    std::string line(prefix, static_cast<size_t>(prefixLength > 0 ? prefixLength : 0));
    line.append(message.data(), length);
    line.push_back('\n');

    const std::string path = SystemLogPath();
    std::lock_guard<std::mutex> lock(s_LogMutex);
    const int fd = OpenLog(path);
    // O_APPEND keeps each line whole between processes that share the file.
    for (size_t written = 0; fd >= 0 && written < line.size();)
    {
        const ssize_t n = write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
}

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}
} // namespace ios
