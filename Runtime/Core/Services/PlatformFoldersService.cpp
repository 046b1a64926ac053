#include "Runtime/Core/Services/PlatformFoldersService.h"

namespace
{
using PlatformFoldersServiceSlot = ModuleServiceSlot<PlatformFoldersService>;
}

const char* GetMainBundlePath()
{
    return PlatformFoldersServiceSlot::Get() != nullptr ? PlatformFoldersServiceSlot::Get()->MainBundlePath() : nullptr;
}

const char* GetDocumentsFolderPath()
{
    return PlatformFoldersServiceSlot::Get() != nullptr ? PlatformFoldersServiceSlot::Get()->DocumentsFolderPath()
                                                        : nullptr;
}

const char* GetLibraryFolderPath()
{
    return PlatformFoldersServiceSlot::Get() != nullptr ? PlatformFoldersServiceSlot::Get()->LibraryFolderPath()
                                                        : nullptr;
}

const char* GetCachesFolderPath()
{
    return PlatformFoldersServiceSlot::Get() != nullptr ? PlatformFoldersServiceSlot::Get()->CachesFolderPath()
                                                        : nullptr;
}

bool SetExcludedFromBackup(const char* path, bool exclude)
{
    return PlatformFoldersServiceSlot::Get() != nullptr &&
           PlatformFoldersServiceSlot::Get()->SetExcludedFromBackup(path, exclude);
}
