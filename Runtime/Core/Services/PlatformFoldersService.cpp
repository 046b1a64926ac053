#include "Runtime/Core/Services/PlatformFoldersService.h"

namespace
{
PlatformFoldersService* s_PlatformFoldersService = nullptr;
}

void SetPlatformFoldersService(PlatformFoldersService* service)
{
    s_PlatformFoldersService = service;
}

const char* GetMainBundlePath()
{
    return s_PlatformFoldersService != nullptr ? s_PlatformFoldersService->MainBundlePath() : nullptr;
}

const char* GetDocumentsFolderPath()
{
    return s_PlatformFoldersService != nullptr ? s_PlatformFoldersService->DocumentsFolderPath() : nullptr;
}

const char* GetLibraryFolderPath()
{
    return s_PlatformFoldersService != nullptr ? s_PlatformFoldersService->LibraryFolderPath() : nullptr;
}

const char* GetCachesFolderPath()
{
    return s_PlatformFoldersService != nullptr ? s_PlatformFoldersService->CachesFolderPath() : nullptr;
}

bool SetExcludedFromBackup(const char* path, bool exclude)
{
    return s_PlatformFoldersService != nullptr && s_PlatformFoldersService->SetExcludedFromBackup(path, exclude);
}
