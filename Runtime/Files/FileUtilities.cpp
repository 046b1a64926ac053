#include "Runtime/Files/FileUtilities.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/HexText.h"
#include "Runtime/Files/Local/LocalFileSystemiPhone.h"
#include "Runtime/Files/RandomUUID.h"

namespace
{
// Lines of the temporary-cache reports.
constexpr int kTemporaryCacheExistsLine = 329;
constexpr int kTemporaryCacheFailedLine = 336;
// ReadTextFile sizes the string in one go; beyond this a string cannot hold the file.
constexpr uint64_t kMaxTextFileSize = 2147483631;

// An entry for the path made absolute through the root.
class AbsoluteEntry : public FileEntryRecord
{
public:
    explicit AbsoluteEntry(const char* path) : FileEntryRecord(MakeAbsolutePath(path).c_str()) {}
};

// Only a path below the prefix is made relative; any other stays as it is rather than losing its
// leading separator or part of a name.
EngineString RemovePrefixAndSeparators(const char* text, const EngineString& prefix)
{
    if (prefix.empty() || std::strncmp(text, prefix.c_str(), prefix.size()) != 0)
        return EngineString(text);
    const char* rest = text + prefix.size();
    if (*rest != '/' && prefix.back() != '/')
        return EngineString(text);
    while (*rest == '/')
        rest++;
    return EngineString(rest);
}

EngineString PlatformFolderCreated(const char* folder)
{
    if (folder == nullptr || folder[0] == '\0')
        return EngineString();
    if (DirectoryExists(folder))
        return EngineString(folder);
    return CreateDirectoryRecursive(folder) ? EngineString(folder) : EngineString();
}
} // namespace

EngineString MakeAbsolutePath(const char* path)
{
    FileSystemRoot* root = FileSystemRootInstance();
    return root != nullptr ? root->ToAbsolute(path) : EngineString(path);
}

bool IsAbsolutePath(const char* path)
{
    FileSystemRoot* root = FileSystemRootInstance();
    return root != nullptr && root->IsAbsolute(path);
}

bool DirectoryExists(const char* path)
{
    AbsoluteEntry entry(path);
    return entry.IsExistingDirectory();
}

bool FileExists(const char* path)
{
    AbsoluteEntry entry(path);
    return !entry.IsDirectory() && entry.Exists();
}

bool PathExists(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    AbsoluteEntry entry(path);
    return entry.Exists();
}

uint64_t GetFileLength(const char* path)
{
    AbsoluteEntry entry(path);
    return entry.Size();
}

bool CreateDirectoryAtPath(const char* path)
{
    const EngineString absolute = MakeAbsolutePath(path);
    FileEntryRecord entry(absolute.c_str());
    if (entry.Exists())
        return entry.IsDirectory();
    errno = 0;
    if (entry.CreateDirectory())
        return true;
    // The local handler keeps no error text of its own: the system's reason is the one to print.
    const int systemError = errno;
    FileSystemRoot* root = FileSystemRootInstance();
    const EngineString errorText = systemError != 0  ? EngineString(std::strerror(systemError))
                                   : root != nullptr ? root->GetLastErrorText()
                                                     : EngineString();
    const EngineString currentDirectory = root != nullptr ? root->GetCurrentDirectory() : EngineString();
    PrintToConsole("CreateDirectory '%s' failed: %s (current dir: %s)\n", absolute.c_str(), errorText.c_str(),
                   currentDirectory.c_str());
    return false;
}

bool CreateDirectoryRecursive(const char* path)
{
    if (path[0] == '\0')
        return CreateDirectoryAtPath(path);
    // Up from the path to the first folder that is there, or to the top of a relative path (whose
    // parent is the current directory, even when the root names none), then each missing folder in
    // turn from the top down.
    std::vector<EngineString> missing;
    for (EngineString folder(path); !folder.empty() && !DirectoryExists(folder.c_str()); folder = GetParentPath(folder))
    {
        if (FileExists(folder.c_str()))
            return false;
        missing.push_back(folder);
    }
    for (size_t i = missing.size(); i-- > 0;)
    {
        if (!CreateDirectoryAtPath(missing[i].c_str()))
            return false;
    }
    return true;
}

bool EnsureDirectory(const char* path, bool recursive)
{
    AbsoluteEntry entry(path);
    if (entry.Exists())
        return entry.IsDirectory();
    return recursive ? CreateDirectoryRecursive(path) : entry.CreateDirectory();
}

bool CreateFileIfMissing(const char* path)
{
    AbsoluteEntry entry(path);
    if (entry.Exists())
        return !entry.IsDirectory();
    return entry.CreateFile();
}

bool DeletePath(const char* path, bool recursive)
{
    AbsoluteEntry entry(path);
    return entry.Exists() && entry.Delete(recursive);
}

