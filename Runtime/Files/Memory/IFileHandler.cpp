#include "Runtime/Files/Memory/IFileHandler.h"

#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/Memory/IFile.h"

IFile* IFileHandler::OpenFileOf(const FileEntryRecord& entry)
{
    return static_cast<IFile*>(entry.file);
}

void IFileHandler::SetOpenFile(FileEntryRecord& entry, IFile* file)
{
    entry.handler = this;
    entry.accessorHandler = this;
    entry.file = file;
}

bool IFileHandler::ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    bytesRead = 0;
    IFile* file = OpenFileOf(entry);
    return file != nullptr && file->ReadAt(offset, length, buffer, bytesRead);
}

bool IFileHandler::Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    bytesRead = 0;
    IFile* file = OpenFileOf(entry);
    return file != nullptr && file->Read(length, buffer, bytesRead);
}

bool IFileHandler::WriteAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, const void* data,
                           uint64_t& bytesWritten)
{
    bytesWritten = 0;
    IFile* file = OpenFileOf(entry);
    return file != nullptr && file->WriteAt(offset, length, data, bytesWritten);
}

bool IFileHandler::Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten)
{
    bytesWritten = 0;
    IFile* file = OpenFileOf(entry);
    return file != nullptr && file->Write(length, data, bytesWritten);
}

bool IFileHandler::Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin)
{
    IFile* file = OpenFileOf(entry);
    return file != nullptr && file->Seek(offset, origin);
}

uint64_t IFileHandler::Position(FileEntryRecord& entry)
{
    IFile* file = OpenFileOf(entry);
    return file != nullptr ? file->Position() : 0;
}

bool IFileHandler::SetLength(FileEntryRecord& entry, uint64_t length)
{
    IFile* file = OpenFileOf(entry);
    return file != nullptr && file->SetLength(length);
}
