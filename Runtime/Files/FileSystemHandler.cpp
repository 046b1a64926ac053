#include "Runtime/Files/FileSystemHandler.h"

#include <cstring>

#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Files/FileEntryRecord.h"

FileTime MakeFileTime(int64_t unixSeconds)
{
    const uint64_t seconds = static_cast<uint64_t>(unixSeconds);
    FileTime time;
    time.secondsHigh = static_cast<uint16_t>(seconds >> 32);
    time.reserved = 0;
    time.secondsLow = static_cast<uint32_t>(seconds);
    return time;
}

int64_t FileTimeToUnixSeconds(const FileTime& time)
{
    return static_cast<int64_t>((static_cast<uint64_t>(time.secondsHigh) << 32) | time.secondsLow);
}

bool IsFileTimeKnown(const FileTime& time)
{
    return time.secondsHigh != 0 || time.reserved != 0 || time.secondsLow != 0;
}

bool EnumerationFilterSkips(const FileEnumerationRecord& record, uint32_t filter)
{
    const bool hidden = record.isHidden;
    const bool directory = record.isDirectory;
    if ((filter & kEnumerationSkipHiddenFiles) && hidden && !directory)
        return true;
    if ((filter & kEnumerationSkipHiddenDirectories) && hidden && directory)
        return true;
    if ((filter & kEnumerationSkipVisibleFiles) && !hidden && !directory)
        return true;
    if ((filter & kEnumerationSkipVisibleDirectories) && !hidden && directory)
        return true;
    if ((filter & (kEnumerationSkipSpecialNames | kEnumerationSkipTemporaryFiles)) == 0)
        return false;

    const char* slash = std::strrchr(record.path, '/');
    const char* name = slash != nullptr ? slash + 1 : record.path;
    const size_t length = std::strlen(name);
    if ((filter & kEnumerationSkipSpecialNames) &&
        (name[0] == '.' || CompareIgnoreCaseAscii(name, "cvs") == 0 || (length > 0 && name[length - 1] == '~')))
        return true;
    if ((filter & kEnumerationSkipTemporaryFiles) && !directory && EndsWithIgnoreCase(name, length, ".tmp", 4))
        return true;
    return false;
}

bool FileSystemHandler::ReadAt(FileEntryRecord&, uint64_t, uint64_t, void*, uint64_t& bytesRead)
{
    bytesRead = 0;
    return false;
}

bool FileSystemHandler::Read(FileEntryRecord&, uint64_t, void*, uint64_t& bytesRead)
{
    bytesRead = 0;
    return false;
}

bool FileSystemHandler::WriteAt(FileEntryRecord&, uint64_t, uint64_t, const void*, uint64_t& bytesWritten)
{
    bytesWritten = 0;
    return false;
}

bool FileSystemHandler::Write(FileEntryRecord&, uint64_t, const void*, uint64_t& bytesWritten)
{
    bytesWritten = 0;
    return false;
}

bool FileSystemHandler::Seek(FileEntryRecord&, int64_t, FileSeekOrigin)
{
    return false;
}

uint64_t FileSystemHandler::Position(FileEntryRecord&)
{
    return 0;
}

bool FileSystemHandler::SetLength(FileEntryRecord&, uint64_t)
{
    return false;
}

void FileSystemHandler::AttachEntry(FileEntryRecord& entry)
{
    entry.handler = this;
    entry.accessorHandler = this;
}

void FileSystemHandler::ReleaseEntry(FileEntryRecord&) {}

bool FileSystemHandler::Parent(const char*, EngineString&)
{
    return false;
}

const char* FileSystemHandler::FileName(const char*)
{
    return nullptr;
}

bool FileSystemHandler::IsMarked(FileEntryRecord& entry)
{
    entry.error = kFileErrorNotSupported;
    return false;
}

bool FileSystemHandler::IsSymLink(FileEntryRecord& entry)
{
    entry.error = kFileErrorNotSupported;
    return false;
}

FileTime FileSystemHandler::ModificationTime(FileEntryRecord& entry)
{
    entry.error = kFileErrorNotSupported;
    return FileTime{};
}

bool FileSystemHandler::IsLocked(FileEntryRecord& entry)
{
    entry.error = kFileErrorNotSupported;
    return false;
}

bool FileSystemHandler::SetFlags(FileEntryRecord&, uint32_t, uint32_t)
{
    return false;
}

bool FileSystemHandler::CreateFile(FileEntryRecord&)
{
    return false;
}

bool FileSystemHandler::DeleteTree(FileEntryRecord& entry)
{
    Delete(entry, true);
    return true;
}

bool FileSystemHandler::Resolve(FileEntryRecord& entry, FileEntryRecord&)
{
    entry.error = kFileErrorNotSupported;
    return false;
}

bool FileSystemHandler::Lock(FileEntryRecord& entry, FileLockOperation)
{
    entry.error = kFileErrorNotSupported;
    return false;
}

bool FileSystemHandler::Copy(FileEntryRecord& source, FileEntryRecord&)
{
    source.error = kFileErrorNotSupported;
    return false;
}

bool FileSystemHandler::Move(FileEntryRecord& source, FileEntryRecord&)
{
    source.error = kFileErrorNotSupported;
    return false;
}

bool FileSystemHandler::ExistsUnlessFlagged(FileEntryRecord& entry, uint32_t)
{
    entry.error = kFileErrorNotSupported;
    return false;
}

bool FileSystemHandler::Touch(FileEntryRecord& entry)
{
    entry.error = kFileErrorNotSupported;
    return false;
}
