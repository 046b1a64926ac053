#include "Runtime/Files/Memory/MemoryFile.h"

#include "Runtime/Files/FileSystemHandler.h"
#include "Runtime/Files/Memory/MultiBlocksMemoryFileData.h"

MemoryFile::MemoryFile(MemLabel label, MemoryFileData* data, FileOpenMode mode)
    : m_Data(data), m_Mode(mode), m_Label(label)
{
    if (m_Data != nullptr)
        m_Data->AddReference();
    else
        m_Data = NewMemoryFileData<MultiBlocksMemoryFileData>(label, kMemoryFileBlockSize);
}

MemoryFile::~MemoryFile()
{
    Close();
}

bool MemoryFile::IsValid() const
{
    return m_Data != nullptr;
}

bool MemoryFile::Close()
{
    if (m_Data != nullptr)
    {
        m_Data->Release();
        m_Data = nullptr;
    }
    return true;
}

bool MemoryFile::CanRead() const
{
    return m_Data != nullptr && (m_Mode == kFileModeRead || m_Mode == kFileModeReadWrite);
}

bool MemoryFile::ReadAt(uint64_t position, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    if (!CanRead())
        return false;
    bytesRead = 0;
    if (position >= m_Data->Size())
        return true;
    const uint64_t count = m_Data->Read(position, length, buffer);
    m_Position = position + count;
    bytesRead = count;
    return true;
}

bool MemoryFile::Read(uint64_t length, void* buffer, uint64_t& bytesRead)
{
    return ReadAt(m_Position, length, buffer, bytesRead);
}

bool MemoryFile::WriteAt(uint64_t position, uint64_t length, const void* data, uint64_t& bytesWritten)
{
    if (m_Data == nullptr || m_Mode == kFileModeRead)
        return false;
    const uint64_t count = m_Data->Write(position, length, data);
    m_Position = position + count;
    bytesWritten = count;
    return true;
}

bool MemoryFile::Write(uint64_t length, const void* data, uint64_t& bytesWritten)
{
    return WriteAt(m_Position, length, data, bytesWritten);
}

bool MemoryFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    const uint64_t size = Size();
    __int128 target = offset;
    if (origin == kFileSeekEnd)
        target = static_cast<__int128>(size) - offset;
    else if (origin == kFileSeekCurrent)
        target = static_cast<__int128>(m_Position) + offset;
    if (target < 0 || target > static_cast<__int128>(size))
        return false;
    m_Position = static_cast<uint64_t>(target);
    return true;
}

uint64_t MemoryFile::Position() const
{
    return m_Position;
}

bool MemoryFile::SetLength(uint64_t length)
{
    if (m_Data == nullptr || m_Mode == kFileModeRead)
        return false;
    m_Data->SetLength(length);
    return true;
}

uint64_t MemoryFile::Size() const
{
    return m_Data != nullptr ? m_Data->Size() : 0;
}
