#include "Runtime/Files/FileAccessor.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

FileAccessor::FileAccessor() : m_IsOpen(false) {}

FileAccessor::~FileAccessor()
{
    // A destructor cannot hand the failure back; unflushed data may be lost, so say so.
    if (m_IsOpen && m_Entry.accessorHandler != nullptr && !Close())
        ErrorString(FormatToString("Closing file '%s' failed (error %d)", m_Entry.path, m_Entry.error).c_str());
}

bool FileAccessor::Open(const FileEntryRecord& entry, FileOpenMode mode, int flags)
{
    m_Entry.Assign(entry);
    m_Entry.file = nullptr;
    m_IsOpen = true;
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Open(m_Entry, mode, flags);
}

bool FileAccessor::Open(const char* path, FileOpenMode mode, int flags)
{
    const FileEntryRecord entry(path);
    return Open(entry, mode, flags);
}

bool FileAccessor::Close()
{
    if (!m_IsOpen)
        return true;
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Close(m_Entry);
}

bool FileAccessor::ReadAt(uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    return m_Entry.accessorHandler != nullptr &&
           m_Entry.accessorHandler->ReadAt(m_Entry, offset, length, buffer, bytesRead);
}

bool FileAccessor::Read(uint64_t length, void* buffer, uint64_t& bytesRead)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Read(m_Entry, length, buffer, bytesRead);
}

bool FileAccessor::WriteAt(uint64_t offset, uint64_t length, const void* data, uint64_t& bytesWritten)
{
    return m_Entry.accessorHandler != nullptr &&
           m_Entry.accessorHandler->WriteAt(m_Entry, offset, length, data, bytesWritten);
}

bool FileAccessor::Write(uint64_t length, const void* data, uint64_t& bytesWritten)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Write(m_Entry, length, data, bytesWritten);
}

bool FileAccessor::Seek(int64_t offset, FileSeekOrigin origin)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Seek(m_Entry, offset, origin);
}

uint64_t FileAccessor::Position()
{
    return m_Entry.accessorHandler != nullptr ? m_Entry.accessorHandler->Position(m_Entry) : 0;
}

bool FileAccessor::SetLength(uint64_t length)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->SetLength(m_Entry, length);
}

uint64_t FileAccessor::Size()
{
    return m_Entry.accessorHandler != nullptr ? m_Entry.accessorHandler->Size(m_Entry) : 0;
}

bool LockEntry(FileEntryRecord& entry, FileLockOperation operation, FileAccessor* accessor)
{
    if (entry.handler == nullptr || !entry.handler->Lock(entry, operation))
        return false;
    if (accessor != nullptr)
    {
        accessor->m_Entry.Assign(entry);
        accessor->m_Entry.file = entry.file;
        accessor->m_Entry.handlerWord = entry.handlerWord;
        accessor->m_IsOpen = true;
        entry.file = nullptr;
        entry.handlerWord = 0;
    }
    return true;
}
