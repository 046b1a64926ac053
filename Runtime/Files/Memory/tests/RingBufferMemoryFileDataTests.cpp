#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Files/Memory/RingBufferMemoryFileData.h"

namespace
{
constexpr uint64_t kBlock = RingBufferMemoryFileData::kBlockSize;

RingBufferMemoryFileData* NewRingBuffer()
{
    return NewMemoryFileData<RingBufferMemoryFileData>(kMemFile);
}

std::vector<uint8_t> Stream(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 131) ^ (i >> 9));
    return bytes;
}
} // namespace

// One thread feeds the stream in chunks from 1 byte to several blocks while another reads it in
// chunks of other sizes and recycles what it consumed; with the block limit on, the writer has to
// wait for the reader over and over.
TEST(RingBufferMemoryFileData, ReaderGetsEveryByteOfAThreadedFeed)
{
    const uint64_t writeChunks[] = {1, 7, 4096, kBlock - 1, kBlock, kBlock + 1, 100000, 3};
    const uint64_t readChunks[] = {1, 3, 40000, kBlock, 5000, 2 * kBlock + 17};
    for (bool limited : {true, false})
    {
        SCOPED_TRACE(limited ? "limited to 4 blocks" : "unlimited");
        const std::vector<uint8_t> source = Stream(3 * 1024 * 1024 + 123);
        RingBufferMemoryFileData* ring = NewRingBuffer();
        ring->SetUnlimited(!limited);

        std::thread writer(
            [&]
            {
                uint64_t at = 0;
                for (size_t i = 0; at < source.size(); ++i)
                {
                    const uint64_t chunk =
                        std::min<uint64_t>(writeChunks[i % std::size(writeChunks)], source.size() - at);
                    ASSERT_EQ(ring->Write(0, chunk, source.data() + at), chunk);
                    at += chunk;
                }
                ring->FinishWriting();
            });

        std::vector<uint8_t> received(source.size() + 64, 0);
        uint64_t position = 0;
        for (size_t i = 0;; ++i)
        {
            const uint64_t chunk = readChunks[i % std::size(readChunks)];
            const uint64_t count =
                ring->Read(position, std::min<uint64_t>(chunk, received.size() - position), received.data() + position);
            if (count == 0)
                break;
            position += count;
            ring->Discard(position);
        }
        writer.join();

        EXPECT_EQ(position, source.size());
        received.resize(position);
        EXPECT_TRUE(received == source);
        ring->Release();
    }
}

TEST(RingBufferMemoryFileData, BytesBecomeReadableWhenABlockFillsOrTheWritingEnds)
{
    RingBufferMemoryFileData* ring = NewRingBuffer();
    const std::vector<uint8_t> source = Stream(kBlock + 100);
    ASSERT_EQ(ring->Write(0, source.size(), source.data()), source.size());
    EXPECT_EQ(ring->Size(), kBlock);

    std::vector<uint8_t> out(source.size());
    std::thread reader([&] { EXPECT_EQ(ring->Read(0, out.size(), out.data()), out.size()); });
    ring->FinishWriting();
    reader.join();
    EXPECT_TRUE(out == source);

    // At the end of a finished stream there is nothing to wait for.
    uint8_t extra[8];
    EXPECT_EQ(ring->Read(source.size(), sizeof(extra), extra), 0u);
    EXPECT_EQ(ring->Write(0, 1, extra), 0u);

    ring->Discard(kBlock);
    EXPECT_EQ(ring->Read(0, 1, extra), 0u);
    EXPECT_EQ(ring->Read(kBlock, 100, out.data()), 100u);
    ring->Release();
}

TEST(RingBufferMemoryFileData, CancellingReleasesABlockedWriterAndReader)
{
    RingBufferMemoryFileData* ring = NewRingBuffer();
    ring->SetUnlimited(false);
    const std::vector<uint8_t> source = Stream(5 * kBlock);
    uint64_t written = 0;
    // The fifth block needs a free one, which nobody returns.
    std::thread writer([&] { written = ring->Write(0, source.size(), source.data()); });
    ring->SetWaiting(false);
    writer.join();
    EXPECT_EQ(written, 4 * kBlock);

    uint8_t out[16];
    EXPECT_EQ(ring->Read(4 * kBlock, sizeof(out), out), 0u);
    ring->Release();

    RingBufferMemoryFileData* empty = NewRingBuffer();
    uint64_t read = 1;
    std::thread reader([&] { read = empty->Read(0, sizeof(out), out); });
    empty->SetWaiting(false);
    reader.join();
    EXPECT_EQ(read, 0u);
    empty->Release();
}

TEST(RingBufferMemoryFileData, RaisingTheBlockLimitWakesAWaitingWriter)
{
    RingBufferMemoryFileData* ring = NewRingBuffer();
    ring->SetUnlimited(false);
    const std::vector<uint8_t> source = Stream(6 * kBlock);
    std::thread writer(
        [&]
        {
            EXPECT_EQ(ring->Write(0, source.size(), source.data()), source.size());
            ring->FinishWriting();
        });
    ring->SetMaxBlocks(6);
    std::vector<uint8_t> out(source.size());
    EXPECT_EQ(ring->Read(0, out.size(), out.data()), out.size());
    writer.join();
    EXPECT_TRUE(out == source);
    ring->Release();
}
