#include <gtest/gtest.h>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Networking/NetworkStatePacker.h"

namespace
{
template <typename T> std::vector<uint8_t> Record(std::initializer_list<T> values)
{
    std::vector<uint8_t> record;
    for (T value : values)
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
        record.insert(record.end(), bytes, bytes + sizeof value);
    }
    return record;
}

struct FloatCase
{
    float value, previous, maxDelta;
    uint32_t bits;
    float recorded;
};

TEST(NetworkStatePacker, UnchangedFloatsCostOneBitAndRecordWhatWasLastSent)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FloatCase cases[] = {
        {1.0f, 1.0f, 0.0f, 1, 1.0f},   {1.0f, 0.99f, 0.1f, 1, 0.99f}, {1.0f, 0.8f, 0.1f, 33, 1.0f},
        {1.0f, 1.0f, -1.0f, 33, 1.0f}, {nan, 1.0f, 10.0f, 33, nan},
    };
    for (const FloatCase& c : cases)
    {
        raknet::BitStream stream;
        std::vector<uint8_t> previous = Record<float>({c.previous}), record;
        NetworkStatePacker packer(stream, false, previous, record);
        float value = c.value;
        packer.SerializeFloat(value, c.maxDelta);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.bits) << c.value << " " << c.previous;
        EXPECT_EQ(packer.IsDifferent(), c.bits > 1);
        ASSERT_EQ(record.size(), 4u);
        EXPECT_EQ(std::memcmp(record.data(), Record<float>({c.recorded}).data(), 4), 0);
    }
}

TEST(NetworkStatePacker, DriftBelowTheDeltaAccumulatesUntilItPasses)
{
    std::vector<uint8_t> previous = Record<float>({0.0f}), record;
    std::vector<int> sentAt;
    for (int step = 1; step <= 6; ++step)
    {
        raknet::BitStream stream;
        NetworkStatePacker packer(stream, false, previous, record);
        float value = 0.04f * step;
        packer.SerializeFloat(value, 0.1f);
        if (packer.IsDifferent())
            sentAt.push_back(step);
        std::swap(previous, record);
    }
    // 0.12 is the first more than 0.1 from the recorded 0; then 0.24 the first more than 0.1 from 0.12.
    EXPECT_EQ(sentAt, (std::vector<int>{3, 6}));
}

TEST(NetworkStatePacker, DeltaRoundTripReproducesValuesAndRecords)
{
    std::vector<uint8_t> writerPrevious, writerRecord, readerPrevious, readerRecord;
    for (int message = 0; message < 3; ++message)
    {
        raknet::BitStream stream;
        bool flag = message == 1;
        int32_t count = message == 2 ? 9 : 4;
        Vector3f position{1.0f, 2.0f, float(message)};
        NetworkViewID id{0, 40, kAllocatedViewID};
        std::string name = message == 0 ? "first" : "second";
        {
            NetworkStatePacker writer(stream, false, writerPrevious, writerRecord);
            writer.SerializeBool(flag);
            writer.SerializeInt(count);
            writer.SerializeVector3(position, 0.0f);
            writer.SerializeViewID(id);
            writer.SerializeString(name);
        }
        bool readFlag = !flag;
        int32_t readCount = 0;
        Vector3f readPosition{};
        NetworkViewID readID;
        std::string readName;
        NetworkStatePacker reader(stream, true, readerPrevious, readerRecord);
        reader.SerializeBool(readFlag);
        reader.SerializeInt(readCount);
        reader.SerializeVector3(readPosition, 0.0f);
        reader.SerializeViewID(readID);
        reader.SerializeString(readName);
        EXPECT_TRUE(reader.IsOk());
        EXPECT_EQ(readFlag, flag);
        EXPECT_EQ(readCount, count);
        EXPECT_EQ(readPosition.z, position.z);
        EXPECT_EQ(readID, id);
        EXPECT_EQ(readName, name);
        EXPECT_EQ(readerRecord, writerRecord) << message;
        std::swap(writerPrevious, writerRecord);
        std::swap(readerPrevious, readerRecord);
    }
}

