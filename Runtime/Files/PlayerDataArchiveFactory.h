#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class FileSystemHandler;

// How the root makes the handler of the player data archive. The archive file system lives in a
// module above this one, which registers its factory at start-up; without one the archive cannot be
// installed and the root says so.
class PlayerDataArchiveFactory
{
public:
    virtual ~PlayerDataArchiveFactory() = default;
    // A new archive file system (memory label "File") whose paths begin with mountPoint.
    virtual FileSystemHandler* CreateArchiveFileSystem(const char* mountPoint) = 0;
    // Mounts the archive file at archivePath, without a node prefix; false when it cannot be read.
    virtual bool MountArchive(FileSystemHandler* archive, const char* archivePath) = 0;
    virtual void DestroyArchiveFileSystem(FileSystemHandler* archive) = 0;
};

// Null removes the factory. Registered before the player start-up mounts the archive.
inline void SetPlayerDataArchiveFactory(PlayerDataArchiveFactory* factory)
{
    ModuleServiceSlot<PlayerDataArchiveFactory>::Set(factory);
}
inline PlayerDataArchiveFactory* GetPlayerDataArchiveFactory()
{
    return ModuleServiceSlot<PlayerDataArchiveFactory>::Get();
}