bool RemovePathRecursively(const char* path)
{
    FileSystemRoot* root = FileSystemRootInstance();
    return root != nullptr && root->Delete(MakeAbsolutePath(path).c_str(), true);
}

bool ApplyFileAttributes(const char* path, uint32_t mask, uint32_t value)
{
    AbsoluteEntry entry(path);
    return entry.SetFlags(mask, value);
}

bool IsFileLocked(const char* path)
{
    FileEntryRecord entry(path);
    return entry.IsLocked();
}

bool GetFolderContents(const char* path, uint32_t filter, std::set<EngineString>& contents,
                       FolderContentsNameMode nameMode, const char* base)
{
    FileSystemRoot* root = FileSystemRootInstance();
    if (root == nullptr)
        return true;
    const EngineString absolute = MakeAbsolutePath(path);
    dynamic_array<FileEnumerationRecord> records(kMemDynamicArray);
    root->Enumerate(absolute.c_str(), records, false, filter);

    const EngineString prefix =
        nameMode == kFolderContentsRelativeToCurrentDirectory ? root->GetCurrentDirectory() : EngineString(base);
    for (const FileEnumerationRecord& record : records)
    {
        if (nameMode == kFolderContentsRelativeToCurrentDirectory || nameMode == kFolderContentsRelativeToBase)
            contents.insert(RemovePrefixAndSeparators(record.path, prefix));
        else if (nameMode == kFolderContentsFullPath)
            contents.insert(EngineString(record.path));
    }
    return true;
}

bool GetFolderContentsAtPath(const char* path, std::set<EngineString>& contents, FolderContentsNameMode nameMode,
                             const char* base)
{
    return GetFolderContents(path, 0, contents, nameMode, base);
}

bool ReadTextFile(EngineString& out, const char* path)
{
    const uint64_t size = GetFileLength(path);
    FileAccessor accessor;
    const EngineString absolute = MakeAbsolutePath(path);
    if (!accessor.Open(absolute.c_str(), kFileModeRead) || size > kMaxTextFileSize)
        return false;
    out.resize(static_cast<size_t>(size));
    if (out.size() != size)
    {
        out.clear();
        return false;
    }
    uint64_t bytesRead = 0;
    const bool read = size == 0 || accessor.Read(size, out.data(), bytesRead);
    accessor.Close();
    if (size == 0 || (read && bytesRead == size))
        return true;
    out.clear();
    return false;
}

bool WriteBytesToFile(const void* bytes, size_t length, const char* path)
{
    FileAccessor accessor;
    const EngineString absolute = MakeAbsolutePath(path);
    if (!accessor.Open(absolute.c_str(), kFileModeWrite))
        return false;
    uint64_t bytesWritten = 0;
    const bool written = accessor.Write(length, bytes, bytesWritten);
    // Unflushed bytes are only on disk once the close worked.
    const bool closed = accessor.Close();
    return written && bytesWritten == length && closed;
}

bool ReadFromFile(const char* path, void* buffer, uint64_t offset, uint64_t length)
{
    FileAccessor accessor;
    if (!accessor.Open(path, kFileModeRead))
        return false;
    uint64_t bytesRead = 0;
    const bool read = accessor.ReadAt(offset, length, buffer, bytesRead);
    accessor.Close();
    // A range that runs past the end of the file is not read.
    return read && bytesRead == length;
}

EngineString CreateTemporaryCacheDirectory(const char* base, int attempts)
{
    for (int attempt = 0; attempt < attempts; attempt++)
    {
        uint8_t uuid[16];
        CreateRandomUUID(uuid);
        const EngineString candidate = EngineString(base) + FormatUUIDHex(uuid);
        FileEntryRecord entry(candidate.c_str());
        if (entry.Exists())
        {
            ReportMessage(FormatToString("Temporary cache directory '%s' exists", candidate.c_str()).c_str(), 0, "",
                          kTemporaryCacheExistsLine, kLogScriptingWarning, 0);
            continue;
        }
        if (entry.CreateDirectory())
            return candidate;
        ReportMessage(FormatToString("Failed to create temporary cache directory '%s'", candidate.c_str()).c_str(), 0,
                      "", kTemporaryCacheFailedLine, kLogScriptingWarning, 0);
    }
    return EngineString();
}

EngineString GetApplicationPath()
{
    FileSystemRoot* root = FileSystemRootInstance();
    return root != nullptr ? root->GetApplicationPath() : EngineString();
}

EngineString GetDataFolderPath()
{
    return JoinPathComponents(GetApplicationPath(), "Data");
}

EngineString GetSharedFolderName()
{
    return EngineString("Shared");
}

EngineString GetPersistentDataPath()
{
    return PlatformFolderCreated(GetDocumentsFolderPath());
}

EngineString GetTemporaryCachePath()
{
    return PlatformFolderCreated(GetCachesFolderPath());
}
