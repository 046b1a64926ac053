#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/BlockCacheReader.h"
#include "Runtime/Transfer/BlockCacheWriter.h"
#include "Runtime/Transfer/BlockMemoryCacheWriter.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/MemoryCacherReadBlocks.h"

namespace streamcachetests
{
dynamic_array<uint8_t> Counting(size_t size)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.resize(size);
    for (size_t i = 0; i < size; i++)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return bytes;
}

// A store over memory with a chosen block size that counts block locks and direct reads.
class CountingReader : public CacheReaderBase
{
public:
    CountingReader(dynamic_array<uint8_t>& data, size_t blockSize) : m_Data(data), m_BlockSize(blockSize) {}

    void DirectRead(void* destination, size_t position, size_t size) override
    {
        directBytes += size;
        std::memcpy(destination, m_Data.data() + position, size);
    }
    void LockCacheBlock(int block, uint8_t** begin, uint8_t** end) override
    {
        locks++;
        const size_t start = static_cast<size_t>(block) * m_BlockSize;
        *begin = m_Data.data() + start;
        *end = *begin + std::min(m_BlockSize, m_Data.size() - start);
    }
    void UnlockCacheBlock(int) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    const char* GetPathName() const override { return "counting"; }
    size_t GetFileLength() const override { return m_Data.size(); }

    int locks = 0;
    size_t directBytes = 0;

private:
    dynamic_array<uint8_t>& m_Data;
    size_t m_BlockSize;
};
} // namespace streamcachetests

using namespace streamcachetests;

TEST(BlockCacheReader, ValueAcrossABlockEdgeIsAssembledFromBothBlocks)
{
    dynamic_array<uint8_t> bytes = Counting(600);
    MemoryCacheReader store(bytes);
    BlockCacheReader reader;
    reader.InitRead(store, 0, bytes.size());
    reader.SetAbsolutePosition(254);
    uint32_t value = 0;
    reader.ReadValue(value);
    uint32_t expected;
    std::memcpy(&expected, bytes.data() + 254, 4);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(reader.GetPosition(), 258u);
    EXPECT_EQ(reader.m_BlockBegin, bytes.data() + 256) << "the cursor sits in the second block";
    EXPECT_EQ(store.GetLockCount(), 1);
    reader.End();
    EXPECT_EQ(store.GetLockCount(), 0);
}

TEST(BlockCacheReader, ReadEndingAtTheBlockEndStaysInTheBlock)
{
    dynamic_array<uint8_t> bytes = Counting(600);
    CountingReader store(bytes, 256);
    BlockCacheReader reader;
    reader.InitRead(store, 0, bytes.size());
    reader.SetAbsolutePosition(252);
    const int locks = store.locks;
    uint32_t value;
    reader.ReadValue(value);
    EXPECT_EQ(store.locks, locks);
    EXPECT_EQ(reader.GetPosition(), 256u);
}

TEST(BlockCacheReader, LargeReadMovesWholeBlocksDirectly)
{
    dynamic_array<uint8_t> bytes = Counting(30000);
    CountingReader store(bytes, 7168);
    BlockCacheReader reader;
    reader.InitRead(store, 0, bytes.size());
    std::vector<uint8_t> out(20000);
    reader.Read(out.data(), out.size());
    EXPECT_EQ(store.directBytes, 14336u);
    EXPECT_EQ(reader.GetPosition(), 20000u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin()));

    // From an unaligned start the head comes through the cache first.
    reader.SetAbsolutePosition(100);
    reader.Read(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 100));
    EXPECT_EQ(reader.End(), 20100u);
}

