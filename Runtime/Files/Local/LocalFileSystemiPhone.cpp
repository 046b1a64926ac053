#include "Runtime/Files/Local/LocalFileSystemiPhone.h"

#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Files/FileEntryRecord.h"

namespace
{
EngineString FolderText(const char* folder)
{
    return folder != nullptr ? EngineString(folder) : EngineString();
}
} // namespace

bool LocalFileSystemiPhone::SetFlags(FileEntryRecord& entry, uint32_t mask, uint32_t value)
{
    // Flags 1 and 8 both mean "keep out of the device's backups"; other changes need no action.
    if ((mask & 9) == 0 || ((mask & 8) == 0 && (value & 9) == 0))
        return true;
    return SetExcludedFromBackup(entry.path, (value & 9) != 0);
}

EngineString LocalFileSystemiPhone::ApplicationContentsPath()
{
    return FolderText(GetMainBundlePath());
}

EngineString LocalFileSystemiPhone::ApplicationFolderPath()
{
    return ApplicationContentsPath();
}

EngineString LocalFileSystemiPhone::CachesFolderPath()
{
    return FolderText(GetCachesFolderPath());
}

EngineString LocalFileSystemiPhone::UserDataFolderPath()
{
    return FolderText(GetLibraryFolderPath());
}
