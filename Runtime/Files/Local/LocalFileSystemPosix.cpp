#include "Runtime/Files/Local/LocalFileSystemPosix.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/ChunkedFileCopy.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"

namespace
{
FILE* Stream(const FileEntryRecord& entry)
{
    return static_cast<FILE*>(entry.file);
}

void RecordErrno(FileEntryRecord& entry)
{
    entry.error = LocalFileSystemHandler::TranslateErrno(errno);
}

// ReadAt leaves the stream where it was and keeps the position a sequential call must start from in
// the handler word (position + 1; 0 when the stream's own position holds): seeking a stdio stream
// refills its buffer, which would read bytes that the positioned reads never need.
void SetPendingPosition(FileEntryRecord& entry, uint64_t position)
{
    entry.handlerWord = position + 1;
}

// The stream at the position sequential calls continue from; null when it is not open or the
// pending seek fails.
FILE* PositionedStream(FileEntryRecord& entry)
{
    FILE* stream = Stream(entry);
    if (stream == nullptr || entry.handlerWord == 0)
        return stream;
    const uint64_t position = entry.handlerWord - 1;
    entry.handlerWord = 0;
    if (fseeko(stream, static_cast<off_t>(position), SEEK_SET) == 0)
        return stream;
    RecordErrno(entry);
    return nullptr;
}

// Records a stream error once and clears the indicator so later calls start afresh.
bool RecordStreamError(FileEntryRecord& entry, FILE* stream)
{
    if (!ferror(stream))
        return false;
    RecordErrno(entry);
    if (entry.error == kFileErrorNone)
        entry.error = kFileErrorFailed;
    clearerr(stream);
    return true;
}

struct FolderIdentity
{
    uint64_t device;
    uint64_t inode;
};

bool WasVisited(const dynamic_array<FolderIdentity>& visited, const struct stat& info)
{
    for (const FolderIdentity& folder : visited)
    {
        if (folder.device == static_cast<uint64_t>(info.st_dev) && folder.inode == static_cast<uint64_t>(info.st_ino))
            return true;
    }
    return false;
}

bool ListFolder(const char* folder, dynamic_array<FileEnumerationRecord>& records, bool recursive, uint32_t filter,
                dynamic_array<FolderIdentity>& visited, int32_t& error)
{
    DIR* directory = opendir(folder);
    if (directory == nullptr)
    {
        error = LocalFileSystemHandler::TranslateErrno(errno);
        return false;
    }
    struct stat folderInfo;
    if (fstat(dirfd(directory), &folderInfo) == 0)
        visited.push_back({static_cast<uint64_t>(folderInfo.st_dev), static_cast<uint64_t>(folderInfo.st_ino)});

    const size_t folderLength = std::strlen(folder);
    const bool needsSeparator = folderLength == 0 || folder[folderLength - 1] != '/';
    const size_t prefixLength = folderLength + (needsSeparator ? 1 : 0);
    bool ok = true;
    for (;;)
    {
        errno = 0;
        const dirent* item = readdir(directory);
        if (item == nullptr)
        {
            if (errno != 0)
            {
                error = LocalFileSystemHandler::TranslateErrno(errno);
                ok = false;
            }
            break;
        }
        const char* name = item->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const size_t nameLength = std::strlen(name);
        if (prefixLength + nameLength > kMaxPathLength)
        {
            ErrorString(FormatToString("Cannot list '%s' in '%.80s': the path is longer than %zu characters", name,
                                       folder, kMaxPathLength)
                            .c_str());
            error = kFileErrorFailed;
            ok = false;
            break;
        }

        FileEnumerationRecord record = {};
        std::memcpy(record.path, folder, folderLength);
        if (needsSeparator)
            record.path[folderLength] = '/';
        std::memcpy(record.path + prefixLength, name, nameLength + 1);
        struct stat info;
        // An item whose stat fails (a dangling link) stays in the listing as a file of unknown time.
        const bool known = stat(record.path, &info) == 0;
        if (known)
        {
            record.isDirectory = S_ISDIR(info.st_mode);
            record.modificationTime = MakeFileTime(info.st_mtime);
        }
        record.isHidden = name[0] == '.';
        if (filter != 0 && EnumerationFilterSkips(record, filter))
            continue;
        if (!records.push_back(record))
        {
            error = kFileErrorFailed;
            ok = false;
            break;
        }
        if (!recursive || !record.isDirectory)
            continue;

        // Real folders form a tree; a linked one is entered only the first time its folder is met,
        // so a link back up the tree cannot recurse for ever.
        struct stat linkInfo;
        const bool isLink = lstat(record.path, &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
        if (isLink && WasVisited(visited, info))
            continue;
        if (!ListFolder(record.path, records, recursive, filter, visited, error))
        {
            ok = false;
            break;
        }
    }
    closedir(directory);
    return ok;
}
} // namespace

bool LocalFileSystemPosix::Open(FileEntryRecord& entry, FileOpenMode mode, int)
{
    static const char* const kModes[] = {"rb", "wb", "r+b", "ab"};
    FILE* stream = nullptr;
    int errorNumber = EINVAL;
    if (mode >= kFileModeRead && mode <= kFileModeAppend)
    {
        stream = fopen(entry.path, kModes[mode]);
        errorNumber = stream != nullptr ? 0 : errno;
        // Read-write creates a missing file.
        if (stream == nullptr && mode == kFileModeReadWrite)
        {
            stream = fopen(entry.path, "w+b");
            errorNumber = stream != nullptr ? 0 : errno;
        }
        if (stream != nullptr && mode == kFileModeAppend)
            fseeko(stream, 0, SEEK_END);
    }
    entry.file = stream;
    entry.handlerWord = 0;
    entry.handler = this;
    entry.accessorHandler = this;
    entry.error = TranslateErrno(errorNumber);
    return entry.error == kFileErrorNone;
}

bool LocalFileSystemPosix::ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer,
                                  uint64_t& bytesRead)
{
    FILE* stream = Stream(entry);
    bytesRead = 0;
    if (stream == nullptr)
        return false;
    // The range goes straight from the descriptor into the buffer: stdio would read around it in
    // whole buffers and fetch bytes twice. Flushing first lets the descriptor see pending writes.
    if (fflush(stream) != 0)
    {
        RecordErrno(entry);
        return false;
    }
    const int descriptor = fileno(stream);
    uint8_t* out = static_cast<uint8_t*>(buffer);
    while (bytesRead < length)
    {
        const ssize_t got = pread(descriptor, out + bytesRead, static_cast<size_t>(length - bytesRead),
                                  static_cast<off_t>(offset + bytesRead));
        if (got == 0)
            break;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            RecordErrno(entry);
            return false;
        }
        bytesRead += static_cast<uint64_t>(got);
    }
    SetPendingPosition(entry, offset + bytesRead);
    entry.error = kFileErrorNone;
    return true;
}

