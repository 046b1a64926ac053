#pragma once
#include <cstddef>
#include <cstdint>
#include <set>

#include "Runtime/Core/Containers/EngineString.h"

// The path-level file operations most of the engine calls. Each makes its own entry for the path
// (made absolute through the root unless said otherwise) and lets the entry's handler do the work;
// the reason of a failure stays in that entry. No state of their own: any thread.

// How GetFolderContents names the items it lists.
enum FolderContentsNameMode : int
{
    // Relative to the root's current directory when below it.
    kFolderContentsRelativeToCurrentDirectory = 0,
    kFolderContentsRelativeToBase = 1,
    kFolderContentsFullPath = 2,
};

EngineString MakeAbsolutePath(const char* path);
bool IsAbsolutePath(const char* path);
bool DirectoryExists(const char* path);
bool FileExists(const char* path);
bool PathExists(const char* path);
uint64_t GetFileLength(const char* path);
// Prints the system's reason when the folder could not be made.
bool CreateDirectoryAtPath(const char* path);
// Makes each missing folder of the path in turn, parents first (as CreateDirectoryAtPath does, with
// its message); a file anywhere on the way answers false without one.
bool CreateDirectoryRecursive(const char* path);
bool EnsureDirectory(const char* path, bool recursive);
// False when a folder is there; an existing file is left untouched.
bool CreateFileIfMissing(const char* path);
bool DeletePath(const char* path, bool recursive);
bool RemovePathRecursively(const char* path);
bool ApplyFileAttributes(const char* path, uint32_t mask, uint32_t value);
// The path is used as given.
bool IsFileLocked(const char* path);
// Not recursive; filter holds EnumerationFilter bits; base is used by kFolderContentsRelativeToBase.
bool GetFolderContents(const char* path, uint32_t filter, std::set<EngineString>& contents,
                       FolderContentsNameMode nameMode = kFolderContentsRelativeToCurrentDirectory,
                       const char* base = "");
bool GetFolderContentsAtPath(const char* path, std::set<EngineString>& contents,
                             FolderContentsNameMode nameMode = kFolderContentsRelativeToCurrentDirectory,
                             const char* base = "");
// The whole file as text; out is left unchanged when the file cannot be opened or is too large.
bool ReadTextFile(EngineString& out, const char* path);
bool WriteBytesToFile(const void* bytes, size_t length, const char* path);
// The path is used as given; true only when the whole range was read.
bool ReadFromFile(const char* path, void* buffer, uint64_t offset, uint64_t length);
// base followed directly by 32 random hexadecimal digits, created as a folder; empty when every
// attempt failed.
EngineString CreateTemporaryCacheDirectory(const char* base, int attempts);
EngineString GetApplicationPath();

// The application's data folders.
EngineString GetDataFolderPath();
EngineString GetSharedFolderName();
// The user's Documents folder, created when missing; empty when there is none.
EngineString GetPersistentDataPath();
// The user's Caches folder, created when missing; empty when there is none.
EngineString GetTemporaryCachePath();
