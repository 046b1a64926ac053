#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"

struct FileEntryRecord;

// Result of the last operation on an entry; handlers leave it in FileEntryRecord::error.
enum FileSystemError : int32_t
{
    kFileErrorNone = 0,
    kFileErrorNotFound = 1,
    kFileErrorAccessDenied = 9,
    // Also set by the move operations when source and destination belong to different handlers.
    kFileErrorCrossDevice = 10,
    kFileErrorFailed = 14,
    kFileErrorNotSupported = 15,
};

// Longest path an entry or a listing record holds; a longer one is refused, never cut.
constexpr size_t kMaxPathLength = 1039;
constexpr size_t kPathBufferSize = kMaxPathLength + 1;

enum FileOpenMode : int
{
    kFileModeRead = 0,
    // Creates the file or truncates it.
    kFileModeWrite = 1,
    kFileModeReadWrite = 2,
    kFileModeAppend = 3,
};

// Any other origin counts from the start.
enum FileSeekOrigin : int
{
    kFileSeekBegin = 1,
    kFileSeekCurrent = 2,
    kFileSeekEnd = 3,
};

// The flock codes.
enum FileLockOperation : int
{
    kFileLockShared = 1,
    kFileLockExclusive = 2,
    kFileLockRelease = 8,
};

// A file flag of SetFlags that only the memory file system keeps and answers (IsMarked); nothing in
// the engine sets it.
constexpr uint32_t kFileFlagMarked = 4;

// Modification time as handlers report it: the Unix time in seconds split into its bits 32-47 and
// 0-31. All zero means that the time is not known.
struct FileTime
{
    uint16_t secondsHigh;
    uint16_t reserved;
    uint32_t secondsLow;
};

FileTime MakeFileTime(int64_t unixSeconds);
int64_t FileTimeToUnixSeconds(const FileTime& time);
bool IsFileTimeKnown(const FileTime& time);

// One item of a folder listing; kept in a dynamic_array under kMemDynamicArray.
struct FileEnumerationRecord
{
    // The full path of the item as its handler spells it.
    char path[kPathBufferSize];
    FileTime modificationTime;
    bool isDirectory;
    bool isSymLink;
    // Only the local handler sets it: the name begins with '.'.
    bool isHidden;
};

// Bits of the filter argument of Enumerate; 0 keeps everything, other bits have no effect.
enum EnumerationFilter : uint32_t
{
    kEnumerationSkipHiddenFiles = 2,
    kEnumerationSkipHiddenDirectories = 4,
    kEnumerationSkipVisibleFiles = 8,
    kEnumerationSkipVisibleDirectories = 16,
    // Names beginning with '.', "cvs" in any case, names ending in '~'.
    kEnumerationSkipSpecialNames = 32,
    // Files whose name ends in ".tmp" in any case.
    kEnumerationSkipTemporaryFiles = 64,
};

// True when the filter removes the record; bits 32 and 64 test the last path component.
bool EnumerationFilterSkips(const FileEnumerationRecord& record, uint32_t filter);

// The operations on an open file. Every operation takes the entry first; the open-file object lives
// in entry.file. A handler object is shared by every thread and every entry it owns, so it keeps no
// per-file state of its own.
class FileAccessorHandler
{
public:
    FileAccessorHandler() = default;
    virtual ~FileAccessorHandler() = default;
    FileAccessorHandler(const FileAccessorHandler&) = delete;
    FileAccessorHandler& operator=(const FileAccessorHandler&) = delete;

    // Flags are passed through and ignored. On success the handler stores its
    // open-file object in entry.file and binds entry.handler and entry.accessorHandler to itself.
    virtual bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) = 0;
    virtual bool ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer,
                        uint64_t& bytesRead) = 0;
    // Reads at the current position.
    virtual bool Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead) = 0;
    virtual bool WriteAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, const void* data,
                         uint64_t& bytesWritten) = 0;
    // Writes at the current position.
    virtual bool Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten) = 0;
    // True when nothing was open.
    virtual bool Close(FileEntryRecord& entry) = 0;
    virtual bool Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin) = 0;
    virtual uint64_t Position(FileEntryRecord& entry) = 0;
    virtual bool SetLength(FileEntryRecord& entry, uint64_t length) = 0;
    // 0 when unknown; works whether or not the entry is open.
    virtual uint64_t Size(FileEntryRecord& entry) = 0;
};

// A file system of the virtual file system: claims paths and answers the operations on them. The
// operations that are not pure virtual give the answer of every handler that does not override
// them; most of those record kFileErrorNotSupported in the entry.
class FileSystemHandler : public FileAccessorHandler
{
public:
    // A handler that keeps no open files of its own (it hands its entries on, or only reads) refuses
    // these: nothing read or written, position 0.
    bool ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool WriteAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, const void* data,
                 uint64_t& bytesWritten) override;
    bool Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten) override;
    bool Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntryRecord& entry) override;
    bool SetLength(FileEntryRecord& entry, uint64_t length) override;

    virtual bool CanHandle(const char* path) = 0;
    virtual EngineString ToAbsolute(const char* path) = 0;
    virtual bool IsAbsolute(const char* path) = 0;
    // Binds both handler fields of the entry to this handler.
    virtual void AttachEntry(FileEntryRecord& entry);
    virtual void ReleaseEntry(FileEntryRecord& entry);
    // "Local", "Chain", "Memory", "Archive", "ArchiveRedirect", "AssetCatalog".
    virtual const char* Name() const = 0;
    virtual bool Parent(const char* path, EngineString& parent);
    // A pointer into path after its last separator; null by default.
    virtual const char* FileName(const char* path);
    virtual bool IsDirectory(FileEntryRecord& entry) = 0;
    // Whether the entry carries kFileFlagMarked.
    virtual bool IsMarked(FileEntryRecord& entry);
    virtual bool IsSymLink(FileEntryRecord& entry);
    virtual FileTime ModificationTime(FileEntryRecord& entry);
    // True when another holder has the file locked.
    virtual bool IsLocked(FileEntryRecord& entry);
    virtual bool SetFlags(FileEntryRecord& entry, uint32_t mask, uint32_t value);
    virtual bool CreateFile(FileEntryRecord& entry);
    virtual bool CreateDirectory(FileEntryRecord& entry) = 0;
    virtual bool Delete(FileEntryRecord& entry, bool recursive) = 0;
    // Delete(entry, true), then true whatever it gave.
    virtual bool DeleteTree(FileEntryRecord& entry);
    // The fully resolved path, set into resolved.
    virtual bool Resolve(FileEntryRecord& entry, FileEntryRecord& resolved);
    virtual bool Lock(FileEntryRecord& entry, FileLockOperation operation);
    // Both entries are owned by this handler.
    virtual bool Copy(FileEntryRecord& source, FileEntryRecord& destination);
    virtual bool Move(FileEntryRecord& source, FileEntryRecord& destination);
    virtual bool ExistsUnlessFlagged(FileEntryRecord& entry, uint32_t flags);
    // Appends the items below the folder. The cookie points to a word the outermost caller set to 0;
    // nested calls pass it on unchanged. filter holds EnumerationFilter bits.
    virtual bool Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                           uint64_t* cookie, uint32_t filter) = 0;
    // Sets the modification time to now.
    virtual bool Touch(FileEntryRecord& entry);
    virtual bool Exists(FileEntryRecord& entry) = 0;
};
