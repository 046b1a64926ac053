#include "Runtime/Core/Threads/ThreadedRingBuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/AsymmetricFence.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/SpinPause.h"

namespace threadedringbuffer
{
Semaphore* NewSemaphore()
{
    void* memory =
        AllocateWithLabel(sizeof(Semaphore), alignof(Semaphore), kMemUtility, kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    Semaphore* semaphore = new (memory) Semaphore();
    semaphore->Create();
    return semaphore;
}

void DeleteSemaphore(Semaphore*& semaphore)
{
    if (semaphore == nullptr)
        return;
    semaphore->~Semaphore();
    FreeWithLabel(semaphore, kMemUtility);
    semaphore = nullptr;
}

// Clears the side's flag and signals it only if it had announced its sleep; the side that announced
// and then saw new data signals itself, so a wake that races with falling asleep is never lost.
void Wake(std::atomic<uint32_t>& sleeping, Semaphore* semaphore)
{
    uint32_t expected = 1;
    if (sleeping.compare_exchange_strong(expected, 0))
        semaphore->Signal();
}

// Sleeps on the semaphore and adds the slept time, rounded to single precision, to the total.
void TimedWait(Semaphore* semaphore, double& totalSeconds, ThreadedRingBuffer::WaitHook hook)
{
    if (hook != nullptr)
        hook(1, totalSeconds, totalSeconds);
    const uint64_t start = MachAbsoluteTime();
    semaphore->WaitForSignal();
    const double previous = totalSeconds;
    totalSeconds += static_cast<float>(MachTicksToNanoseconds(MachAbsoluteTime() - start) * 1e-9);
    if (hook != nullptr)
        hook(0, totalSeconds, previous);
}
} // namespace threadedringbuffer

bool ThreadedRingBuffer::Create(Mode mode, uint32_t size)
{
    ReleaseStorage();
    m_Mode = mode;
    if (size > 0)
    {
        m_Buffer = static_cast<uint8_t*>(
            AllocateWithLabel(size, kBufferAlignment, kMemUtility, kAllocateOptionNone, __FILE__, __LINE__));
        if (m_Buffer == nullptr)
        {
            Destroy();
            return false;
        }
        m_Size = size;
        m_OwnsBuffer = true;
    }
    ResetPositions();
    if (mode == kModeThreaded)
    {
        m_ReaderSemaphore = threadedringbuffer::NewSemaphore();
        m_WriterSemaphore = threadedringbuffer::NewSemaphore();
        if (m_ReaderSemaphore == nullptr || m_WriterSemaphore == nullptr)
        {
            Destroy();
            return false;
        }
    }
    return true;
}

void ThreadedRingBuffer::CreateReadOnly(void* memory, uint32_t size)
{
    ReleaseStorage();
    ResetPositions();
    m_Mode = kModeExternalMemory;
    m_Buffer = static_cast<uint8_t*>(memory);
    m_Size = size;
    m_ReadLimit = size;
    m_PublishedWritePosition.store(size);
}

void ThreadedRingBuffer::ReleaseStorage()
{
    if (m_Buffer != nullptr && m_OwnsBuffer)
        FreeWithLabel(m_Buffer, kMemUtility);
    threadedringbuffer::DeleteSemaphore(m_ReaderSemaphore);
    threadedringbuffer::DeleteSemaphore(m_WriterSemaphore);
    m_Buffer = nullptr;
    m_Size = 0;
    m_OwnsBuffer = false;
}

void ThreadedRingBuffer::Destroy()
{
    ReleaseStorage();
    ResetPositions();
    m_Mode = kModeExternalMemory;
    m_WriterSleeping.store(0);
    m_ReaderSleeping.store(0);
    m_ReaderWaitSeconds = 0.0;
    m_WriterWaitSeconds = 0.0;
    m_ReaderWaitHook = nullptr;
    m_WriterWaitHook = nullptr;
    m_ReaderPollCallback = nullptr;
}

void ThreadedRingBuffer::ResetPositions()
{
    m_PublishedReadPosition.store(0);
    m_PublishedWritePosition.store(0);
    m_ReadOffset = 0;
    m_ReadLimit = 0;
    m_ReadBase = 0;
    m_WriteOffset = 0;
    m_WriteLimit = m_Size;
    m_WriteBase = 0;
}

bool ThreadedRingBuffer::FitsInBuffer(uint64_t offset, uint64_t end) const
{
    if (end - offset <= m_Size)
        return true;
    char message[160];
    std::snprintf(message, sizeof(message),
                  "ThreadedRingBuffer: a request of %llu bytes can never fit into a buffer of %u bytes",
                  static_cast<unsigned long long>(end - offset), m_Size);
    ErrorString(message);
    return false;
}

uint64_t ThreadedRingBuffer::WriteLimitFor(uint64_t writeBase, uint64_t publishedRead) const
{
    // How far the writer may go in its lap without passing bytes of the lap before that are still unread.
    const uint64_t reachable = m_Size + publishedRead;
    return reachable > writeBase ? std::min<uint64_t>(m_Size, reachable - writeBase) : 0;
}

uint64_t ThreadedRingBuffer::ReadLimitFor(uint64_t readBase, uint64_t publishedWrite) const
{
    return publishedWrite > readBase ? std::min<uint64_t>(m_Size, publishedWrite - readBase) : 0;
}

bool ThreadedRingBuffer::Grow(uint64_t offset, uint64_t end)
{
    // An aligned request may start past the old end, so the step alone need not reach it.
    const uint64_t newSize = std::max<uint64_t>(m_Size + std::max<uint64_t>(m_GrowStep, end - offset), end);
    if (newSize > UINT32_MAX)
    {
        ErrorString("ThreadedRingBuffer: a growable buffer cannot grow beyond 4 GiB");
        return false;
    }
    // Reallocated at the creation alignment so aligned reservations stay aligned in memory.
    void* grown =
        ReallocateWithLabel(m_Buffer, newSize, kBufferAlignment, kMemUtility, kAllocateOptionNone, __FILE__, __LINE__);
    if (grown == nullptr)
        return false;
    m_Buffer = static_cast<uint8_t*>(grown);
    m_OwnsBuffer = true;
    m_Size = static_cast<uint32_t>(newSize);
    m_WriteLimit = m_Size;
    return true;
}

bool ThreadedRingBuffer::GetWriteSpace(uint64_t& offset, uint64_t& end)
{
    if (m_Mode == kModeGrowable)
        return Grow(offset, end);
    if (!FitsInBuffer(offset, end))
        return false;

    uint64_t writeOffset = m_WriteOffset;
    uint64_t writeBase = m_WriteBase;
    uint64_t start = offset;
    uint64_t stop = end;
    // The rest of the lap is skipped; the reader makes the same decision from the same sizes.
    if (stop > m_Size)
    {
        stop -= start;
        start = 0;
        writeOffset = 0;
        writeBase += m_Size;
    }

    uint64_t publishedRead = m_PublishedReadPosition.load();
    uint64_t limit = WriteLimitFor(writeBase, publishedRead);
    if (limit < stop && m_Mode != kModeThreaded)
    {
        // No other thread can release space in a single-threaded buffer.
        ErrorString("ThreadedRingBuffer: no free space left for the write");
        return false;
    }
    // The reader may be waiting for records not yet submitted while it holds the space this write
    // needs; handing it everything reserved so far lets it read and release.
    if (limit < stop)
        SubmitWrites();
    uint32_t spins = 0;
    while (limit < stop)
    {
        if (spins < m_SpinCount)
            ++spins;
        else
        {
            SleepWriter(publishedRead);
            spins = 0;
        }
        publishedRead = m_PublishedReadPosition.load();
        limit = WriteLimitFor(writeBase, publishedRead);
    }

    m_WriteOffset = writeOffset;
    m_WriteBase = writeBase;
    m_WriteLimit = limit;
    offset = start;
    end = stop;
    return true;
}

bool ThreadedRingBuffer::GetReadSpace(uint64_t& offset, uint64_t& end)
{
    if (!FitsInBuffer(offset, end))
        return false;

    uint64_t readOffset = m_ReadOffset;
    uint64_t readBase = m_ReadBase;
    uint64_t start = offset;
    uint64_t stop = end;
    if (stop > m_Size)
    {
        stop -= start;
        start = 0;
        readOffset = 0;
        readBase += m_Size;
    }

    uint64_t publishedWrite = m_PublishedWritePosition.load();
    uint64_t limit = ReadLimitFor(readBase, publishedWrite);
    if (limit < stop && m_Mode != kModeThreaded)
    {
        // No other thread can publish more data to a single-threaded buffer.
        ErrorString("ThreadedRingBuffer: the read goes beyond the data in the buffer");
        return false;
    }
    // The writer may be waiting for space this side has read but not released: a wait that outlasts a
    // short spin, and any sleep, hands it back. Releasing at once would put a fence and a shared write
    // into every record of a reader that keeps pace with its writer.
    constexpr uint32_t kReleaseAfterSpins = 64;
    bool released = false;
    const auto release = [&]
    {
        if (!released)
            ReleaseReadData();
        released = true;
    };
    uint32_t spins = 0;
    uint32_t waited = 0;
    while (limit < stop)
    {
        if (++waited > kReleaseAfterSpins)
            release();
        if (m_ReaderPollCallback != nullptr && m_ReaderPollCallback())
            spins = 0;
        else if (spins < m_SpinCount)
        {
            SpinPause();
            ++spins;
        }
        else
        {
            release();
            SleepReader(publishedWrite);
            spins = 0;
        }
        publishedWrite = m_PublishedWritePosition.load();
        limit = ReadLimitFor(readBase, publishedWrite);
    }

    // A reader that keeps pace with its writer would take each record as it is published, pulling the
    // position and the lines the writer is filling into its own cache one record at a time, so that the
    // writer waits for each of them to come back. A reader whose record came within a few looks has
    // caught up with a writer that is streaming: it hands back what it read and looks again less and less
    // often, going on once a run of records has come (up to the end of the lap), once two looks in a row
    // find nothing new, or after a bound of looks. A record that took longer comes from a writer that
    // paused, likely to wait for this side: the reader goes on at once.
    constexpr uint32_t kStreamingLooks = 8;
    constexpr uint64_t kRunBytes = 64 * 1024;
    constexpr uint32_t kFirstRunLookPauses = 4;
    constexpr uint32_t kRunLookPauses = 32;
    constexpr uint32_t kIdleRunLooks = 2;
    constexpr uint32_t kRunLooks = 64;
    if (waited != 0 && waited <= kStreamingLooks)
    {
        const uint64_t runEnd = std::min<uint64_t>(stop + kRunBytes, m_Size);
        if (limit < runEnd)
            release();
        uint32_t pauses = kFirstRunLookPauses;
        for (uint32_t looks = 0, idle = 0; limit < runEnd && idle < kIdleRunLooks && looks < kRunLooks; ++looks)
        {
            for (uint32_t pause = 0; pause < pauses; ++pause)
                SpinPause();
            pauses = std::min(pauses * 2, kRunLookPauses);
            const uint64_t seen = ReadLimitFor(readBase, m_PublishedWritePosition.load());
            idle = seen == limit ? idle + 1 : 0;
            limit = seen;
        }
    }

    m_ReadOffset = readOffset;
    m_ReadBase = readBase;
    m_ReadLimit = limit;
    offset = start;
    end = stop;
    return true;
}

void ThreadedRingBuffer::SleepWriter(uint64_t seenReadPosition)
{
    m_WriterSleeping.fetch_add(1);
    asymmetricfence::HeavyFence();
    if (m_PublishedReadPosition.load() != seenReadPosition)
        threadedringbuffer::Wake(m_WriterSleeping, m_WriterSemaphore);
    threadedringbuffer::Wake(m_ReaderSleeping, m_ReaderSemaphore);
    threadedringbuffer::TimedWait(m_WriterSemaphore, m_WriterWaitSeconds, m_WriterWaitHook);
}

void ThreadedRingBuffer::SleepReader(uint64_t seenWritePosition)
{
    m_ReaderSleeping.fetch_add(1);
    asymmetricfence::HeavyFence();
    if (m_PublishedWritePosition.load() != seenWritePosition)
        threadedringbuffer::Wake(m_ReaderSleeping, m_ReaderSemaphore);
    threadedringbuffer::Wake(m_WriterSleeping, m_WriterSemaphore);
    threadedringbuffer::TimedWait(m_ReaderSemaphore, m_ReaderWaitSeconds, m_ReaderWaitHook);
}

void ThreadedRingBuffer::Publish(std::atomic<uint64_t>& position, uint64_t value, std::atomic<uint32_t>& otherSleeping,
                                 Semaphore* otherSemaphore)
{
    // The records up to the position are visible to the side that reads it.
    position.store(value, std::memory_order_release);
    // Orders the position before the look at the flag: a side that announces its sleep after this sees
    // the new position and wakes itself, so only an announced sleeper needs the exchange. The sleeper
    // pays for the ordering, so a publish is a store and a load.
    asymmetricfence::LightFence();
    if (otherSleeping.load(std::memory_order_relaxed) != 0)
        threadedringbuffer::Wake(otherSleeping, otherSemaphore);
}

void ThreadedRingBuffer::PublishWrites()
{
    Publish(m_PublishedWritePosition, m_WriteBase + m_WriteOffset, m_ReaderSleeping, m_ReaderSemaphore);
}

void ThreadedRingBuffer::WakeReader()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    threadedringbuffer::Wake(m_ReaderSleeping, m_ReaderSemaphore);
}

