#include "Runtime/Serialize/FileCacherRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Files/FileSystemHandler.h"

namespace filecacherreaddetail
{
// For handlers that leave errno alone: the nearest system error of the entry's error.
int ErrnoOf(int32_t error)
{
    switch (error)
    {
    case kFileErrorNotFound:
        return ENOENT;
    case kFileErrorAccessDenied:
        return EACCES;
    default:
        return EIO;
    }
}
} // namespace filecacherreaddetail

FileCacherRead::FileCacherRead(const char* path, size_t cacheSize) : m_Path(path), m_CacheSize(cacheSize)
{
    errno = 0;
    if (m_File.Open(path, kFileModeRead))
        m_FileLength = static_cast<size_t>(m_File.Size());
    else
        m_OpenError = errno != 0 ? errno : filecacherreaddetail::ErrnoOf(m_File.GetEntry().error);
    for (Slot& slot : m_Slots)
        slot.buffer = static_cast<uint8_t*>(AllocateWithLabel(m_CacheSize, 16, kMemFile, 0, __FILE__, __LINE__));
}

FileCacherRead::~FileCacherRead()
{
    for (Slot& slot : m_Slots)
        FreeWithLabel(slot.buffer, kMemFile);
}

void FileCacherRead::DirectRead(void* destination, size_t position, size_t size)
{
    uint64_t read = 0;
    if (!m_File.IsOpen() || !m_File.ReadAt(position, size, destination, read))
        read = 0;
    // Bytes the file could not give come out zero rather than stale.
    if (read < size)
        std::memset(static_cast<uint8_t*>(destination) + read, 0, size - static_cast<size_t>(read));
}

void FileCacherRead::LockCacheBlock(int block, uint8_t** begin, uint8_t** end)
{
    for (Slot& slot : m_Slots)
    {
        if (slot.block == block && slot.buffer != nullptr)
        {
            slot.locks++;
            *begin = slot.buffer;
            *end = slot.buffer + slot.length;
            return;
        }
    }
    Slot* target = &m_Slots[m_NextVictim];
    if (target->locks != 0)
        target = &m_Slots[1 - m_NextVictim];
    m_NextVictim = 1 - static_cast<int>(target - m_Slots);
    const size_t start = static_cast<size_t>(block) * m_CacheSize;
    target->block = block;
    target->locks = 1;
    target->length = 0;
    if (target->buffer != nullptr && start < m_FileLength)
    {
        target->length = std::min(m_CacheSize, m_FileLength - start);
        DirectRead(target->buffer, start, target->length);
    }
    *begin = target->buffer;
    *end = target->buffer + target->length;
}

void FileCacherRead::UnlockCacheBlock(int block)
{
    for (Slot& slot : m_Slots)
    {
        if (slot.block == block && slot.locks > 0)
        {
            slot.locks--;
            return;
        }
    }
}
