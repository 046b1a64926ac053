#pragma once
#include <atomic>
#include <cstdint>

class Semaphore;

// Carries a stream of variable-sized records from one writer thread to one reader thread without
// locks (kModeThreaded), records into a growing buffer on one thread (kModeGrowable), or reads memory
// it does not own (kModeExternalMemory, from CreateReadOnly).
//
// Each side decides on its own where a lap of the buffer ends, so the reader must reserve exactly the
// sizes and alignments the writer reserved, in the same order. Records become readable when the
// writer calls SubmitWrites and their space comes back when the reader calls ReleaseReadData; a side
// that has to wait first publishes everything it reserved before, so that neither can hold back what
// the other waits for. Hence a record must be complete before the writer reserves the next one, and
// what ReserveRead returned is only good until the next ReserveRead.
//
// Thread rules: in kModeThreaded the write side (ReserveWrite, GetWriteSpace, SubmitWrites,
// WriteStreamingData) belongs to one thread and the read side to another; the other modes are used by
// one thread. Create, CreateReadOnly, Destroy and the setters belong to the owner while neither side runs.
class ThreadedRingBuffer
{
public:
    enum Mode : uint32_t
    {
        kModeThreaded = 0,
        kModeExternalMemory = 1,
        kModeGrowable = 2,
    };

    // Called with 1 (and the side's current total twice) just before the side sleeps, and with
    // (0, new total, previous total) of its slept seconds once it wakes.
    using WaitHook = void (*)(int sleeping, double totalSeconds, double previousSeconds);
    // Called while the reader spins; true restarts its spin count.
    using PollCallback = bool (*)();

    static constexpr uint32_t kDefaultGrowStep = 8192;
    static constexpr uint32_t kDefaultSpinCount = 10000;
    // Written after every chunk of WriteStreamingData.
    static constexpr uint32_t kStreamingMarker = 1234;
    // Reservations aligned up to this many bytes are aligned in memory too.
    static constexpr uint32_t kBufferAlignment = 64;

    ThreadedRingBuffer() = default;
    ~ThreadedRingBuffer() { Destroy(); }
    ThreadedRingBuffer(const ThreadedRingBuffer&) = delete;
    ThreadedRingBuffer& operator=(const ThreadedRingBuffer&) = delete;

    // Replaces whatever the object held. False when the buffer or a semaphore could not be allocated;
    // the object is then as constructed.
    bool Create(Mode mode, uint32_t size);
    // Everything in the memory is readable; the memory stays the caller's.
    void CreateReadOnly(void* memory, uint32_t size);
    void Destroy();
    void ResetPositions();

    // The bytes written so far in kModeGrowable, else the buffer size.
    uint32_t GetCurrentSize() const { return m_Mode == kModeGrowable ? static_cast<uint32_t>(m_WriteOffset) : m_Size; }
    void* GetBuffer() const { return m_Buffer; }
    uint32_t GetMaxChunkSize() const { return m_Size / 2; }

    // The time the reader slept waiting for data since the last reset; the reader's thread only.
    double GetReaderWaitSeconds() const { return m_ReaderWaitSeconds; }
    void ResetReaderWaitSeconds() { m_ReaderWaitSeconds = 0.0; }

    void SetReaderWaitHook(WaitHook hook) { m_ReaderWaitHook = hook; }
    void SetWriterWaitHook(WaitHook hook) { m_WriterWaitHook = hook; }
    void SetReaderPollCallback(PollCallback callback) { m_ReaderPollCallback = callback; }
    // How long either side spins for the other before it sleeps; 0 sleeps at once.
    void SetSpinCount(uint32_t count) { m_SpinCount = count; }

    // Space for size bytes at a power-of-two alignment, padded to a multiple of max(alignment, 4).
    // Waits for the reader in kModeThreaded; null after an error report when the request can never be met.
    void* ReserveWrite(uint32_t size, uint32_t alignment = 4)
    {
        uint64_t offset = AlignOffset(m_WriteOffset, alignment);
        uint64_t end = offset + PaddedSize(size, alignment);
        if (end > m_WriteLimit && !GetWriteSpace(offset, end))
            return nullptr;
        m_WriteOffset = end;
        return m_Buffer + offset;
    }

    // The next size bytes the writer reserved with the same size and alignment; waits for them in
    // kModeThreaded, null after an error report when they can never come.
    const void* ReserveRead(uint32_t size, uint32_t alignment = 4)
    {
        uint64_t offset = AlignOffset(m_ReadOffset, alignment);
        uint64_t end = offset + PaddedSize(size, alignment);
        if (end > m_ReadLimit && !GetReadSpace(offset, end))
            return nullptr;
        m_ReadOffset = end;
        return m_Buffer + offset;
    }