void ThreadedRingBuffer::ReleaseReadData()
{
    if (m_Mode != kModeThreaded)
        m_PublishedReadPosition.store(m_ReadBase + m_ReadOffset, std::memory_order_relaxed);
    else
        Publish(m_PublishedReadPosition, m_ReadBase + m_ReadOffset, m_WriterSleeping, m_WriterSemaphore);
}

bool ThreadedRingBuffer::ValidStreamingRequest(uint32_t size, uint32_t alignment, uint32_t chunkSize) const
{
    if ((alignment & (alignment - 1)) != 0)
    {
        ErrorString("ThreadedRingBuffer: streaming alignment must be a power of two");
        return false;
    }
    if (size > 0 && chunkSize == 0)
    {
        ErrorString("ThreadedRingBuffer: streaming chunk size must not be 0");
        return false;
    }
    return true;
}

bool ThreadedRingBuffer::WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    if (!ValidStreamingRequest(size, alignment, chunkSize))
        return false;
    void* length = ReserveWrite(sizeof(uint32_t));
    if (length == nullptr)
        return false;
    std::memcpy(length, &size, sizeof(size));

    const uint8_t* source = static_cast<const uint8_t*>(data);
    for (uint32_t done = 0; done < size;)
    {
        const uint32_t chunk = std::min(chunkSize, size - done);
        void* target = ReserveWrite(chunk, alignment);
        if (target == nullptr)
            return false;
        std::memcpy(target, source + done, chunk);
        // The marker starts at the next four-byte boundary: the bytes before it are zeros, not stale memory.
        uint8_t* end = static_cast<uint8_t*>(target) + chunk;
        const size_t padding = std::min<size_t>(((chunk + 3u) & ~3u) - chunk, size_t(m_Buffer + m_Size - end));
        std::memset(end, 0, padding);
        void* marker = ReserveWrite(sizeof(uint32_t));
        if (marker == nullptr)
            return false;
        std::memcpy(marker, &kStreamingMarker, sizeof(kStreamingMarker));
        done += chunk;
        SubmitWrites();
    }
    SubmitWrites();
    return true;
}

bool ThreadedRingBuffer::ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    if (!ValidStreamingRequest(size, alignment, chunkSize))
        return false;
    if (ReserveRead(sizeof(uint32_t)) == nullptr)
        return false;

    uint8_t* target = static_cast<uint8_t*>(destination);
    for (uint32_t done = 0; done < size;)
    {
        const uint32_t chunk = std::min(chunkSize, size - done);
        const void* source = ReserveRead(chunk, alignment);
        if (source == nullptr)
            return false;
        if (target != nullptr)
            std::memcpy(target + done, source, chunk);
        if (ReserveRead(sizeof(uint32_t)) == nullptr)
            return false;
        done += chunk;
        ReleaseReadData();
    }
    ReleaseReadData();
    return true;
}