bool LocalFileSystemPosix::Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    FILE* stream = PositionedStream(entry);
    bytesRead = 0;
    if (stream == nullptr)
        return false;
    bytesRead = fread(buffer, 1, length, stream);
    if (RecordStreamError(entry, stream))
        return false;
    entry.error = kFileErrorNone;
    return bytesRead != 0;
}

bool LocalFileSystemPosix::WriteAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, const void* data,
                                   uint64_t& bytesWritten)
{
    FILE* stream = Stream(entry);
    bytesWritten = 0;
    if (stream == nullptr)
        return false;
    entry.handlerWord = 0;
    if (fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0)
    {
        RecordErrno(entry);
        return false;
    }
    return Write(entry, length, data, bytesWritten);
}

bool LocalFileSystemPosix::Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten)
{
    FILE* stream = PositionedStream(entry);
    bytesWritten = 0;
    if (stream == nullptr)
        return false;
    bytesWritten = fwrite(data, 1, length, stream);
    if (!RecordStreamError(entry, stream))
        entry.error = kFileErrorNone;
    return entry.error == kFileErrorNone;
}

bool LocalFileSystemPosix::Close(FileEntryRecord& entry)
{
    FILE* stream = Stream(entry);
    if (stream == nullptr)
        return true;
    entry.error = kFileErrorNone;
    entry.file = nullptr;
    entry.handlerWord = 0;
    if (fclose(stream) == 0)
        return true;
    RecordErrno(entry);
    return false;
}

bool LocalFileSystemPosix::Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin)
{
    FILE* stream = origin == kFileSeekCurrent ? PositionedStream(entry) : Stream(entry);
    if (stream == nullptr)
        return false;
    entry.handlerWord = 0;
    const int whence = origin == kFileSeekCurrent ? SEEK_CUR : origin == kFileSeekEnd ? SEEK_END : SEEK_SET;
    if (fseeko(stream, static_cast<off_t>(offset), whence) == 0)
        return true;
    RecordErrno(entry);
    return false;
}

uint64_t LocalFileSystemPosix::Position(FileEntryRecord& entry)
{
    FILE* stream = Stream(entry);
    if (stream == nullptr)
        return 0;
    if (entry.handlerWord != 0)
        return entry.handlerWord - 1;
    const off_t position = ftello(stream);
    return position > 0 ? static_cast<uint64_t>(position) : 0;
}

