#pragma once
#include <cstdint>

#include "Runtime/Files/Local/LocalFileSystemPosix.h"

// The local file system of the device: folders come from the platform's folder service (the
// application bundle, the user's Library and Caches folders) and file flags 1 and 8 exclude a file
// from the device's backups.
class LocalFileSystemiPhone : public LocalFileSystemPosix
{
public:
    bool SetFlags(FileEntryRecord& entry, uint32_t mask, uint32_t value) override;

    EngineString ApplicationContentsPath() override;
    EngineString ApplicationFolderPath() override;
    EngineString CachesFolderPath() override;
    EngineString UserDataFolderPath() override;
};
