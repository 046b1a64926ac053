#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Files/FileSystemHandler.h"
#include "Runtime/Files/MountLock.h"

class HandlerChain;
class LocalFileSystemiPhone;
class MemoryFileSystem;

// The root of the virtual file system: the local handler, the handlers mounted over it and the
// fallback that answers every path no mounted handler claims. Any thread may resolve paths and mount
// or unmount; the mounted list is guarded by the mount lock, which is held only while the list is
// walked, never while a handler works. Mount and Unmount never create or destroy a handler.
class FileSystemRoot
{
public:
    FileSystemRoot();
    ~FileSystemRoot();
    FileSystemRoot(const FileSystemRoot&) = delete;
    FileSystemRoot& operator=(const FileSystemRoot&) = delete;

    // The last mounted handler that claims the path, else the fallback handler.
    FileSystemHandler* FindHandler(const char* path);
    // Null or an already mounted handler is refused.
    bool Mount(FileSystemHandler* handler);
    // False when the handler is not mounted.
    bool Unmount(FileSystemHandler* handler);

    // Unchanged when a mounted handler calls it absolute, else the local handler's answer.
    EngineString ToAbsolute(const char* path);
    bool IsAbsolute(const char* path);

    // The "mem:/" file system, mounted while it has users: the first acquire mounts it, the release
    // of the last user unmounts it.
    MemoryFileSystem* AcquireMemoryFileSystem();
    void ReleaseMemoryFileSystem();
    MemoryFileSystem* GetMemoryFileSystem() { return m_MemoryFileSystem; }

    // Installs the archive at archivePath (when it exists) as the first place unclaimed paths are
    // looked up, before the local file system.
    void MountPlayerDataArchive(const char* mountPoint, const char* archivePath);

    bool Delete(const char* path, bool recursive);
    // filter holds EnumerationFilter bits.
    bool Enumerate(const char* path, dynamic_array<FileEnumerationRecord>& records, bool recursive, uint32_t filter);

    // Answers the previous current directory. A path longer than kMaxPathLength is refused and
    // reported; the current directory stays as it was.
    EngineString SetCurrentDirectory(const char* path);
    EngineString GetCurrentDirectory();

    LocalFileSystemiPhone* GetLocalFileSystem() { return m_LocalHandler; }
    FileSystemHandler* GetFallbackHandler() { return m_FallbackHandler; }
    FileSystemHandler* GetPlayerDataArchive() { return m_PlayerDataArchive; }
    bool GetFreeSpace(const char* path, uint64_t& bytes);
    EngineString GetApplicationPath();
    EngineString GetLastErrorText();

private:
    FileSystemHandler* m_FallbackHandler;
    LocalFileSystemiPhone* m_LocalHandler;
    FileSystemHandler* m_PlayerDataArchive;
    HandlerChain* m_PlayerDataChain;
    MemoryFileSystem* m_MemoryFileSystem;
    // Taken before the mount lock.
    EngineMutex m_MemoryUseMutex;
    int m_MemoryUseCount;
    dynamic_array<FileSystemHandler*> m_Mounted;
    MountLock m_MountLock;
};

// Null before CreateFileSystemRoot and after DestroyFileSystemRoot.
FileSystemRoot* FileSystemRootInstance();
// Called once by the runtime start-up, before anything opens a file.
void CreateFileSystemRoot();
void DestroyFileSystemRoot();
