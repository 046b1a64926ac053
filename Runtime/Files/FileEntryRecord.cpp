#include "Runtime/Files/FileEntryRecord.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileSystemRoot.h"

namespace
{
void ClearFields(FileEntryRecord& entry)
{
    entry.path[0] = '\0';
    entry.handler = nullptr;
    entry.accessorHandler = nullptr;
    entry.handlerWord = 0;
    entry.file = nullptr;
    entry.error = kFileErrorNone;
}

void CopyPath(char (&destination)[kPathBufferSize], const char* source)
{
    const size_t length = strnlen(source, kMaxPathLength);
    std::memcpy(destination, source, length);
    destination[length] = '\0';
}
} // namespace

FileEntryRecord::FileEntryRecord()
{
    ClearFields(*this);
}

FileEntryRecord::FileEntryRecord(const char* newPath)
{
    ClearFields(*this);
    SetPath(newPath);
}

FileEntryRecord::FileEntryRecord(const FileEntryRecord& other)
{
    ClearFields(*this);
    CopyPath(path, other.path);
    handler = other.handler;
    accessorHandler = other.accessorHandler;
    if (handler != nullptr)
        handler->AttachEntry(*this);
}

FileEntryRecord& FileEntryRecord::operator=(const FileEntryRecord& other)
{
    Assign(other);
    return *this;
}

FileEntryRecord::~FileEntryRecord()
{
    if (handler != nullptr)
        handler->ReleaseEntry(*this);
}

void FileEntryRecord::SetPath(const char* newPath)
{
    if (newPath == nullptr)
        newPath = "";
    // The text may live in this entry, which the reset below empties.
    char original[kPathBufferSize];
    const size_t length = strnlen(newPath, kMaxPathLength + 1);
    const bool tooLong = length > kMaxPathLength;
    if (!tooLong)
        std::memcpy(original, newPath, length + 1);

    Assign(FileEntryRecord());
    if (tooLong)
    {
        // A cut path names another file; refusing it keeps every operation on this entry failing.
        ErrorString(FormatToString("File path is longer than %zu characters and is refused: '%.80s...'", kMaxPathLength,
                                   newPath)
                        .c_str());
        error = kFileErrorFailed;
        return;
    }

    std::memcpy(path, original, length + 1);
    ConvertBackslashes(path);
    FileSystemRoot* root = FileSystemRootInstance();
    FileSystemHandler* owner = root != nullptr ? root->FindHandler(original) : nullptr;
    if (owner != nullptr)
        owner->AttachEntry(*this);
}

void FileEntryRecord::Assign(const FileEntryRecord& other)
{
    if (&other == this)
        return;
    if (handler != nullptr)
        handler->ReleaseEntry(*this);
    CopyPath(path, other.path);
    handler = other.handler;
    accessorHandler = other.accessorHandler;
    file = nullptr;
    handlerWord = 0;
    error = kFileErrorNone;
    if (handler != nullptr)
        handler->AttachEntry(*this);
}

void FileEntryRecord::Clear()
{
    ClearFields(*this);
}

const char* FileEntryRecord::GetFileName() const
{
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        slash = std::strrchr(path, '\\');
    return slash != nullptr ? slash + 1 : path;
}

bool FileEntryRecord::Exists()
{
    return handler != nullptr && handler->Exists(*this);
}

bool FileEntryRecord::IsDirectory()
{
    return handler != nullptr && handler->IsDirectory(*this);
}

bool FileEntryRecord::IsExistingDirectory()
{
    return IsDirectory() && Exists();
}

bool FileEntryRecord::CreateDirectory()
{
    return handler != nullptr && handler->CreateDirectory(*this);
}

bool FileEntryRecord::CreateFile()
{
    return handler != nullptr && handler->CreateFile(*this);
}

bool FileEntryRecord::Delete(bool recursive)
{
    return handler != nullptr && handler->Delete(*this, recursive);
}

bool FileEntryRecord::SetFlags(uint32_t mask, uint32_t value)
{
    return handler != nullptr && handler->SetFlags(*this, mask, value);
}

bool FileEntryRecord::IsLocked()
{
    return handler != nullptr && handler->IsLocked(*this);
}

uint64_t FileEntryRecord::Size()
{
    return accessorHandler != nullptr ? accessorHandler->Size(*this) : 0;
}
