#include "Runtime/Files/Memory/MultiBlocksMemoryFileData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kReservedBlockSlots = 64;
}

MultiBlocksMemoryFileData::MultiBlocksMemoryFileData(MemLabel label, uint64_t blockSize)
    : MemoryFileData(label), m_BlockSize(blockSize != 0 ? blockSize : kMemoryFileBlockSize), m_Blocks(label)
{
    m_Blocks.reserve(kReservedBlockSlots);
}

MultiBlocksMemoryFileData::~MultiBlocksMemoryFileData()
{
    ResizeBlocks(0);
}

uint8_t* MultiBlocksMemoryFileData::AllocateBlock()
{
    uint8_t* block = static_cast<uint8_t*>(AllocateWithLabel(m_BlockSize, 16, GetLabel(), 0, __FILE__, __LINE__));
    if (block != nullptr)
        std::memset(block, 0, m_BlockSize);
    return block;
}

bool MultiBlocksMemoryFileData::ResizeBlocks(size_t count)
{
    for (size_t i = count; i < m_Blocks.size(); ++i)
        if (m_Blocks[i] != nullptr)
            FreeWithLabel(m_Blocks[i], GetLabel());
    if (count <= m_Blocks.size())
    {
        m_Blocks.resize(count);
        return true;
    }
    return m_Blocks.resize_fill(count, nullptr);
}

bool MultiBlocksMemoryFileData::LockData(void*& data)
{
    m_Mutex.Lock();
    data = nullptr;
    if (m_Length == 0)
        return true;
    if (m_Length <= m_BlockSize && !m_Blocks.empty() && m_Blocks[0] != nullptr)
    {
        data = m_Blocks[0];
        return true;
    }
    void* copy = AllocateWithLabel(m_Length, 16, GetLabel(), 0, __FILE__, __LINE__);
    if (copy == nullptr)
    {
        m_Mutex.Unlock();
        return false;
    }
    Read(0, m_Length, copy);
    data = copy;
    return true;
}

void MultiBlocksMemoryFileData::UnlockData(void* data)
{
    if (data != nullptr && (m_Blocks.empty() || data != m_Blocks[0]))
        FreeWithLabel(data, GetLabel());
    m_Mutex.Unlock();
}

uint64_t MultiBlocksMemoryFileData::Read(uint64_t position, uint64_t length, void* destination)
{
    ScopedMutexLock lock(m_Mutex);
    if (position >= m_Length)
        return 0;
    const uint64_t count = std::min(length, m_Length - position);
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (uint64_t done = 0; done < count;)
    {
        const uint64_t at = position + done;
        const uint64_t index = at / m_BlockSize;
        const uint64_t offset = at % m_BlockSize;
        const uint64_t chunk = std::min(m_BlockSize - offset, count - done);
        const uint8_t* block = index < m_Blocks.size() ? m_Blocks[index] : nullptr;
        if (block != nullptr)
            std::memcpy(out + done, block + offset, chunk);
        else
            std::memset(out + done, 0, chunk);
        done += chunk;
    }
    return count;
}

uint64_t MultiBlocksMemoryFileData::Write(uint64_t position, uint64_t length, const void* source)
{
    ScopedMutexLock lock(m_Mutex);
    if (length == 0 || position > UINT64_MAX - length)
        return 0;
    const uint64_t end = position + length;
    const uint64_t needed = end / m_BlockSize + (end % m_BlockSize != 0 ? 1 : 0);
    if (needed > m_Blocks.size() && !ResizeBlocks(needed))
        return 0;
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint64_t written = 0;
    while (written < length)
    {
        const uint64_t at = position + written;
        const uint64_t index = at / m_BlockSize;
        const uint64_t offset = at % m_BlockSize;
        const uint64_t chunk = std::min(m_BlockSize - offset, length - written);
        if (m_Blocks[index] == nullptr && (m_Blocks[index] = AllocateBlock()) == nullptr)
            break;
        std::memcpy(m_Blocks[index] + offset, in + written, chunk);
        written += chunk;
    }
    if (written != 0)
        m_Length = std::max(m_Length, position + written);
    return written;
}

void MultiBlocksMemoryFileData::SetLength(uint64_t length)
{
    ScopedMutexLock lock(m_Mutex);
    const uint64_t keep = length / m_BlockSize + (length % m_BlockSize != 0 ? 1 : 0);
    if (keep < m_Blocks.size())
        ResizeBlocks(keep);
    // The cut-off tail of the last kept block must read as zeros if the file grows again.
    if (length < m_Length && length % m_BlockSize != 0 && keep - 1 < m_Blocks.size() && m_Blocks[keep - 1] != nullptr)
    {
        const uint64_t offset = length % m_BlockSize;
        std::memset(m_Blocks[keep - 1] + offset, 0, m_BlockSize - offset);
    }
    m_Length = length;
}

uint64_t MultiBlocksMemoryFileData::Size()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Length;
}

MemoryFileData* MultiBlocksMemoryFileData::Clone()
{
    ScopedMutexLock lock(m_Mutex);
    MultiBlocksMemoryFileData* clone = NewMemoryFileData<MultiBlocksMemoryFileData>(kMemFile, m_BlockSize);
    if (clone == nullptr)
        return nullptr;
    if (!clone->ResizeBlocks(m_Blocks.size()))
    {
        clone->Release();
        return nullptr;
    }
    for (size_t i = 0; i < m_Blocks.size(); ++i)
    {
        if (m_Blocks[i] == nullptr)
            continue;
        if ((clone->m_Blocks[i] = clone->AllocateBlock()) == nullptr)
        {
            clone->Release();
            return nullptr;
        }
        std::memcpy(clone->m_Blocks[i], m_Blocks[i], m_BlockSize);
    }
    clone->m_Length = m_Length;
    return clone;
}
