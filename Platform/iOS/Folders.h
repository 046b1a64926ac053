#pragma once
#include <string>

namespace ios
{
enum class SearchPathDirectory
{
    kLibrary = 5,
    kDocuments = 9,
    kCaches = 13,
};

// The application's own folders: Documents and Library under the XDG data folder ($XDG_DATA_HOME or
// ~/.local/share), Caches under the XDG cache folder ($XDG_CACHE_HOME or ~/.cache), each inside the
// application folder. A folder is created on first request, as the device has it from installation.
// Empty when no home can be found or the folder cannot be made.
std::string SearchPathForDirectory(SearchPathDirectory directory);

// $XDG_CONFIG_HOME or ~/.config, then the application folder; empty without a home.
std::string ApplicationConfigFolder();
// $XDG_STATE_HOME or ~/.local/state, then the application folder; empty without a home.
std::string ApplicationStateFolder();

// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolderWithParents(const std::string& path);

extern const char* const kApplicationFolderName;
} // namespace ios

namespace ios
{
// Sets (one byte of value 1) or removes the file's backup-exclusion attribute; true when the system
// call succeeded. Linux keeps it in the user attribute namespace.
bool SetBackupExclusionAttribute(const std::string& path, bool exclude);
extern const char* const kBackupExclusionAttributeName;
} // namespace ios
