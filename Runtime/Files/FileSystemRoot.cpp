#include "Runtime/Files/FileSystemRoot.h"

#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/HandlerChain.h"
#include "Runtime/Files/Local/LocalFileSystemiPhone.h"
#include "Runtime/Files/Memory/MemoryFileSystem.h"
#include "Runtime/Files/PlayerDataArchiveFactory.h"

namespace
{
FileSystemRoot* s_Root = nullptr;
// Process-wide, beside the root: set by the player start-up and shut-down.
char s_CurrentDirectory[kPathBufferSize] = "";

template <class T, class... Arguments> T* NewFileObject(Arguments... arguments)
{
    void* memory = TESSALY_MALLOC(kMemFile, sizeof(T));
    return memory != nullptr ? new (memory) T(arguments...) : nullptr;
}

template <class T> void DeleteFileObject(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    TESSALY_FREE(kMemFile, object);
}
} // namespace

FileSystemRoot::FileSystemRoot()
    : m_FallbackHandler(nullptr), m_LocalHandler(nullptr), m_PlayerDataArchive(nullptr), m_PlayerDataChain(nullptr),
      m_MemoryFileSystem(nullptr), m_MemoryUseCount(0), m_Mounted(kMemFile)
{
    m_LocalHandler = NewFileObject<LocalFileSystemiPhone>();
    m_FallbackHandler = m_LocalHandler;
    m_MemoryFileSystem = NewFileObject<MemoryFileSystem>("mem:/");
}

FileSystemRoot::~FileSystemRoot()
{
    DeleteFileObject(m_MemoryFileSystem);
    m_MemoryFileSystem = nullptr;
    if (m_PlayerDataArchive != nullptr)
    {
        if (PlayerDataArchiveFactory* factory = GetPlayerDataArchiveFactory())
            factory->DestroyArchiveFileSystem(m_PlayerDataArchive);
        m_PlayerDataArchive = nullptr;
    }
    DeleteFileObject(m_PlayerDataChain);
    m_PlayerDataChain = nullptr;
    DeleteFileObject(m_LocalHandler);
    m_LocalHandler = nullptr;
    m_FallbackHandler = nullptr;
}

FileSystemHandler* FileSystemRoot::FindHandler(const char* path)
{
    {
        ScopedMountReadLock lock(m_MountLock);
        for (size_t i = m_Mounted.size(); i-- > 0;)
        {
            if (m_Mounted[i]->CanHandle(path))
                return m_Mounted[i];
        }
    }
    return m_FallbackHandler;
}

bool FileSystemRoot::Mount(FileSystemHandler* handler)
{
    if (handler == nullptr)
        return false;
    ScopedMountWriteLock lock(m_MountLock);
    for (FileSystemHandler* mounted : m_Mounted)
    {
        if (mounted == handler)
            return false;
    }
    return m_Mounted.push_back(handler);
}

bool FileSystemRoot::Unmount(FileSystemHandler* handler)
{
    ScopedMountWriteLock lock(m_MountLock);
    for (size_t i = 0; i < m_Mounted.size(); i++)
    {
        if (m_Mounted[i] == handler)
        {
            for (size_t j = i + 1; j < m_Mounted.size(); j++)
                m_Mounted[j - 1] = m_Mounted[j];
            m_Mounted.resize(m_Mounted.size() - 1);
            return true;
        }
    }
    return false;
}

EngineString FileSystemRoot::ToAbsolute(const char* path)
{
    {
        ScopedMountReadLock lock(m_MountLock);
        for (size_t i = m_Mounted.size(); i-- > 0;)
        {
            if (m_Mounted[i]->IsAbsolute(path))
                return EngineString(path);
        }
    }
    return m_LocalHandler->ToAbsolute(path);
}

bool FileSystemRoot::IsAbsolute(const char* path)
{
    {
        ScopedMountReadLock lock(m_MountLock);
        for (size_t i = m_Mounted.size(); i-- > 0;)
        {
            if (m_Mounted[i]->IsAbsolute(path))
                return true;
        }
    }
    return m_LocalHandler->IsAbsolute(path);
}

