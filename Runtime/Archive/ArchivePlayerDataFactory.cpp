#include "Runtime/Archive/ArchivePlayerDataFactory.h"

#include <new>

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Files/PlayerDataArchiveFactory.h"

namespace
{
// Lets the root, a module below this one, install the player data archive.
class ArchivePlayerDataFactory final : public PlayerDataArchiveFactory
{
public:
    FileSystemHandler* CreateArchiveFileSystem(const char* mountPoint) override
    {
        void* memory =
            AllocateWithLabel(sizeof(ArchiveFileSystem), alignof(ArchiveFileSystem), kMemFile, 0, __FILE__, __LINE__);
        return memory != nullptr ? new (memory) ArchiveFileSystem(mountPoint) : nullptr;
    }

    bool MountArchive(FileSystemHandler* archive, const char* archivePath) override
    {
        return static_cast<ArchiveFileSystem*>(archive)->MountArchive(archivePath, nullptr);
    }

    void DestroyArchiveFileSystem(FileSystemHandler* archive) override
    {
        if (archive == nullptr)
            return;
        archive->~FileSystemHandler();
        FreeWithLabel(archive, kMemFile);
    }
};

ArchivePlayerDataFactory s_PlayerDataFactory;
} // namespace

void RegisterArchivePlayerDataFactory()
{
    SetPlayerDataArchiveFactory(&s_PlayerDataFactory);
}

void UnregisterArchivePlayerDataFactory()
{
    if (GetPlayerDataArchiveFactory() == &s_PlayerDataFactory)
        SetPlayerDataArchiveFactory(nullptr);
}
