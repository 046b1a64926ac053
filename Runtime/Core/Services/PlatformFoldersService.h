#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The platform's folders: the application bundle and the user's writable folders. The platform layer
// registers its answers at start-up; until then every folder is unknown (null), so a caller can tell
// that nothing was found rather than writing somewhere arbitrary.
class PlatformFoldersService
{
public:
    virtual ~PlatformFoldersService() = default;
    // Each answer is a zero-terminated UTF-8 path kept for the life of the process, or null.
    virtual const char* MainBundlePath() const = 0;
    virtual const char* DocumentsFolderPath() const = 0;
    virtual const char* LibraryFolderPath() const = 0;
    virtual const char* CachesFolderPath() const = 0;
    // Marks a file as left out of (or back in) the device's backups; true when the system call worked.
    virtual bool SetExcludedFromBackup(const char* path, bool exclude) = 0;
};

inline void SetPlatformFoldersService(PlatformFoldersService* service)
{
    ModuleServiceSlot<PlatformFoldersService>::Set(service);
}

const char* GetMainBundlePath();
const char* GetDocumentsFolderPath();
const char* GetLibraryFolderPath();
const char* GetCachesFolderPath();
bool SetExcludedFromBackup(const char* path, bool exclude);