bool LocalFileSystemPosix::SetLength(FileEntryRecord& entry, uint64_t length)
{
    // Bytes still buffered in an open stream would otherwise land after the cut.
    if (FILE* stream = Stream(entry))
        fflush(stream);
    if (truncate(entry.path, static_cast<off_t>(length)) == 0)
        return true;
    RecordErrno(entry);
    return false;
}

uint64_t LocalFileSystemPosix::Size(FileEntryRecord& entry)
{
    struct stat info;
    // An open file is asked through its descriptor: no path lookup on every call, and the size is that
    // of the file being read even when another one has taken its name since.
    if (FILE* stream = Stream(entry))
        return fstat(fileno(stream), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    return stat(entry.path, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

bool LocalFileSystemPosix::CanHandle(const char*)
{
    return true;
}

EngineString LocalFileSystemPosix::HomeDirectory()
{
    if (m_HomeDirectory.empty())
    {
        const char* home = getenv("HOME");
        if (home == nullptr)
        {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        if (home != nullptr)
            m_HomeDirectory = home;
    }
    return m_HomeDirectory;
}

EngineString LocalFileSystemPosix::ToAbsolute(const char* path)
{
    if (path[0] == '/')
        return EngineString(path);
    if (path[0] == '~')
        return HomeDirectory() + (path + 1);
    FileSystemRoot* root = FileSystemRootInstance();
    return JoinPathComponents(root != nullptr ? root->GetCurrentDirectory() : EngineString(), EngineString(path));
}

bool LocalFileSystemPosix::IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

bool LocalFileSystemPosix::Parent(const char* path, EngineString& parent)
{
    EngineString copy(path);
    ConvertBackslashes(copy.data());
    while (!copy.empty() && copy.back() == '/')
        copy.pop_back();
    const size_t slash = copy.rfind('/');
    if (slash == EngineString::npos)
        return false;
    parent = copy.substr(0, slash);
    return true;
}

const char* LocalFileSystemPosix::FileName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        slash = std::strrchr(path, '\\');
    return slash != nullptr ? slash + 1 : path;
}

bool LocalFileSystemPosix::IsDirectory(FileEntryRecord& entry)
{
    struct stat info;
    return stat(entry.path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool LocalFileSystemPosix::IsMarked(FileEntryRecord&)
{
    return false;
}

bool LocalFileSystemPosix::IsSymLink(FileEntryRecord& entry)
{
    struct stat info;
    return lstat(entry.path, &info) == 0 && S_ISLNK(info.st_mode);
}

FileTime LocalFileSystemPosix::ModificationTime(FileEntryRecord& entry)
{
    struct stat info;
    if (stat(entry.path, &info) != 0)
    {
        RecordErrno(entry);
        return FileTime{};
    }
    return MakeFileTime(info.st_mtime);
}

bool LocalFileSystemPosix::IsLocked(FileEntryRecord& entry)
{
    if (DirectoryExists(entry.path))
    {
        // Full item paths: a name relative to the root's current directory would be opened against
        // the process's working directory instead.
        std::set<EngineString> items;
        GetFolderContentsAtPath(entry.path, items, kFolderContentsFullPath);
        for (const EngineString& item : items)
        {
            // A linked folder may lead back up the tree; only real subfolders are searched.
            struct stat info;
            const bool linkedFolder =
                lstat(item.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && DirectoryExists(item.c_str());
            if (!linkedFolder && IsFileLocked(item.c_str()))
                return true;
        }
        return false;
    }
    if (!FileExists(entry.path))
        return false;

    FileEntryRecord probe(entry);
    if (!Open(probe, kFileModeRead, 0))
        return true;
    const int descriptor = fileno(Stream(probe));
    const bool taken = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (taken)
        flock(descriptor, LOCK_UN | LOCK_NB);
    Close(probe);
    return !taken;
}

bool LocalFileSystemPosix::SetFlags(FileEntryRecord&, uint32_t, uint32_t)
{
    return true;
}

bool LocalFileSystemPosix::CreateFile(FileEntryRecord& entry)
{
    FILE* stream = fopen(entry.path, "w");
    if (stream == nullptr)
    {
        RecordErrno(entry);
        return false;
    }
    fclose(stream);
    return true;
}

bool LocalFileSystemPosix::CreateDirectory(FileEntryRecord& entry)
{
    if (mkdir(entry.path, 0755) == 0)
        return true;
    RecordErrno(entry);
    return false;
}

bool LocalFileSystemPosix::Delete(FileEntryRecord& entry, bool recursive)
{
    if (IsDirectory(entry))
    {
        // A link to a folder is removed itself; what it points at is left alone.
        const bool isLink = IsSymLink(entry);
        if (!isLink)
        {
            if (recursive)
            {
                dynamic_array<FileEnumerationRecord> items(kMemDynamicArray);
                uint64_t cookie = 0;
                Enumerate(entry, items, false, &cookie, 0);
                for (const FileEnumerationRecord& record : items)
                {
                    FileEntryRecord item(record.path);
                    if (item.handler != nullptr)
                        item.handler->Delete(item, true);
                }
            }
            if (rmdir(entry.path) == 0)
                return true;
            RecordErrno(entry);
            return false;
        }
    }
    if (unlink(entry.path) == 0)
        return true;
    RecordErrno(entry);
    return false;
}

bool LocalFileSystemPosix::Resolve(FileEntryRecord& entry, FileEntryRecord& resolved)
{
    char buffer[PATH_MAX];
    if (realpath(entry.path, buffer) == nullptr)
    {
        RecordErrno(entry);
        return false;
    }
    resolved.SetPath(buffer);
    return true;
}

bool LocalFileSystemPosix::Lock(FileEntryRecord& entry, FileLockOperation operation)
{
    if (operation == kFileLockRelease)
    {
        FILE* stream = Stream(entry);
        if (stream == nullptr || flock(fileno(stream), LOCK_UN) != 0)
            return false;
        return Close(entry);
    }
    if (operation != kFileLockShared && operation != kFileLockExclusive)
        return false;
    if (Stream(entry) == nullptr && !Open(entry, kFileModeReadWrite, 1))
        return false;
    if (flock(fileno(Stream(entry)), operation | LOCK_NB) == 0)
        return true;
    RecordErrno(entry);
    const int32_t lockError = entry.error;
    Close(entry);
    entry.error = lockError;
    return false;
}

bool LocalFileSystemPosix::Copy(FileEntryRecord& source, FileEntryRecord& destination)
{
    return CopyFileThroughAccessors(source, destination);
}

bool LocalFileSystemPosix::Move(FileEntryRecord& source, FileEntryRecord& destination)
{
    const EngineString from = ToAbsolute(source.path);
    const EngineString to = ToAbsolute(destination.path);
    source.error = rename(from.c_str(), to.c_str()) == 0 ? kFileErrorNone : TranslateErrno(errno);
    return source.error == kFileErrorNone;
}

bool LocalFileSystemPosix::ExistsUnlessFlagged(FileEntryRecord& entry, uint32_t flags)
{
    return (flags & 1) == 0 && Exists(entry);
}

bool LocalFileSystemPosix::Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records,
                                     bool recursive, uint64_t*, uint32_t filter)
{
    dynamic_array<FolderIdentity> visited(kMemFile);
    int32_t error = kFileErrorNone;
    const bool ok = ListFolder(entry.path, records, recursive, filter, visited, error);
    if (!ok)
        entry.error = error;
    return ok;
}

bool LocalFileSystemPosix::Touch(FileEntryRecord& entry)
{
    if (utime(entry.path, nullptr) == 0)
        return true;
    RecordErrno(entry);
    return false;
}

bool LocalFileSystemPosix::Exists(FileEntryRecord& entry)
{
    return access(entry.path, F_OK) == 0;
}

EngineString LocalFileSystemPosix::ApplicationContentsPath()
{
    // Nothing on this platform tells the plain POSIX handler where the application lives.
    return EngineString();
}

EngineString LocalFileSystemPosix::ApplicationFolderPath()
{
    return GetParentPath(ApplicationContentsPath());
}

EngineString LocalFileSystemPosix::ManagedFolderPath()
{
    return JoinPathComponents(DataFolderPath(), "Managed");
}

EngineString LocalFileSystemPosix::DataFolderPath()
{
    return JoinPathComponents(ApplicationFolderPath(), "Data");
}

EngineString LocalFileSystemPosix::CachesFolderPath()
{
    const EngineString userData = UserDataFolderPath();
    if (userData.empty())
        return EngineString();
    const EngineString caches = JoinPathComponents(userData, "Caches");
    CreateDirectoryAtPath(caches.c_str());
    return caches;
}

EngineString LocalFileSystemPosix::UserDataFolderPath()
{
    return UserConfigFolderPath();
}

EngineString LocalFileSystemPosix::UserConfigFolderPath()
{
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return EngineString();
    const EngineString folder = JoinPathComponents(EngineString(home), ".config/tessaly3d");
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        PrintToConsole("Creating user config folder: %s\n", folder.c_str());
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

EngineString LocalFileSystemPosix::LastErrorText()
{
    return EngineString();
}

bool LocalFileSystemPosix::FreeSpace(const char* path, uint64_t& bytes)
{
    struct statvfs info;
    if (statvfs(path, &info) != 0)
    {
        PrintToConsole("statvfs failed with errno=%d; path was %s\n", errno, path);
        return false;
    }
    bytes = static_cast<uint64_t>(info.f_frsize) * static_cast<uint64_t>(info.f_bavail);
    return true;
}