MemoryFileSystem* FileSystemRoot::AcquireMemoryFileSystem()
{
    ScopedMutexLock lock(m_MemoryUseMutex);
    if (m_MemoryUseCount++ <= 0)
        Mount(m_MemoryFileSystem);
    return m_MemoryFileSystem;
}

void FileSystemRoot::ReleaseMemoryFileSystem()
{
    ScopedMutexLock lock(m_MemoryUseMutex);
    if (m_MemoryUseCount-- == 1)
        Unmount(m_MemoryFileSystem);
}

void FileSystemRoot::MountPlayerDataArchive(const char* mountPoint, const char* archivePath)
{
    FileEntryRecord archiveEntry(archivePath);
    if (!archiveEntry.Exists())
        return;
    if (m_PlayerDataArchive != nullptr)
    {
        PrintToConsole("Player data archive is already mounted!\n");
        return;
    }

    PlayerDataArchiveFactory* factory = GetPlayerDataArchiveFactory();
    FileSystemHandler* archive = factory != nullptr ? factory->CreateArchiveFileSystem(mountPoint) : nullptr;
    HandlerChain* chain = nullptr;
    if (archive != nullptr && factory->MountArchive(archive, archivePath))
        chain = NewFileObject<HandlerChain>();
    if (chain == nullptr)
    {
        PrintToConsole("Failed to install Player data archive: %s!\n", archivePath);
        if (archive != nullptr)
            factory->DestroyArchiveFileSystem(archive);
        return;
    }

    chain->AddHandler(m_LocalHandler);
    chain->AddHandler(archive);
    m_PlayerDataArchive = archive;
    m_PlayerDataChain = chain;
    m_FallbackHandler = chain;
}

bool FileSystemRoot::Delete(const char* path, bool recursive)
{
    FileEntryRecord entry(path);
    return entry.handler != nullptr && entry.handler->Delete(entry, recursive);
}

bool FileSystemRoot::Enumerate(const char* path, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                               uint32_t filter)
{
    const size_t length = strnlen(path, kMaxPathLength + 1);
    if (length > kMaxPathLength)
    {
        ErrorString(FormatToString("Cannot list a folder whose path is longer than %zu characters: '%.80s...'",
                                   kMaxPathLength, path)
                        .c_str());
        return false;
    }
    FileSystemHandler* handler = FindHandler(path);
    if (handler == nullptr)
        return false;
    FileEntryRecord entry;
    std::memcpy(entry.path, path, length + 1);
    handler->AttachEntry(entry);
    uint64_t cookie = 0;
    return entry.handler != nullptr && entry.handler->Enumerate(entry, records, recursive, &cookie, filter);
}

EngineString FileSystemRoot::SetCurrentDirectory(const char* path)
{
    EngineString previous(s_CurrentDirectory);
    const size_t length = strnlen(path, kMaxPathLength + 1);
    if (length > kMaxPathLength)
    {
        ErrorString(FormatToString("Current directory path is longer than %zu characters and is refused: '%.80s...'",
                                   kMaxPathLength, path)
                        .c_str());
        return previous;
    }
    std::memcpy(s_CurrentDirectory, path, length + 1);
    return previous;
}

EngineString FileSystemRoot::GetCurrentDirectory()
{
    return EngineString(s_CurrentDirectory);
}

bool FileSystemRoot::GetFreeSpace(const char* path, uint64_t& bytes)
{
    return m_LocalHandler->FreeSpace(path, bytes);
}

EngineString FileSystemRoot::GetApplicationPath()
{
    return m_LocalHandler->ApplicationFolderPath();
}

EngineString FileSystemRoot::GetLastErrorText()
{
    return m_LocalHandler->LastErrorText();
}

FileSystemRoot* FileSystemRootInstance()
{
    return s_Root;
}

void CreateFileSystemRoot()
{
    s_Root = NewFileObject<FileSystemRoot>();
}

void DestroyFileSystemRoot()
{
    FileSystemRoot* root = s_Root;
    s_Root = nullptr;
    DeleteFileObject(root);
}
