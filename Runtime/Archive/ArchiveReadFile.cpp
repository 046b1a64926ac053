#include "Runtime/Archive/ArchiveReadFile.h"

#include <algorithm>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Files/FileSystemHandler.h"

namespace
{
// The reader counts bytes of one call in 32 bits.
constexpr uint64_t kMaxPiece = 1u << 30;
} // namespace

ArchiveReadFile::ArchiveReadFile(ArchiveStorageReader* reader, const StorageNode* node)
    : m_Reader(reader), m_Node(node), m_Position(0)
{
}

ArchiveReadFile::~ArchiveReadFile()
{
    Close();
}

bool ArchiveReadFile::IsValid() const
{
    return m_Reader != nullptr;
}

bool ArchiveReadFile::Close()
{
    if (m_Reader != nullptr)
    {
        m_Reader->CloseArchiveFile();
        m_Reader->DropReference(kMemFile);
        m_Reader = nullptr;
    }
    return true;
}

bool ArchiveReadFile::ReadAt(uint64_t position, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    bytesRead = 0;
    if (m_Reader == nullptr || position > m_Node->size)
        return false;
    uint64_t wanted = std::min(length, m_Node->size - position);
    uint8_t* out = static_cast<uint8_t*>(buffer);
    while (wanted > 0)
    {
        const uint32_t piece = uint32_t(std::min(wanted, kMaxPiece));
        uint32_t got = 0;
        if (!m_Reader->ReadAt(m_Node->offset + position + bytesRead, piece, out + bytesRead, got))
        {
            m_Position = position + bytesRead;
            return false;
        }
        bytesRead += got;
        wanted -= got;
        if (got < piece)
            break;
    }
    m_Position = position + bytesRead;
    return true;
}

bool ArchiveReadFile::Read(uint64_t length, void* buffer, uint64_t& bytesRead)
{
    return ReadAt(m_Position, length, buffer, bytesRead);
}

bool ArchiveReadFile::WriteAt(uint64_t, uint64_t, const void*, uint64_t& bytesWritten)
{
    bytesWritten = 0;
    return false;
}

bool ArchiveReadFile::Write(uint64_t, const void*, uint64_t& bytesWritten)
{
    bytesWritten = 0;
    return false;
}

bool ArchiveReadFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    uint64_t target = uint64_t(offset);
    if (origin == kFileSeekEnd)
        target = m_Node->size - uint64_t(offset);
    else if (origin == kFileSeekCurrent)
        target = m_Position + uint64_t(offset);
    // A target before the start wraps around to a huge value and fails here too.
    if (target >= m_Node->size)
        return false;
    m_Position = target;
    return true;
}

uint64_t ArchiveReadFile::Position() const
{
    return m_Position;
}

bool ArchiveReadFile::SetLength(uint64_t)
{
    return false;
}

uint64_t ArchiveReadFile::Size() const
{
    return m_Node->size;
}