TEST(NetworkStatePacker, BoolsAndUnchangedStringsAreOneBit)
{
    std::vector<uint8_t> previous = {1, 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'}, record;
    raknet::BitStream stream;
    NetworkStatePacker packer(stream, false, previous, record);
    bool flag = false;
    packer.SerializeBool(flag);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
    EXPECT_TRUE(packer.IsDifferent());
    std::string text = "hello";
    packer.SerializeString(text);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 2u);
    EXPECT_EQ(record, (std::vector<uint8_t>{0, 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'}));
}

TEST(NetworkStatePacker, ExhaustedStreamGivesPreviousValuesAndNotOk)
{
    std::vector<uint8_t> previous = Record<int32_t>({7, 8}), record;
    raknet::BitStream empty;
    NetworkStatePacker reader(empty, true, previous, record);
    int32_t a = 0, b = 0;
    reader.SerializeInt(a);
    reader.SerializeInt(b);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    EXPECT_FALSE(reader.IsOk());
    EXPECT_EQ(record, previous);
}

TEST(NetworkStatePacker, AShortPreviousRecordGivesZeros)
{
    std::vector<uint8_t> previous = Record<int32_t>({7}), record;
    raknet::BitStream stream;
    stream.WriteBit(false);
    stream.WriteBit(false);
    stream.WriteBit(false);
    NetworkStatePacker reader(stream, true, previous, record);
    int32_t a = -1, b = -1;
    std::string text = "x";
    reader.SerializeInt(a);
    reader.SerializeInt(b);
    reader.SerializeString(text);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(reader.IsOk());
}

// A stored string length past the record's end ends the record: every later value reads as absent,
// never from bytes inside the record again nor from past its end.
TEST(NetworkStatePacker, ADamagedStringLengthEndsThePreviousRecord)
{
    std::vector<uint8_t> previous = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0};
    enum Kind
    {
        kText,
        kNumber
    };
    const std::vector<Kind> sequences[] = {{kText, kNumber, kNumber, kText}, {kText, kText, kNumber}};
    for (const std::vector<Kind>& sequence : sequences)
    {
        raknet::BitStream unchanged;
        for (size_t i = 0; i < sequence.size(); ++i)
            unchanged.WriteBit(false);
        std::vector<uint8_t> record;
        NetworkStatePacker reader(unchanged, true, previous, record);
        for (size_t i = 0; i < sequence.size(); ++i)
        {
            if (sequence[i] == kText)
            {
                std::string text = "x";
                reader.SerializeString(text);
                EXPECT_EQ(text, "") << i;
            }
            else
            {
                int32_t number = -1;
                reader.SerializeInt(number);
                EXPECT_EQ(number, 0) << i;
            }
        }
        EXPECT_TRUE(reader.IsOk());
        EXPECT_EQ(record, std::vector<uint8_t>(4 * sequence.size(), 0));
    }
}

TEST(NetworkStatePacker, WithoutARecordValuesGoInFull)
{
    raknet::BitStream stream;
    {
        NetworkStatePacker writer(stream, false);
        int16_t s = -3;
        uint8_t byte = 0xAB;
        float f = 2.5f;
        uint8_t block[3] = {1, 2, 3};
        writer.SerializeShort(s);
        writer.SerializeByte(byte);
        writer.SerializeFloat(f, 100.0f);
        writer.SerializeBytes(block, 3);
        EXPECT_TRUE(writer.IsDifferent());
    }
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 16u + 8 + 32 + 24);
    NetworkStatePacker reader(stream, true);
    int16_t s = 0;
    uint8_t byte = 0;
    float f = 0;
    uint8_t block[3] = {};
    reader.SerializeShort(s);
    reader.SerializeByte(byte);
    reader.SerializeFloat(f, 0.0f);
    reader.SerializeBytes(block, 3);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(s, -3);
    EXPECT_EQ(byte, 0xAB);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(block[2], 3);
    reader.SerializeBytes(block, 1);
    EXPECT_FALSE(reader.IsOk());
}
} // namespace
