#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/Core/Utilities/Sanitizers.h"
#include "Runtime/Testing/LogCapture.h"

namespace ringbuffertests
{
using Clock = std::chrono::steady_clock;

// Long enough for any wake-up the test waits for; a hang fails instead of blocking the run.
constexpr std::chrono::seconds kPatience{10};

template <typename Predicate> bool WaitUntil(Predicate predicate, Clock::duration patience = kPatience)
{
    const Clock::time_point deadline = Clock::now() + patience;
    while (!predicate())
    {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

void WriteWord(ThreadedRingBuffer& ring, uint32_t value)
{
    void* slot = ring.ReserveWrite(sizeof(value));
    ASSERT_NE(slot, nullptr);
    std::memcpy(slot, &value, sizeof(value));
}

uint32_t ReadWord(ThreadedRingBuffer& ring)
{
    const void* slot = ring.ReserveRead(sizeof(uint32_t));
    uint32_t value = 0;
    if (slot != nullptr)
        std::memcpy(&value, slot, sizeof(value));
    return value;
}

uint8_t PatternByte(uint64_t index)
{
    return static_cast<uint8_t>(index * 131 + (index >> 8));
}

// What the wait hooks saw; hooks are plain functions, so they report here.
std::atomic<int> g_WriterSleeps{0};
std::atomic<int> g_WriterWakes{0};
std::atomic<int> g_ReaderSleeps{0};
std::atomic<int> g_ReaderWakes{0};
std::atomic<bool> g_WaitTotalsGrew{true};
std::atomic<int> g_PollCalls{0};
// Far more polls than the spin count allows without a restart.
constexpr int kManyPolls = 5 * ThreadedRingBuffer::kDefaultSpinCount;

void RecordWake(std::atomic<int>& wakes, double total, double previous)
{
    if (total < previous)
        g_WaitTotalsGrew = false;
    ++wakes;
}

void WriterHook(int sleeping, double total, double previous)
{
    if (sleeping == 1)
        ++g_WriterSleeps;
    else
        RecordWake(g_WriterWakes, total, previous);
}

void ReaderHook(int sleeping, double total, double previous)
{
    if (sleeping == 1)
        ++g_ReaderSleeps;
    else
        RecordWake(g_ReaderWakes, total, previous);
}

// Keeps returning true for as long as it is called: a callback that gave up after some number of polls
// would let the reader fall asleep a spin count later, and whether that happens before the test looks
// would then depend on thread timing.
bool PollKeepsSpinning()
{
    ++g_PollCalls;
    return true;
}

bool PollDeclines()
{
    ++g_PollCalls;
    return false;
}

class RingBufferThreadedTest : public testing::Test
{
protected:
    static constexpr uint32_t kSize = 64;

    void SetUp() override
    {
        g_WriterSleeps = 0;
        g_WriterWakes = 0;
        g_ReaderSleeps = 0;
        g_ReaderWakes = 0;
        g_WaitTotalsGrew = true;
        g_PollCalls = 0;
        ASSERT_TRUE(m_Ring.Create(ThreadedRingBuffer::kModeThreaded, kSize));
        m_Ring.SetWriterWaitHook(&WriterHook);
        m_Ring.SetReaderWaitHook(&ReaderHook);
    }

    ThreadedRingBuffer m_Ring;
};

TEST_F(RingBufferThreadedTest, RequestPastTheEndWrapsToTheStartOnBothSides)
{
    uint8_t* start = static_cast<uint8_t*>(m_Ring.GetBuffer());
    ASSERT_EQ(reinterpret_cast<uintptr_t>(start) % ThreadedRingBuffer::kBufferAlignment, 0u);

    uint8_t* first = static_cast<uint8_t*>(m_Ring.ReserveWrite(40));
    ASSERT_EQ(first, start);
    std::memset(first, 0xA1, 40);
    m_Ring.SubmitWrites();
    EXPECT_EQ(m_Ring.ReserveRead(40), start);
    m_Ring.ReleaseReadData();

    // 40 + 32 passes the end: the record lands at offset 0 and bytes 40..63 of the lap are skipped.
    uint8_t* second = static_cast<uint8_t*>(m_Ring.ReserveWrite(32));
    ASSERT_EQ(second, start);
    for (int i = 0; i < 32; ++i)
        second[i] = static_cast<uint8_t>(i);
    m_Ring.SubmitWrites();
    const uint8_t* read = static_cast<const uint8_t*>(m_Ring.ReserveRead(32));
    ASSERT_EQ(read, start);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(read[i], i);
    m_Ring.ReleaseReadData();

    // The lap continues after the wrapped record, aligned as asked.
    EXPECT_EQ(m_Ring.ReserveWrite(8, 16), start + 32);
    m_Ring.SubmitWrites();
    EXPECT_EQ(m_Ring.ReserveRead(8, 16), start + 32);
    EXPECT_EQ(g_WriterSleeps.load() + g_ReaderSleeps.load(), 0);
}

TEST_F(RingBufferThreadedTest, WriterBlocksOnFullBufferUntilReaderReleases)
{
    std::atomic<bool> done{false};
    std::thread writer(
        [&]
        {
            for (uint32_t i = 0; i < kSize / 4 + 1; ++i)
            {
                WriteWord(m_Ring, i);
                m_Ring.SubmitWrites();
            }
            done = true;
        });

    EXPECT_TRUE(WaitUntil([] { return g_WriterSleeps.load() > 0; }));
    EXPECT_FALSE(done.load());

    EXPECT_EQ(ReadWord(m_Ring), 0u);
    m_Ring.ReleaseReadData();
    EXPECT_TRUE(WaitUntil([&] { return done.load(); }));
    writer.join();

    for (uint32_t i = 1; i < kSize / 4 + 1; ++i)
        EXPECT_EQ(ReadWord(m_Ring), i);
    EXPECT_EQ(g_WriterWakes.load(), g_WriterSleeps.load());
    EXPECT_TRUE(g_WaitTotalsGrew.load());
}

TEST_F(RingBufferThreadedTest, ReaderBlocksOnEmptyBufferUntilWriterSubmits)
{
    std::atomic<uint32_t> received{0};
    std::thread reader([&] { received = ReadWord(m_Ring); });

    EXPECT_TRUE(WaitUntil([] { return g_ReaderSleeps.load() > 0; }));
    EXPECT_EQ(received.load(), 0u);

    // Reserved but not yet submitted data stays invisible.
    WriteWord(m_Ring, 77);
    EXPECT_EQ(received.load(), 0u);
    m_Ring.SubmitWrites();
    EXPECT_TRUE(WaitUntil([&] { return received.load() == 77; }));
    reader.join();
    EXPECT_EQ(g_ReaderWakes.load(), g_ReaderSleeps.load());
}

TEST_F(RingBufferThreadedTest, WakingTheReaderPublishesNothingAndItSleepsAgain)
{
    std::atomic<uint32_t> received{0};
    std::thread reader([&] { received = ReadWord(m_Ring); });

    EXPECT_TRUE(WaitUntil([] { return g_ReaderSleeps.load() == 1; }));
    // Reserved but unsubmitted data stays invisible to the woken reader.
    WriteWord(m_Ring, 31);
    m_Ring.WakeReader();
    EXPECT_TRUE(WaitUntil([] { return g_ReaderSleeps.load() == 2; })) << "woken, found nothing, slept again";
    EXPECT_EQ(g_ReaderWakes.load(), 1);
    EXPECT_EQ(received.load(), 0u);
    // A reader that is awake is left alone.
    m_Ring.SubmitWrites();
    reader.join();
    EXPECT_EQ(received.load(), 31u);
    m_Ring.WakeReader();
    EXPECT_EQ(g_ReaderWakes.load(), 2);
}

TEST_F(RingBufferThreadedTest, PollCallbackReturningTrueKeepsReaderFromSleeping)
{
    m_Ring.SetReaderPollCallback(&PollKeepsSpinning);
    std::atomic<uint32_t> received{0};
    std::thread reader([&] { received = ReadWord(m_Ring); });

    // EXPECT, not ASSERT, in the waits below: the reader thread has to get its data and be joined
    // whatever the outcome.
    EXPECT_TRUE(WaitUntil([] { return g_PollCalls.load() >= kManyPolls; }));
    WriteWord(m_Ring, 5);
    m_Ring.SubmitWrites();
    reader.join();
    EXPECT_EQ(received.load(), 5u);
    EXPECT_EQ(g_ReaderSleeps.load(), 0);
}

TEST_F(RingBufferThreadedTest, PollCallbackReturningFalseStillLetsReaderSleepAfterSpinCount)
{
    m_Ring.SetReaderPollCallback(&PollDeclines);
    std::atomic<uint32_t> received{0};
    std::thread reader([&] { received = ReadWord(m_Ring); });

    EXPECT_TRUE(WaitUntil([] { return g_ReaderSleeps.load() > 0; }));
    // Polled on every spin before going to sleep.
    EXPECT_GE(g_PollCalls.load(), static_cast<int>(ThreadedRingBuffer::kDefaultSpinCount));
    WriteWord(m_Ring, 6);
    m_Ring.SubmitWrites();
    reader.join();
    EXPECT_EQ(received.load(), 6u);
}

// Many small records of changing sizes and alignments through a buffer that holds only a few, so both
// sides keep catching up with each other, wrapping and sleeping. Each side holds back at most one record
// unpublished, which the buffer is large enough to absorb. Sides that never spin sleep at every wait.
TEST_F(RingBufferThreadedTest, SmallRecordsCrossThreadsIntactThroughTinyBuffer)
{
    for (const uint32_t spinCount : {ThreadedRingBuffer::kDefaultSpinCount, 0u})
    {
        SCOPED_TRACE(spinCount);
        ASSERT_TRUE(m_Ring.Create(ThreadedRingBuffer::kModeThreaded, 256));
        m_Ring.SetSpinCount(spinCount);
        const uint32_t records = spinCount == 0 ? 5000 : 50000;
        const auto sizeOf = [](uint32_t record) { return 1 + record * 7 % 29; };
        const auto alignmentOf = [](uint32_t record) { return record % 5 == 0 ? 16u : 4u; };

        std::thread writer(
            [&]
            {
                for (uint32_t record = 0; record < records; ++record)
                {
                    uint8_t* bytes = static_cast<uint8_t*>(m_Ring.ReserveWrite(sizeOf(record), alignmentOf(record)));
                    for (uint32_t i = 0; i < sizeOf(record); ++i)
                        bytes[i] = PatternByte(record + i);
                    if (record % 3 != 1)
                        m_Ring.SubmitWrites();
                }
                m_Ring.SubmitWrites();
            });

        uint32_t bad = 0;
        for (uint32_t record = 0; record < records; ++record)
        {
            const uint8_t* bytes = static_cast<const uint8_t*>(m_Ring.ReserveRead(sizeOf(record), alignmentOf(record)));
            bad += reinterpret_cast<uintptr_t>(bytes) % alignmentOf(record) != 0;
            for (uint32_t i = 0; i < sizeOf(record); ++i)
                bad += bytes[i] != PatternByte(record + i);
            if (record % 2 == 0)
                m_Ring.ReleaseReadData();
        }
        writer.join();
        EXPECT_EQ(bad, 0u);
    }
}

// Each side holds back more than the whole buffer between publishing (the writer submits every 16
// records, the reader releases every 16), so they only get through by publishing whenever they have
// to wait. One side is slowed so that the other keeps catching up and sleeping; the counts are small
// enough for ThreadSanitizer runs.
TEST(RingBufferSoakTest, SidesThatHoldBackMoreThanTheBufferStillGetThroughInOrder)
{
    struct SoakCase
    {
        const char* name;
        bool slowWriter;
    };
    const SoakCase cases[] = {{"slow writer, fast reader", true}, {"fast writer, slow reader", false}};
    constexpr uint32_t kRingSize = 256;
    constexpr uint32_t kRecords = 20000;
    constexpr uint32_t kHoldBack = 16;
    // 8 to 60 bytes, 34 on average: 16 records are about twice the buffer; ~2600 laps.
    const auto sizeOf = [](uint32_t record) { return 8 + record * 13 % 53; };
    const auto alignmentOf = [](uint32_t record) { return record % 7 == 0 ? 8u : 4u; };
    const auto pause = [](uint32_t record)
    {
        if (record % 64 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        else
            std::this_thread::yield();
    };

    for (const SoakCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ThreadedRingBuffer ring;
        ASSERT_TRUE(ring.Create(ThreadedRingBuffer::kModeThreaded, kRingSize));

        std::atomic<bool> writerDone{false};
        std::thread writer(
            [&]
            {
                for (uint32_t record = 0; record < kRecords; ++record)
                {
                    uint8_t* bytes = static_cast<uint8_t*>(ring.ReserveWrite(sizeOf(record), alignmentOf(record)));
                    std::memcpy(bytes, &record, sizeof(record));
                    for (uint32_t i = sizeof(record); i < sizeOf(record); ++i)
                        bytes[i] = PatternByte(record + i);
                    if (record % kHoldBack == kHoldBack - 1)
                        ring.SubmitWrites();
                    if (c.slowWriter)
                        pause(record);
                }
                ring.SubmitWrites();
                writerDone = true;
            });

        std::atomic<uint32_t> received{0};
        std::atomic<uint32_t> outOfOrder{0};
        std::atomic<uint32_t> badBytes{0};
        std::atomic<bool> readerDone{false};
        std::thread reader(
            [&]
            {
                for (uint32_t record = 0; record < kRecords; ++record)
                {
                    const uint8_t* bytes =
                        static_cast<const uint8_t*>(ring.ReserveRead(sizeOf(record), alignmentOf(record)));
                    uint32_t sequence = 0;
                    std::memcpy(&sequence, bytes, sizeof(sequence));
                    outOfOrder += sequence != record;
                    for (uint32_t i = sizeof(record); i < sizeOf(record); ++i)
                        badBytes += bytes[i] != PatternByte(record + i);
                    ++received;
                    if (record % kHoldBack == kHoldBack - 1)
                        ring.ReleaseReadData();
                    if (!c.slowWriter)
                        pause(record);
                }
                ring.ReleaseReadData();
                readerDone = true;
            });

        // Sides that wait for each other forever cannot be joined: end the run with a clear failure.
        if (!WaitUntil([&] { return writerDone.load() && readerDone.load(); }, std::chrono::seconds(120)))
        {
            std::fprintf(stderr, "%s: stuck after %u of %u records\n", c.name, received.load(), kRecords);
            std::abort();
        }
        writer.join();
        reader.join();
        EXPECT_EQ(received.load(), kRecords);
        EXPECT_EQ(outOfOrder.load(), 0u);
        EXPECT_EQ(badBytes.load(), 0u);
    }
}

struct StreamCase
{
    uint32_t size;
    uint32_t alignment;
    uint32_t chunkSize;
    bool skip;
};

TEST_F(RingBufferThreadedTest, StreamingDataArrivesWholeAndKeepsBothSidesInStep)
{
    // The reader holds the length word until the first chunk is through, so chunks stay well below
    // the buffer size.
    ASSERT_TRUE(m_Ring.Create(ThreadedRingBuffer::kModeThreaded, 256));
    const StreamCase cases[] = {
        {0, 4, 16, false},     {5, 1, 3, false},     {1000, 4, 100, false},
        {1000, 16, 64, false}, {777, 64, 50, false}, {1000, 16, 64, true},
    };
    for (const StreamCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " alignment " << c.alignment << " chunk " << c.chunkSize
                                        << " skip " << c.skip);
        std::vector<uint8_t> source(c.size);
        for (uint32_t i = 0; i < c.size; ++i)
            source[i] = PatternByte(i);

        std::atomic<bool> written{false};
        std::thread writer(
            [&]
            {
                written = m_Ring.WriteStreamingData(source.data(), c.size, c.alignment, c.chunkSize);
                WriteWord(m_Ring, 0xC0FFEE);
                m_Ring.SubmitWrites();
            });
        std::vector<uint8_t> target(c.size, 0);
        EXPECT_TRUE(m_Ring.ReadStreamingData(c.skip ? nullptr : target.data(), c.size, c.alignment, c.chunkSize));
        EXPECT_EQ(ReadWord(m_Ring), 0xC0FFEEu);
        m_Ring.ReleaseReadData();
        writer.join();
        EXPECT_TRUE(written.load());
        if (!c.skip)
        {
            EXPECT_EQ(target, source);
        }
    }
}

TEST(RingBufferStreamingTest, BlockLayoutIsLengthThenAlignedChunksEachFollowedByMarker)
{
    ThreadedRingBuffer ring;
    ASSERT_TRUE(ring.Create(ThreadedRingBuffer::kModeGrowable, 0));
    const uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(ring.WriteStreamingData(data, sizeof(data), 16, 8));

    // Length at 0; chunk of 8 at 16 padded to 16; marker at 32; chunk of 2 at 48 padded to 16; marker at 64.
    const uint8_t* bytes = static_cast<const uint8_t*>(ring.GetBuffer());
    const auto wordAt = [bytes](size_t offset)
    {
        uint32_t word;
        std::memcpy(&word, bytes + offset, sizeof(word));
        return word;
    };
    EXPECT_EQ(ring.GetCurrentSize(), 68u);
    EXPECT_EQ(wordAt(0), 10u);
    EXPECT_EQ(std::memcmp(bytes + 16, data, 8), 0);
    EXPECT_EQ(wordAt(32), ThreadedRingBuffer::kStreamingMarker);
    EXPECT_EQ(std::memcmp(bytes + 48, data + 8, 2), 0);
    EXPECT_EQ(wordAt(64), ThreadedRingBuffer::kStreamingMarker);

    uint8_t back[10] = {};
    ASSERT_TRUE(ring.ReadStreamingData(back, sizeof(back), 16, 8));
    EXPECT_EQ(std::memcmp(back, data, sizeof(data)), 0);
}

TEST(RingBufferStreamingTest, ZeroBytesWriteOnlyTheLength)
{
    ThreadedRingBuffer ring;
    ASSERT_TRUE(ring.Create(ThreadedRingBuffer::kModeGrowable, 64));
    ASSERT_TRUE(ring.WriteStreamingData(nullptr, 0, 16, 0));
    EXPECT_EQ(ring.GetCurrentSize(), 4u);
    uint32_t length = 1;
    std::memcpy(&length, ring.GetBuffer(), sizeof(length));
    EXPECT_EQ(length, 0u);
}

struct GrowCase
{
    uint32_t createSize;
    uint32_t filled;
    uint32_t request;
    uint32_t alignment;
    uint32_t expectedSize;
    uint32_t expectedEnd;
};

TEST(RingBufferGrowableTest, RequestBeyondTheSizeGrowsAndKeepsWhatWasWritten)
{
    const GrowCase cases[] = {
        {100, 100, 20, 4, 100 + 8192, 120},
        {100, 100, 20000, 4, 100 + 20000, 20100},
        {0, 0, 4, 4, 8192, 4},
        // The request (10048 bytes once padded) starts at 128, past the old end: size + padded request
        // would stop short of its end.
        {100, 100, 10000, 64, 10176, 10176},
    };
    for (const GrowCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "create " << c.createSize << " request " << c.request << " alignment "
                                        << c.alignment);
        ThreadedRingBuffer ring;
        ASSERT_TRUE(ring.Create(ThreadedRingBuffer::kModeGrowable, c.createSize));
        EXPECT_EQ(ring.GetCurrentSize(), 0u);
        if (c.filled > 0)
        {
            uint8_t* filled = static_cast<uint8_t*>(ring.ReserveWrite(c.filled));
            for (uint32_t i = 0; i < c.filled; ++i)
                filled[i] = PatternByte(i);
        }
        uint8_t* grown = static_cast<uint8_t*>(ring.ReserveWrite(c.request, c.alignment));
        ASSERT_NE(grown, nullptr);
        std::memset(grown, 0xEE, c.request);

        EXPECT_EQ(ring.GetMaxChunkSize(), c.expectedSize / 2);
        EXPECT_EQ(ring.GetCurrentSize(), c.expectedEnd);
        const uint8_t* bytes = static_cast<const uint8_t*>(ring.GetBuffer());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % ThreadedRingBuffer::kBufferAlignment, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % c.alignment, 0u);
        for (uint32_t i = 0; i < c.filled; ++i)
            ASSERT_EQ(bytes[i], PatternByte(i)) << "byte " << i;
    }
}

TEST(RingBufferReadOnlyTest, ReadsAllOfTheMemoryAndLeavesItUntouched)
{
    std::array<uint8_t, 100> memory;
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = PatternByte(i);
    const std::array<uint8_t, 100> original = memory;

    LogCapture log;
    {
        ThreadedRingBuffer ring;
        ring.CreateReadOnly(memory.data(), memory.size());
        EXPECT_EQ(ring.GetBuffer(), memory.data());
        const void* all = ring.ReserveRead(100);
        ASSERT_EQ(all, memory.data());

        // No writer exists to supply more: the read fails instead of waiting forever.
        EXPECT_EQ(ring.ReserveRead(4), nullptr);
        EXPECT_TRUE(log.Contains("the read goes beyond the data in the buffer"));

        ring.Destroy();
        EXPECT_EQ(ring.GetBuffer(), nullptr);
        EXPECT_EQ(ring.GetCurrentSize(), 0u);
    }
    EXPECT_EQ(memory, original);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(RingBufferErrorTest, RequestsThatCanNeverBeMetFailWithAnErrorInsteadOfHanging)
{
    struct ErrorCase
    {
        const char* name;
        ThreadedRingBuffer::Mode mode;
        bool (*attempt)(ThreadedRingBuffer& ring);
        const char* message;
    };
    const ErrorCase cases[] = {
        {"write larger than the buffer", ThreadedRingBuffer::kModeThreaded,
         [](ThreadedRingBuffer& ring) { return ring.ReserveWrite(65) != nullptr; },
         "can never fit into a buffer of 64 bytes"},
        {"read larger than the buffer", ThreadedRingBuffer::kModeThreaded,
         [](ThreadedRingBuffer& ring) { return ring.ReserveRead(128) != nullptr; },
         "can never fit into a buffer of 64 bytes"},
        {"aligned padding larger than the buffer", ThreadedRingBuffer::kModeThreaded,
         [](ThreadedRingBuffer& ring) { return ring.ReserveWrite(40, 128) != nullptr; }, "can never fit"},
        {"single-threaded writer that catches up with its reader", ThreadedRingBuffer::kModeExternalMemory,
         [](ThreadedRingBuffer& ring) { return ring.ReserveWrite(64) != nullptr && ring.ReserveWrite(4) != nullptr; },
         "no free space left for the write"},
        {"streaming chunk size 0", ThreadedRingBuffer::kModeThreaded,
         [](ThreadedRingBuffer& ring)
         {
             const uint8_t data[4] = {};
             return ring.WriteStreamingData(data, 4, 4, 0);
         },
         "chunk size must not be 0"},
        {"streaming alignment not a power of two", ThreadedRingBuffer::kModeThreaded,
         [](ThreadedRingBuffer& ring) { return ring.ReadStreamingData(nullptr, 4, 12, 4); },
         "alignment must be a power of two"},
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ThreadedRingBuffer ring;
        ASSERT_TRUE(ring.Create(c.mode, 64));
        LogCapture log;
        EXPECT_FALSE(c.attempt(ring));
        EXPECT_TRUE(log.Contains(c.message));
    }
}

// A cheap order-sensitive checksum over 64-bit words of a pattern that differs in every word.
struct PatternStream
{
    uint64_t next = 0;
    uint64_t checksum = 0;

    static uint64_t Word(uint64_t index)
    {
        const uint64_t x = index * 0x9E3779B97F4A7C15ull;
        return x ^ (x >> 29);
    }
    void Fill(uint64_t* words, size_t count)
    {
        uint64_t sum = checksum;
        for (size_t i = 0; i < count; ++i)
        {
            words[i] = Word(next + i);
            sum = (sum ^ words[i]) * 0x100000001B3ull;
        }
        next += count;
        checksum = sum;
    }
    void Absorb(const uint64_t* words, size_t count)
    {
        uint64_t sum = checksum;
        for (size_t i = 0; i < count; ++i)
            sum = (sum ^ words[i]) * 0x100000001B3ull;
        next += count;
        checksum = sum;
    }
};

// Runs past the point where 32-bit positions would wrap; the buffer size is no multiple of the chunk,
// so every lap also ends with skipped bytes.
TEST(RingBufferTransferTest, MovesMoreThan4GiBBetweenThreadsWithMatchingChecksum)
{
#if defined(TESSALY_THREAD_SANITIZER)
    GTEST_SKIP() << "too slow under ThreadSanitizer";
#endif
    constexpr uint32_t kRingSize = 4 * 1024 * 1024 + 64;
    constexpr uint32_t kChunk = 256 * 1024;
    constexpr uint64_t kTotal = 4608ull * 1024 * 1024;
    constexpr uint64_t kChunks = kTotal / kChunk;
    constexpr size_t kWords = kChunk / sizeof(uint64_t);

    ThreadedRingBuffer ring;
    ASSERT_TRUE(ring.Create(ThreadedRingBuffer::kModeThreaded, kRingSize));
    PatternStream written;
    std::thread writer(
        [&]
        {
            for (uint64_t chunk = 0; chunk < kChunks; ++chunk)
            {
                written.Fill(static_cast<uint64_t*>(ring.ReserveWrite(kChunk, 8)), kWords);
                ring.SubmitWrites();
            }
        });

    PatternStream read;
    for (uint64_t chunk = 0; chunk < kChunks; ++chunk)
    {
        read.Absorb(static_cast<const uint64_t*>(ring.ReserveRead(kChunk, 8)), kWords);
        ring.ReleaseReadData();
    }
    writer.join();
    EXPECT_EQ(read.next * sizeof(uint64_t), kTotal);
    EXPECT_EQ(read.checksum, written.checksum);
}
} // namespace ringbuffertests
