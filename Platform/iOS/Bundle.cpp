#include "Platform/iOS/Bundle.h"

#include <climits>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace ios
{
namespace
{
std::mutex s_BundleMutex;
std::string s_MainBundlePath;

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : executable.substr(0, slash);
}
} // namespace

// A device's bundle path is absolute. Start-up makes the data folder current, so a relative path would
// afterwards resolve below it.
void Bundle::SetMainBundlePath(const std::string& path)
{
    std::string absolute = path;
    std::error_code failed;
    if (!path.empty())
    {
        const std::filesystem::path resolved = std::filesystem::absolute(path, failed);
        if (!failed)
            absolute = resolved.lexically_normal().string();
    }
    if (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    std::lock_guard<std::mutex> lock(s_BundleMutex);
    s_MainBundlePath = absolute;
}

std::string Bundle::MainBundlePath()
{
    std::lock_guard<std::mutex> lock(s_BundleMutex);
    if (s_MainBundlePath.empty())
        s_MainBundlePath = ExecutableFolder();
    return s_MainBundlePath;
}

bool Bundle::ExistsAtPath(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace ios
