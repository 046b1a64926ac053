#include "Runtime/Files/EngineFile.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileUtilities.h"

namespace
{
constexpr int kCloseReportLine = 472;
constexpr int kRetryAttempts = 5;
constexpr double kRetryInterval = 0.2;
} // namespace

EngineFile::EngineFile() : m_Entry(nullptr), m_Accessor(nullptr), m_Position(0), m_OwnerWord(0) {}

EngineFile::~EngineFile()
{
    Close();
}

void EngineFile::FreeEntry()
{
    if (m_Entry == nullptr)
        return;
    m_Entry->~FileEntryRecord();
    TESSALY_FREE(kMemResource, m_Entry);
    m_Entry = nullptr;
}

void EngineFile::FreeAccessor()
{
    if (m_Accessor == nullptr)
        return;
    m_Accessor->~FileAccessor();
    TESSALY_FREE(kMemResource, m_Accessor);
    m_Accessor = nullptr;
}

bool EngineFile::Open(const char* path, FileOpenMode mode, uint32_t flags)
{
    const FileEntryRecord entry(MakeAbsolutePath(path).c_str());
    return OpenEntry(entry, mode, flags);
}

bool EngineFile::OpenEntry(const FileEntryRecord& entry, FileOpenMode mode, uint32_t flags)
{
    FreeEntry();
    if (m_Accessor != nullptr)
        m_Accessor->Close();
    FreeAccessor();
    m_Position = 0;

    void* entryMemory = TESSALY_MALLOC(kMemResource, sizeof(FileEntryRecord));
    void* accessorMemory = TESSALY_MALLOC(kMemResource, sizeof(FileAccessor));
    if (entryMemory == nullptr || accessorMemory == nullptr)
    {
        TESSALY_FREE(kMemResource, entryMemory);
        TESSALY_FREE(kMemResource, accessorMemory);
        return false;
    }
    m_Entry = new (entryMemory) FileEntryRecord(entry);
    m_Accessor = new (accessorMemory) FileAccessor();

    int attemptsLeft = (flags & kEngineFileRetryOpen) != 0 ? kRetryAttempts : 1;
    for (;;)
    {
        if (m_Accessor->Open(*m_Entry, mode, 0))
            return true;
        if (--attemptsLeft == 0)
            break;
        EngineThread::SleepSeconds(kRetryInterval);
    }
    Close();
    return false;
}

bool EngineFile::Close()
{
    bool closed = true;
    if (m_Accessor != nullptr && !m_Accessor->Close())
    {
        const EngineString message = EngineString("Closing file ") + (m_Entry != nullptr ? m_Entry->path : "");
        ReportMessage(message.c_str(), 0, "", kCloseReportLine, kLogError, 0);
        closed = false;
    }
    FreeEntry();
    FreeAccessor();
    m_OwnerWord = 0;
    return closed;
}

uint64_t EngineFile::Read(void* buffer, uint64_t length)
{
    if (m_Accessor == nullptr)
        return 0;
    uint64_t bytesRead = 0;
    m_Accessor->Read(length, buffer, bytesRead);
    m_Position += bytesRead;
    return bytesRead;
}

uint64_t EngineFile::ReadAt(uint64_t offset, void* buffer, uint64_t length)
{
    if (m_Accessor == nullptr)
        return 0;
    uint64_t bytesRead = 0;
    m_Accessor->ReadAt(offset, length, buffer, bytesRead);
    m_Position = offset + bytesRead;
    return bytesRead;
}

bool EngineFile::Write(const void* data, uint64_t length)
{
    if (m_Accessor == nullptr)
        return false;
    uint64_t bytesWritten = 0;
    const bool written = m_Accessor->Write(length, data, bytesWritten);
    m_Position += bytesWritten;
    return written && bytesWritten == length;
}

uint64_t EngineFile::Size()
{
    return m_Entry != nullptr ? m_Entry->Size() : 0;
}

bool EngineFile::Lock(FileLockOperation operation)
{
    return m_Entry != nullptr && LockEntry(*m_Entry, operation, nullptr);
}
