#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Serialize/BlobWrite.h"

namespace
{
int64_t ReadOffset(const dynamic_array<uint8_t>& buffer, size_t position, size_t width)
{
    if (width == 8)
    {
        int64_t value;
        std::memcpy(&value, buffer.data() + position, 8);
        return value;
    }
    int32_t value;
    std::memcpy(&value, buffer.data() + position, 4);
    return value;
}

// A structure of a count and an offset pointer to that many ints, as the animation routines write it.
void WriteArray(BlobWrite& writer, const int32_t* values, uint32_t count, BlobWrite::OffsetPtrRecord& record)
{
    writer.TransferOffsetPtr(values != nullptr, record, 4);
    if (!writer.AllocateNext())
        return;
    writer.Reserve(count * sizeof(int32_t), values, 4);
    for (uint32_t i = 0; i < count; i++)
        writer.Transfer(values[i]);
    writer.Pop();
    writer.ReduceCopy(record, 4);
}

TEST(BlobWrite, OffsetPointerWidthFollowsTheTargetPlatform)
{
    for (const auto& [platform, width] :
         std::vector<std::pair<int32_t, size_t>>{{9, 4}, {19, 8}, {-2, 8}, {24, 8}, {25, 8}, {2, 4}})
    {
        dynamic_array<uint8_t> buffer(kMemTempAlloc);
        BlobWrite writer(buffer, 0, platform);
        const int32_t values[] = {5, 6};
        writer.Reserve(16, nullptr, 8);
        writer.Transfer<uint32_t>(2);
        BlobWrite::OffsetPtrRecord record;
        WriteArray(writer, values, 2, record);
        writer.Pop();
        const size_t field = record.fieldPosition;
        EXPECT_EQ(field, width == 8 ? 8u : 4u) << platform;
        EXPECT_EQ(field + ReadOffset(buffer, field, width), 16u) << platform;
        EXPECT_EQ(buffer.size(), 24u) << platform;
    }
}

TEST(BlobWrite, NullPointerWritesZeroAndNoRegion)
{
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    BlobWrite writer(buffer, 0, 9);
    writer.Reserve(8, nullptr, 4);
    writer.Transfer<uint32_t>(0);
    BlobWrite::OffsetPtrRecord record;
    WriteArray(writer, nullptr, 0, record);
    EXPECT_FALSE(writer.AllocateNext());
    EXPECT_EQ(record.fieldPosition, BlobWrite::kNullRecord);
    EXPECT_EQ(record.targetPosition, BlobWrite::kNullRecord);
    EXPECT_EQ(ReadOffset(buffer, 4, 4), 0);
    EXPECT_EQ(buffer.size(), 8u);
}

TEST(BlobWrite, FoldingLeavesOneCopyForIdenticalSubArrays)
{
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    BlobWrite writer(buffer, 0, 9);
    writer.SetReduceCopy(true);
    const int32_t values[] = {1, 2};
    writer.Reserve(8, nullptr, 4);
    BlobWrite::OffsetPtrRecord first;
    BlobWrite::OffsetPtrRecord second;
    WriteArray(writer, values, 2, first);
    WriteArray(writer, values, 2, second);
    writer.Pop();
    EXPECT_EQ(buffer.size(), 16u);
    EXPECT_EQ(0 + ReadOffset(buffer, 0, 4), 8);
    EXPECT_EQ(4 + ReadOffset(buffer, 4, 4), 8);

    dynamic_array<uint8_t> unfolded(kMemTempAlloc);
    BlobWrite plain(unfolded, 0, 9);
    plain.Reserve(8, nullptr, 4);
    WriteArray(plain, values, 2, first);
    WriteArray(plain, values, 2, second);
    plain.Pop();
    EXPECT_EQ(unfolded.size(), 24u);
}

TEST(BlobWrite, SwappedFlagStoresBigEndianValues)
{
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    BlobWrite writer(buffer, 0x200, 9);
    writer.Reserve(8, nullptr, 4);
    writer.Transfer<uint32_t>(1);
    writer.Transfer<uint16_t>(0x0102);
    writer.Pop();
    const uint8_t expected[] = {0, 0, 0, 1, 1, 2, 0, 0};
    ASSERT_EQ(buffer.size(), sizeof(expected));
    EXPECT_EQ(std::memcmp(buffer.data(), expected, sizeof(expected)), 0);
}
} // namespace
