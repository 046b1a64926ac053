#include "Runtime/Files/Memory/RingBufferMemoryFileData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kReservedRingBlocks = 4;
}

RingBufferMemoryFileData::RingBufferMemoryFileData(MemLabel label)
    : MemoryFileData(label), m_Filled(label), m_Free(label)
{
    m_Filled.reserve(kReservedRingBlocks);
    m_Free.reserve(kReservedRingBlocks);
    m_FreeSignal.Create();
    m_DataSignal.Create();
}

RingBufferMemoryFileData::~RingBufferMemoryFileData()
{
    m_StopWaitingForFree = true;
    m_FreeClosed = true;
    m_FreeSignal.Signal();
    m_StopReading = true;
    m_ReadClosed = true;
    m_DataSignal.Signal();

    const MemLabel label = GetLabel();
    if (m_WriteBlock != nullptr)
        FreeWithLabel(m_WriteBlock, label);
    for (uint8_t* block : m_Filled)
        FreeWithLabel(block, label);
    for (uint8_t* block : m_Free)
        FreeWithLabel(block, label);
}

bool RingBufferMemoryFileData::LockData(void*& data)
{
    data = nullptr;
    return false;
}

void RingBufferMemoryFileData::UnlockData(void*) {}

void RingBufferMemoryFileData::SetLength(uint64_t) {}

MemoryFileData* RingBufferMemoryFileData::Clone()
{
    return nullptr;
}

uint64_t RingBufferMemoryFileData::Size()
{
    ScopedMutexLock lock(m_FilledMutex);
    return m_Discarded + m_Available;
}

uint8_t* RingBufferMemoryFileData::AcquireBlock()
{
    m_FreeMutex.Lock();
    for (;;)
    {
        if (!m_Free.empty())
        {
            uint8_t* block = m_Free.back();
            m_Free.resize(m_Free.size() - 1);
            m_FreeMutex.Unlock();
            return block;
        }
        if (m_Unlimited || m_BlocksAllocated < m_MaxBlocks)
        {
            uint8_t* block =
                static_cast<uint8_t*>(AllocateWithLabel(kBlockSize, 16, GetLabel(), 0, __FILE__, __LINE__));
            if (block != nullptr)
                ++m_BlocksAllocated;
            m_FreeMutex.Unlock();
            return block;
        }
        m_FreeMutex.Unlock();
        if (m_StopWaitingForFree)
            return nullptr;
        m_FreeSignal.WaitForSignal();
        m_FreeMutex.Lock();
    }
}

bool RingBufferMemoryFileData::PublishWriteBlock(uint64_t bytes)
{
    if (!m_Filled.push_back(m_WriteBlock))
        return false;
    m_Available += bytes;
    m_WriteBlock = nullptr;
    m_WriteUsed = 0;
    return true;
}

uint64_t RingBufferMemoryFileData::Write(uint64_t, uint64_t length, const void* source)
{
    if (length == 0)
        return 0;
    {
        ScopedMutexLock lock(m_FilledMutex);
        if (m_WriteFinished)
            return 0;
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint64_t copied = 0;
    while (copied < length)
    {
        if (m_WriteBlock == nullptr)
        {
            m_WriteBlock = AcquireBlock();
            if (m_WriteBlock == nullptr)
                break;
            m_WriteUsed = 0;
        }
        const uint64_t room = std::min(kBlockSize - m_WriteUsed, length - copied);
        std::memcpy(m_WriteBlock + m_WriteUsed, in + copied, room);
        m_WriteUsed += room;
        copied += room;
        if (m_WriteUsed < kBlockSize)
            continue;
        bool published;
        {
            ScopedMutexLock lock(m_FilledMutex);
            published = PublishWriteBlock(kBlockSize);
        }
        if (!published)
        {
            // Out of memory for the block list: the full block stays ours and its bytes unwritten.
            m_WriteUsed -= room;
            copied -= room;
            break;
        }
        if (!m_StopReading)
            m_DataSignal.Signal();
    }
    return copied;
}

void RingBufferMemoryFileData::FinishWriting()
{
    {
        ScopedMutexLock lock(m_FilledMutex);
        if (m_WriteBlock != nullptr && m_WriteUsed != 0)
            PublishWriteBlock(m_WriteUsed);
        m_WriteFinished = true;
    }
    if (!m_StopReading)
        m_DataSignal.Signal();
}

uint64_t RingBufferMemoryFileData::Read(uint64_t position, uint64_t length, void* destination)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint64_t count = 0;
    while (count < length)
    {
        bool copied = false;
        bool finished;
        {
            ScopedMutexLock lock(m_FilledMutex);
            if (position + count < m_Discarded)
                return count;
            uint64_t at = position + count - m_Discarded;
            while (at < m_Available && count < length)
            {
                const uint64_t offset = at % kBlockSize;
                const uint64_t chunk = std::min({kBlockSize - offset, m_Available - at, length - count});
                std::memcpy(out + count, m_Filled[at / kBlockSize] + offset, chunk);
                count += chunk;
                at += chunk;
                copied = true;
            }
            finished = m_WriteFinished;
        }
        if (count == length)
            break;
        // A finished stream has nothing more to wait for.
        if (!copied && (m_StopReading || finished))
            break;
        if (!copied)
            m_DataSignal.WaitForSignal();
    }
    return count;
}

void RingBufferMemoryFileData::Discard(uint64_t position)
{
    bool returned = false;
    {
        ScopedMutexLock filledLock(m_FilledMutex);
        size_t taken = 0;
        while (taken < m_Filled.size() && m_Available >= kBlockSize && position >= m_Discarded + kBlockSize)
        {
            m_Discarded += kBlockSize;
            m_Available -= kBlockSize;
            ++taken;
        }
        if (taken == 0)
            return;
        ScopedMutexLock freeLock(m_FreeMutex);
        for (size_t i = 0; i < taken; ++i)
        {
            if (!m_Free.push_back(m_Filled[i]))
            {
                FreeWithLabel(m_Filled[i], GetLabel());
                --m_BlocksAllocated;
            }
        }
        std::memmove(m_Filled.data(), m_Filled.data() + taken, (m_Filled.size() - taken) * sizeof(uint8_t*));
        m_Filled.resize(m_Filled.size() - taken);
        returned = true;
    }
    if (returned && !m_StopWaitingForFree)
        m_FreeSignal.Signal();
}

void RingBufferMemoryFileData::SetUnlimited(bool unlimited)
{
    {
        ScopedMutexLock lock(m_FreeMutex);
        m_Unlimited = unlimited;
    }
    // A writer waiting for a free block may now allocate one.
    m_FreeSignal.Signal();
}

void RingBufferMemoryFileData::SetMaxBlocks(uint32_t count)
{
    {
        ScopedMutexLock lock(m_FreeMutex);
        m_MaxBlocks = std::max(m_MaxBlocks, count);
    }
    m_FreeSignal.Signal();
}

void RingBufferMemoryFileData::SetWaiting(bool wait)
{
    if (!wait)
    {
        m_StopWaitingForFree = true;
        m_FreeSignal.Signal();
        m_StopReading = true;
        m_DataSignal.Signal();
        return;
    }
    m_FreeSignal.Reset();
    m_DataSignal.Reset();
    if (!m_FreeClosed)
        m_StopWaitingForFree = false;
    if (!m_ReadClosed)
        m_StopReading = false;
    // The reset dropped pending signals; a thread that checked its condition just before and is
    // about to wait must look again rather than sleep through bytes or blocks already there.
    m_FreeSignal.Signal();
    m_DataSignal.Signal();
}