    // Where the writer's next reservation starts and how far reservations go before the slow path: a run
    // of reservations that ends by the limit lands where reserving them one by one would, so the writer may
    // place them itself and move past them with CommitWrite.
    uint64_t WriteOffset() const { return m_WriteOffset; }
    uint64_t WriteLimit() const { return m_WriteLimit; }
    uint8_t* BufferAt(uint64_t offset) const { return m_Buffer + offset; }
    void CommitWrite(uint64_t end) { m_WriteOffset = end; }

    // The slow paths of the reservations, for a request [offset, end) beyond the side's limit: they
    // grow, wrap to the start of the buffer or wait, and move offset and end where the request lands.
    bool GetWriteSpace(uint64_t& offset, uint64_t& end);
    bool GetReadSpace(uint64_t& offset, uint64_t& end);

    [[gnu::always_inline]] void SubmitWrites()
    {
        // A capture publishes after every command, with no other side to order anything for.
        if (m_Mode != kModeThreaded)
            m_PublishedWritePosition.store(m_WriteBase + m_WriteOffset, std::memory_order_relaxed);
        else
            PublishWrites();
    }
    // SubmitWrites for a ring another thread reads while it is written; a growable buffer is read only
    // once its writer is done, so it publishes nothing.
    [[gnu::always_inline]] void SubmitSharedWrites()
    {
        if (m_Mode == kModeThreaded)
            PublishWrites();
    }
    void ReleaseReadData();
    // The writer wakes a reader that sleeps waiting for data, without publishing anything: it looks again
    // and goes on only when it finds published records.
    void WakeReader();

    // A length word, then every chunk of at most chunkSize bytes at the alignment followed by
    // kStreamingMarker, each chunk published on its own so the reader can start on it.
    bool WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    // Takes what WriteStreamingData wrote with the same size, alignment and chunk size; a null
    // destination skips the data.
    bool ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Where a reservation at the alignment starts from the side's offset, and the bytes it takes.
    static uint64_t AlignOffset(uint64_t offset, uint32_t alignment)
    {
        return alignment > 4 ? (offset + alignment - 1) & ~static_cast<uint64_t>(alignment - 1) : offset;
    }
    static uint64_t PaddedSize(uint32_t size, uint32_t alignment)
    {
        const uint64_t unit = alignment > 4 ? alignment : 4;
        return (static_cast<uint64_t>(size) + unit - 1) & ~(unit - 1);
    }

private:
    void PublishWrites();

    void ReleaseStorage();
    bool Grow(uint64_t offset, uint64_t end);
    bool FitsInBuffer(uint64_t offset, uint64_t end) const;
    uint64_t WriteLimitFor(uint64_t writeBase, uint64_t publishedRead) const;
    uint64_t ReadLimitFor(uint64_t readBase, uint64_t publishedWrite) const;
    void SleepWriter(uint64_t seenReadPosition);
    void SleepReader(uint64_t seenWritePosition);
    void Publish(std::atomic<uint64_t>& position, uint64_t value, std::atomic<uint32_t>& otherSleeping,
                 Semaphore* otherSemaphore);
    bool ValidStreamingRequest(uint32_t size, uint32_t alignment, uint32_t chunkSize) const;

    // Shared settings, fixed while the sides run, and the sleep handshake.
    alignas(64) Mode m_Mode = kModeExternalMemory;
    uint8_t* m_Buffer = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_GrowStep = kDefaultGrowStep;
    uint32_t m_SpinCount = kDefaultSpinCount;
    // A buffer from CreateReadOnly is the caller's; one from Create is ours whatever the mode.
    bool m_OwnsBuffer = false;
    Semaphore* m_ReaderSemaphore = nullptr;
    Semaphore* m_WriterSemaphore = nullptr;
    std::atomic<uint32_t> m_WriterSleeping{0};
    std::atomic<uint32_t> m_ReaderSleeping{0};
    double m_ReaderWaitSeconds = 0.0;
    double m_WriterWaitSeconds = 0.0;

    // Positions are logical byte counts (lap base + offset) and only grow; 64 bits so they never wrap.
    alignas(64) std::atomic<uint64_t> m_PublishedReadPosition{0};
    alignas(64) std::atomic<uint64_t> m_PublishedWritePosition{0};

    alignas(64) uint64_t m_ReadOffset = 0;
    uint64_t m_ReadLimit = 0;
    uint64_t m_ReadBase = 0;

    alignas(64) uint64_t m_WriteOffset = 0;
    uint64_t m_WriteLimit = 0;
    uint64_t m_WriteBase = 0;

    alignas(64) WaitHook m_ReaderWaitHook = nullptr;
    WaitHook m_WriterWaitHook = nullptr;
    PollCallback m_ReaderPollCallback = nullptr;
};