// An empty source hands out no block at all: reading nothing from it, into nothing, still succeeds,
// and a value past its end reads as zero.
TEST(BlockCacheReader, ReadingNothingFromAnEmptySourceSucceedsWithoutABlock)
{
    dynamic_array<uint8_t> empty(kMemTempAlloc);
    MemoryCacheReader store(empty);
    LogCapture log;
    BlockCacheReader reader;
    reader.InitRead(store, 0, 0);
    ASSERT_EQ(reader.m_ReadPosition, nullptr);
    reader.Read(nullptr, 0);
    EXPECT_TRUE(reader.TryRead(nullptr, 0));
    EXPECT_EQ(reader.GetPosition(), 0u);
    EXPECT_FALSE(reader.IsOutOfBounds());
    int32_t value = -1;
    reader.ReadValue(value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(reader.IsOutOfBounds());
    reader.Read(nullptr, 0);
    EXPECT_EQ(reader.End(), 0u);
    // Past the file and past the range.
    EXPECT_EQ(log.Count("[Position out of bounds!]"), 2);
}

// A span lies in the block or is copied across the block's edge; a span or a tried read is refused
// outside the range with nothing read and nothing reported.
TEST(BlockCacheReader, ASpanComesFromTheBlockOrAcrossItsEdgeAndIsRefusedPastTheRange)
{
    dynamic_array<uint8_t> bytes = Counting(600);
    MemoryCacheReader store(bytes);
    LogCapture log;
    BlockCacheReader reader;
    reader.InitRead(store, 0, 300);
    uint8_t scratch[64] = {};
    reader.SetAbsolutePosition(200);
    EXPECT_EQ(reader.ReadSpan(40, scratch), bytes.data() + 200);
    EXPECT_EQ(reader.GetPosition(), 240u);

    const uint8_t* across = reader.ReadSpan(40, scratch);
    EXPECT_EQ(across, scratch);
    EXPECT_TRUE(std::equal(scratch, scratch + 40, bytes.data() + 240));
    EXPECT_EQ(reader.GetPosition(), 280u);
    EXPECT_EQ(reader.m_BlockBegin, bytes.data() + 256);

    reader.SetAbsolutePosition(250);
    EXPECT_EQ(reader.ReadSpan(51, scratch), nullptr) << "one byte past the range";
    EXPECT_FALSE(reader.TryRead(scratch, 51));
    EXPECT_EQ(reader.GetPosition(), 250u);
    uint8_t out[50] = {};
    EXPECT_TRUE(reader.TryRead(out, 50));
    EXPECT_TRUE(std::equal(out, out + 50, bytes.data() + 250));
    EXPECT_EQ(reader.GetPosition(), 300u);
    EXPECT_FALSE(reader.IsOutOfBounds());
    EXPECT_EQ(log.Count(""), 0);
    reader.End();
    EXPECT_EQ(store.GetLockCount(), 0);
}

TEST(BlockCacheReader, ReadPastTheRangeReportsOnceAndYieldsZerosFromThenOn)
{
    dynamic_array<uint8_t> bytes = Counting(600);
    MemoryCacheReader store(bytes);
    LogCapture log;
    BlockCacheReader reader;
    // The range ends inside a later block: its inline path must stop there too.
    reader.InitRead(store, 0, 300);
    uint8_t skip[296];
    reader.Read(skip, sizeof(skip));
    uint32_t first = 1;
    uint32_t second = 1;
    uint32_t third = 1;
    reader.ReadValue(first);
    reader.ReadValue(second);
    reader.ReadValueAt(third, 254);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(third, 0u) << "once out of bounds, reads inside the range give zeros too";
    EXPECT_TRUE(reader.IsOutOfBounds());
    EXPECT_EQ(
        log.Count(
            "The file 'MemoryStream' is corrupted! Remove it and launch tessaly again!\n[Position out of bounds!]"),
        1);
    EXPECT_EQ(reader.End(), 300u);
}

TEST(BlockCacheWriter, WriteEndingAtTheBlockEndMovesToTheNextBlock)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter store(bytes);
    BlockCacheWriter writer;
    writer.InitWrite(store);
    std::vector<uint8_t> head(252, 0x11);
    writer.Write(head.data(), head.size());
    writer.WriteValue(uint32_t(0x44332211));
    EXPECT_EQ(writer.GetPosition(), 256u);
    EXPECT_EQ(writer.m_WritePosition, writer.m_BlockBegin);
    EXPECT_EQ(bytes.size(), 512u);

    writer.WriteByte(7);
    writer.WriteByte(8);
    writer.WriteByte(9);
    writer.WriteByte(10);
    writer.WriteByte(11);
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 264u);
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 264u);
    ASSERT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(bytes.size(), 264u);
    EXPECT_EQ(bytes.capacity(), 264u);
    EXPECT_EQ(bytes[255], 0x44);
    EXPECT_EQ(bytes[260], 11);
    EXPECT_EQ(bytes[263], 0);
}

TEST(BlockCacheWriter, MemoryWriterIsCutToTheExactLength)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter store(bytes);
    BlockCacheWriter writer;
    writer.InitWrite(store);
    dynamic_array<uint8_t> data = Counting(300);
    writer.Write(data.data(), data.size());
    ASSERT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes.capacity(), 300u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data.begin()));
}

TEST(BlockMemoryCacheWriter, KeepsTheBlocksOfTheLengthAndReadsBackAcrossThem)
{
    BlockMemoryCacheWriter store(kMemTempAlloc);
    BlockCacheWriter writer;
    writer.InitWrite(store);
    dynamic_array<uint8_t> data = Counting(1000);
    writer.Write(data.data(), data.size());
    ASSERT_TRUE(store.CompleteWriting(600));
    EXPECT_EQ(store.GetBlockCount(), 3u);
    EXPECT_EQ(store.GetFileLength(), 600u);

    MemoryCacherReadBlocks blocks(store.GetBlocks(), 600, 256);
    uint8_t out[600];
    blocks.DirectRead(out, 0, sizeof(out));
    EXPECT_TRUE(std::equal(out, out + 600, data.begin()));
    BlockCacheReader reader;
    reader.InitRead(blocks, 10, 590);
    reader.Read(out, 590);
    EXPECT_TRUE(std::equal(out, out + 590, data.begin() + 10));
    EXPECT_EQ(reader.End(), 600u);
}

TEST(CacheStores, AddressOfMemoryOnlyWhereTheSourceIsOneRange)
{
    LogCapture log;
    dynamic_array<uint8_t> bytes = Counting(10);
    MemoryCacheReader reader(bytes);
    EXPECT_EQ(reader.GetAddressOfMemory(), bytes.data());
    MemoryCacheWriter writer(bytes);
    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    EXPECT_EQ(writer.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(blocks.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.Count("GetAddressOfMemory called on CacheWriterBase which does not support it"), 2);
}
