#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/Files/Memory/MultiBlocksMemoryFileData.h"
#include "Runtime/Files/Memory/SingleBlockMemoryFileData.h"

namespace
{
std::vector<uint8_t> Pattern(size_t size, uint8_t seed = 1)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + seed + (i >> 13));
    return bytes;
}

std::vector<uint8_t> ReadAll(MemoryFileData& data)
{
    std::vector<uint8_t> bytes(data.Size());
    EXPECT_EQ(data.Read(0, bytes.size(), bytes.data()), bytes.size());
    return bytes;
}

// Holds the creator's reference and drops it at the end of the test.
struct DataHandle
{
    explicit DataHandle(MemoryFileData* created) : data(created) {}
    ~DataHandle() { data->Release(); }
    MemoryFileData* operator->() const { return data; }
    MemoryFileData& operator*() const { return *data; }
    MemoryFileData* data;
};

struct DataKind
{
    const char* name;
    std::function<MemoryFileData*()> make;
};

const DataKind kGrowableKinds[] = {
    {"multi-block", [] { return NewMemoryFileData<MultiBlocksMemoryFileData>(kMemFile, kMemoryFileBlockSize); }},
    {"single-block", [] { return NewMemoryFileData<SingleBlockMemoryFileData>(kMemFile, nullptr, 0, false); }},
};
} // namespace

TEST(MemoryFileData, KeepsEveryByteForSizesAroundTheBlockSize)
{
    const size_t sizes[] = {1, 8191, 8192, 8193, 16383, 16384, 16385, 20000};
    for (const DataKind& kind : kGrowableKinds)
    {
        for (size_t size : sizes)
        {
            SCOPED_TRACE(testing::Message() << kind.name << " size " << size);
            DataHandle data(kind.make());
            const std::vector<uint8_t> bytes = Pattern(size);
            // Written in two pieces so that one write crosses a block boundary mid-way.
            const size_t split = size / 3;
            EXPECT_EQ(data->Write(0, split, bytes.data()), split);
            EXPECT_EQ(data->Write(split, size - split, bytes.data() + split), size - split);
            EXPECT_EQ(data->Size(), size);
            EXPECT_EQ(ReadAll(*data), bytes);

            void* locked = nullptr;
            ASSERT_TRUE(data->LockData(locked));
            ASSERT_NE(locked, nullptr);
            EXPECT_EQ(std::memcmp(locked, bytes.data(), size), 0);
            data->UnlockData(locked);

            MemoryFileData* clone = data->Clone();
            ASSERT_NE(clone, nullptr);
            EXPECT_EQ(ReadAll(*clone), bytes);
            clone->Release();
        }
    }
}

TEST(MemoryFileData, BytesNeverWrittenReadAsZeros)
{
    for (const DataKind& kind : kGrowableKinds)
    {
        SCOPED_TRACE(kind.name);
        // Leave garbage where the next blocks are likely to come from.
        for (size_t size : {size_t(kMemoryFileBlockSize), size_t(20001), size_t(40002)})
        {
            void* dirty = AllocateWithLabel(size, 16, kMemFile, 0, __FILE__, __LINE__);
            std::memset(dirty, 0xAB, size);
            FreeWithLabel(dirty, kMemFile);
        }
        DataHandle data(kind.make());
        const uint8_t marker = 0x5A;
        ASSERT_EQ(data->Write(20000, 1, &marker), 1u);
        std::vector<uint8_t> expected(20001, 0);
        expected[20000] = marker;
        EXPECT_EQ(ReadAll(*data), expected);
    }
}

TEST(MemoryFileData, TruncatedBytesDoNotComeBackWhenTheFileGrows)
{
    for (const DataKind& kind : kGrowableKinds)
    {
        SCOPED_TRACE(kind.name);
        DataHandle data(kind.make());
        const std::vector<uint8_t> bytes(10000, 0xEE);
        ASSERT_EQ(data->Write(0, bytes.size(), bytes.data()), bytes.size());
        data->SetLength(100);
        EXPECT_EQ(ReadAll(*data), std::vector<uint8_t>(100, 0xEE));

        // Growing again by a write past the end and by SetLength.
        const uint8_t marker = 1;
        ASSERT_EQ(data->Write(5000, 1, &marker), 1u);
        data->SetLength(9000);
        std::vector<uint8_t> expected(9000, 0);
        std::fill(expected.begin(), expected.begin() + 100, 0xEE);
        expected[5000] = marker;
        EXPECT_EQ(ReadAll(*data), expected);
    }
}

TEST(MemoryFileData, ReadsAtOrPastTheEndCopyNothing)
{
    for (const DataKind& kind : kGrowableKinds)
    {
        SCOPED_TRACE(kind.name);
        DataHandle data(kind.make());
        const std::vector<uint8_t> bytes = Pattern(100);
        ASSERT_EQ(data->Write(0, bytes.size(), bytes.data()), bytes.size());
        const uint64_t positions[] = {100, 101, 9000, UINT64_MAX - 4, UINT64_MAX};
        for (uint64_t position : positions)
        {
            uint8_t out[16];
            std::memset(out, 0xCC, sizeof(out));
            EXPECT_EQ(data->Read(position, sizeof(out), out), 0u) << position;
            EXPECT_EQ(out[0], 0xCC);
        }
        uint8_t tail[16];
        EXPECT_EQ(data->Read(95, sizeof(tail), tail), 5u);
    }
}

TEST(SingleBlockMemoryFileData, WrappedMemoryIsWrittenInPlaceAndNeverGrows)
{
    uint8_t external[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    DataHandle data(NewMemoryFileData<SingleBlockMemoryFileData>(kMemFile, external, sizeof(external), false));
    const uint8_t bytes[5] = {50, 51, 52, 53, 54};
    EXPECT_EQ(data->Write(10, 5, bytes), 0u);
    EXPECT_EQ(data->Write(8, 5, bytes), 2u);
    EXPECT_EQ(external[8], 50);
    EXPECT_EQ(external[9], 51);
    EXPECT_EQ(data->Size(), 10u);
}

TEST(SingleBlockMemoryFileData, OwnedMemoryGrowsAndIsFreedWithTheData)
{
    uint8_t* bytes = static_cast<uint8_t*>(AllocateWithLabel(4, 16, kMemFile, 0, __FILE__, __LINE__));
    std::memcpy(bytes, "abcd", 4);
    DataHandle data(NewMemoryFileData<SingleBlockMemoryFileData>(kMemFile, bytes, 4, true));
    ASSERT_EQ(data->Write(4, 3, "efg"), 3u);
    std::vector<uint8_t> expected = {'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    EXPECT_EQ(ReadAll(*data), expected);
}

TEST(MultiBlocksMemoryFileData, CloneKeepsUnwrittenBlocksEmptyAndIsIndependent)
{
    DataHandle data(NewMemoryFileData<MultiBlocksMemoryFileData>(kMemFile, kMemoryFileBlockSize));
    const uint8_t marker = 7;
    ASSERT_EQ(data->Write(3 * kMemoryFileBlockSize, 1, &marker), 1u);
    DataHandle clone(data->Clone());
    const uint8_t other = 9;
    ASSERT_EQ(clone->Write(0, 1, &other), 1u);

    std::vector<uint8_t> original(3 * kMemoryFileBlockSize + 1, 0);
    original.back() = marker;
    EXPECT_EQ(ReadAll(*data), original);
    original[0] = other;
    EXPECT_EQ(ReadAll(*clone), original);
}
