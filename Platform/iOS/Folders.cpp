#include "Platform/iOS/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ios
{
const char* const kApplicationFolderName = "tessaly";

namespace
{
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::string(entry->pw_dir) : std::string();
}

// XDG asks that a relative value be ignored.
std::string XdgFolder(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/" + fallbackBelowHome;
}

std::string ApplicationFolderIn(const std::string& base)
{
    return base.empty() ? std::string() : base + "/" + kApplicationFolderName;
}
} // namespace

bool CreateFolderWithParents(const std::string& path)
{
    if (path.empty())
        return false;
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string prefix = slash == std::string::npos ? path : path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string SearchPathForDirectory(SearchPathDirectory directory)
{
    std::string folder;
    switch (directory)
    {
    case SearchPathDirectory::kDocuments:
        folder = ApplicationFolderIn(XdgFolder("XDG_DATA_HOME", ".local/share"));
        folder = folder.empty() ? folder : folder + "/Documents";
        break;
    case SearchPathDirectory::kLibrary:
        folder = ApplicationFolderIn(XdgFolder("XDG_DATA_HOME", ".local/share"));
        folder = folder.empty() ? folder : folder + "/Library";
        break;
    case SearchPathDirectory::kCaches:
        folder = ApplicationFolderIn(XdgFolder("XDG_CACHE_HOME", ".cache"));
        folder = folder.empty() ? folder : folder + "/Caches";
        break;
    }
    return CreateFolderWithParents(folder) ? folder : std::string();
}

std::string ApplicationConfigFolder()
{
    return ApplicationFolderIn(XdgFolder("XDG_CONFIG_HOME", ".config"));
}

std::string ApplicationStateFolder()
{
    return ApplicationFolderIn(XdgFolder("XDG_STATE_HOME", ".local/state"));
}
} // namespace ios

#include <sys/xattr.h>

namespace ios
{
const char* const kBackupExclusionAttributeName = "user.com.apple.MobileBackup";

bool SetBackupExclusionAttribute(const std::string& path, bool exclude)
{
    if (exclude)
    {
        const unsigned char value = 1;
        return setxattr(path.c_str(), kBackupExclusionAttributeName, &value, sizeof(value), 0) == 0;
    }
    return removexattr(path.c_str(), kBackupExclusionAttributeName) == 0;
}
} // namespace ios
