#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/Math/PackedBitVector.h"

namespace packedbitvectortests
{
struct FloatSizeCase
{
    float low;
    float high;
    int bitSize;
    bool adjust;
    int expectedBits;
};

TEST(PackedBitVector, FloatBitSizeFollowsTheRangeWhenAdjusted)
{
    const FloatSizeCase cases[] = {
        {0.0f, 1.0f, 16, true, 16},
        {0.0f, 8.0f, 16, true, 19},
        {0.0f, 0.5f, 16, true, 15},
        {0.0f, 8.0f, 16, false, 16},
        {-20.0f, 20.0f, 30, true, 32},
        // A tiny range would ask for fewer than no bits.
        {0.0f, 1e-9f, 16, true, 0},
    };
    for (const FloatSizeCase& c : cases)
    {
        const float values[] = {c.low, (c.low + c.high) * 0.5f, c.high};
        PackedFloatVector vector;
        PackedBitVector::PackFloats(vector, values, 1, sizeof(float), 3, c.bitSize, c.adjust);
        EXPECT_EQ(vector.m_BitSize, c.expectedBits) << c.high;
        EXPECT_EQ(vector.m_NumItems, 3u);
        EXPECT_EQ(vector.m_Start, c.low);
        EXPECT_EQ(vector.m_Data.size(), (3u * c.expectedBits + 7) / 8);
    }
}

TEST(PackedBitVector, FloatsRoundTripWithinOneStepInChunks)
{
    // Two floats of interest at the start of every 12-byte chunk; the third is skipped.
    const float source[] = {0.0f, 1.0f, 99.0f, 0.25f, -1.0f, 99.0f, 0.5f, 0.75f, 99.0f};
    PackedFloatVector vector;
    PackedBitVector::PackFloats(vector, source, 2, 3 * sizeof(float), 3, 8, false);
    EXPECT_EQ(vector.m_Range, 2.0f);
    EXPECT_EQ(vector.m_Start, -1.0f);
    float decoded[9] = {};
    ASSERT_TRUE(PackedBitVector::UnpackFloats(vector, decoded, 2, 3 * sizeof(float), 0, PackedBitVector::kAllChunks));
    for (int i = 0; i < 9; i++)
    {
        if (i % 3 == 2)
            EXPECT_EQ(decoded[i], 0.0f);
        else
            EXPECT_NEAR(decoded[i], source[i], 1.01 / 255.0) << i;
    }
    // From item 2 on, one chunk: the second chunk's values.
    float part[2] = {};
    ASSERT_TRUE(PackedBitVector::UnpackFloats(vector, part, 2, 2 * sizeof(float), 2, 1));
    EXPECT_NEAR(part[0], 0.25f, 1.0 / 255.0);
    EXPECT_NEAR(part[1], -1.0f, 1.0 / 255.0);
}

TEST(PackedBitVector, EqualFloatsStoreNoBitsAndDecodeExactly)
{
    const float values[] = {3.5f, 3.5f, 3.5f, 3.5f};
    PackedFloatVector vector;
    PackedBitVector::PackFloats(vector, values, 4, 4 * sizeof(float), 1, 20, false);
    EXPECT_EQ(vector.m_BitSize, 0);
    EXPECT_TRUE(vector.m_Data.empty());
    float decoded[4] = {};
    ASSERT_TRUE(PackedBitVector::UnpackFloats(vector, decoded, 4, 4 * sizeof(float), 0, PackedBitVector::kAllChunks));
    for (float v : decoded)
        EXPECT_EQ(v, 3.5f);
}

TEST(PackedBitVector, NoFloatsKeepTheInfiniteBoundsAndTheGivenSize)
{
    PackedFloatVector vector;
    PackedBitVector::PackFloats(vector, nullptr, 3, 12, 0, 20, false);
    EXPECT_EQ(vector.m_NumItems, 0u);
    EXPECT_EQ(vector.m_Start, INFINITY);
    EXPECT_EQ(vector.m_Range, -INFINITY);
    EXPECT_EQ(vector.m_BitSize, 20);
    EXPECT_TRUE(vector.m_Data.empty());
}

TEST(PackedBitVector, ThirtyTwoBitFloatsKeepTheTopOfTheRange)
{
    const float values[] = {0.0f, 1.0f};
    PackedFloatVector vector;
    PackedBitVector::PackFloats(vector, values, 1, sizeof(float), 2, 32, false);
    ASSERT_EQ(vector.m_BitSize, 32);
    uint32_t top;
    std::memcpy(&top, vector.m_Data.data() + 4, 4);
    EXPECT_EQ(top, 0xFFFFFFFFu);
    float decoded[2];
    ASSERT_TRUE(PackedBitVector::UnpackFloats(vector, decoded, 1, sizeof(float), 0, PackedBitVector::kAllChunks));
    EXPECT_EQ(decoded[1], 1.0f);
}

TEST(PackedBitVector, IntsTakeTheWidthOfTheLargestAndPackLeastSignificantFirst)
{
    const uint32_t values[] = {1, 0, 5, 2};
    PackedIntVector vector;
    PackedBitVector::PackInts(vector, values, 4);
    EXPECT_EQ(vector.m_BitSize, 3);
    // 001 000 101 010 → bits 0-11: 1, 0,0, 0,0,0, 1,0,1, 0,1,0.
    ASSERT_EQ(vector.m_Data.size(), 2u);
    EXPECT_EQ(vector.m_Data[0], 0x41);
    EXPECT_EQ(vector.m_Data[1], 0x05);
    uint32_t decoded[4] = {};
    ASSERT_TRUE(PackedBitVector::UnpackInts(vector, decoded));
    EXPECT_EQ(std::vector<uint32_t>(decoded, decoded + 4), std::vector<uint32_t>(values, values + 4));

    const uint16_t indices[] = {40000, 3, 0};
    PackedIntVector index;
    PackedBitVector::PackInts16(index, indices, 3);
    EXPECT_EQ(index.m_BitSize, 16);
    uint16_t back[3] = {};
    ASSERT_TRUE(PackedBitVector::UnpackInts16(index, back));
    EXPECT_EQ(back[0], 40000);
    EXPECT_EQ(back[1], 3);

    const uint16_t zeros[] = {0, 0};
    PackedBitVector::PackInts16(index, zeros, 2);
    EXPECT_EQ(index.m_BitSize, 0);
    EXPECT_TRUE(index.m_Data.empty());
}

TEST(PackedBitVector, UnpackingRefusesShortDataOversizedBitsAndItemsBeyondTheCount)
{
    const uint32_t values[] = {7, 7, 7, 7, 7};
    PackedIntVector ints;
    PackedBitVector::PackInts(ints, values, 5);
    uint32_t decoded[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    ints.m_NumItems = 6;
    EXPECT_FALSE(PackedBitVector::UnpackInts(ints, decoded));
    ints.m_NumItems = 5;
    ints.m_BitSize = 33;
    EXPECT_FALSE(PackedBitVector::UnpackInts(ints, decoded));
    EXPECT_EQ(decoded[0], 1u);

    const float floats[] = {0.0f, 1.0f, 2.0f};
    PackedFloatVector vector;
    PackedBitVector::PackFloats(vector, floats, 1, sizeof(float), 3, 8, false);
    float out[4] = {};
    EXPECT_FALSE(PackedBitVector::UnpackFloats(vector, out, 2, 8, 0, 2));
    EXPECT_FALSE(PackedBitVector::UnpackFloats(vector, out, 1, 4, 2, 2));
    vector.m_Data.resize(2);
    EXPECT_FALSE(PackedBitVector::UnpackFloats(vector, out, 1, 4, 0, PackedBitVector::kAllChunks));

    PackedQuatVector quats;
    quats.m_NumItems = 2;
    quats.m_Data.resize_fill(7, 0);
    Quaternionf q[2];
    EXPECT_FALSE(PackedBitVector::UnpackQuaternions(quats, q));
}

uint32_t ReadBits(const PackedQuatVector& vector, uint32_t first, uint32_t count)
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < count; i++)
        value |= ((vector.m_Data[(first + i) / 8] >> ((first + i) % 8)) & 1u) << i;
    return value;
}

TEST(PackedBitVector, IdentityQuaternionStoresItsZerosAtTheMiddleCodes)
{
    const Quaternionf identity = Quaternionf::Identity();
    PackedQuatVector vector;
    PackedBitVector::PackQuaternions(vector, &identity, 1);
    ASSERT_EQ(vector.m_Data.size(), 4u);
    EXPECT_EQ(ReadBits(vector, 0, 3), 3u);
    // After w comes x in 9 bits, then y and z in 10.
    EXPECT_EQ(ReadBits(vector, 3, 9), 255u);
    EXPECT_EQ(ReadBits(vector, 12, 10), 511u);
    EXPECT_EQ(ReadBits(vector, 22, 10), 511u);
    Quaternionf decoded;
    ASSERT_TRUE(PackedBitVector::UnpackQuaternions(vector, &decoded));
    EXPECT_FLOAT_EQ(decoded.x, static_cast<float>(255 / 255.5 - 1.0));
    EXPECT_FLOAT_EQ(decoded.y, static_cast<float>(511 / 511.5 - 1.0));
    EXPECT_FLOAT_EQ(decoded.w, std::sqrt(1.0f - decoded.x * decoded.x - decoded.y * decoded.y - decoded.z * decoded.z));
    // Truncation biases every kept component slightly downwards.
    EXPECT_NEAR(decoded.x, -0.0019569f, 1e-7f);
    EXPECT_NEAR(decoded.z, -0.0009775f, 1e-7f);
    EXPECT_NEAR(decoded.w, 0.9999971f, 1e-7f);
}

TEST(PackedBitVector, QuaternionCodesNameTheLargestComponentAndItsSign)
{
    const Quaternionf values[] = {
        {0.5f, 0.5f, 0.5f, 0.5f}, {0.1f, -0.9f, 0.3f, 0.3f}, {-0.0f, 0.0f, 0.0f, 0.0f}, {-0.8f, 0.0f, 0.6f, 0.0f}};
    PackedQuatVector vector;
    PackedBitVector::PackQuaternions(vector, values, 4);
    EXPECT_EQ(ReadBits(vector, 0, 3), 0u);
    EXPECT_EQ(ReadBits(vector, 32, 3), 5u);
    EXPECT_EQ(ReadBits(vector, 64, 3), 0u);
    EXPECT_EQ(ReadBits(vector, 96, 3), 4u);
    Quaternionf decoded[4];
    ASSERT_TRUE(PackedBitVector::UnpackQuaternions(vector, decoded));
    EXPECT_NEAR(decoded[1].y, -0.9f, 0.01f);
    EXPECT_NEAR(decoded[1].x, 0.1f, 0.01f);
    EXPECT_NEAR(decoded[3].x, -0.8f, 0.01f);
}

TEST(PackedBitVector, MalformedQuaternionGivesAZeroLargestComponentNotNaN)
{
    // Code 3 with every other component at its top code, 1 each: their squares sum to 3.
    PackedQuatVector vector;
    vector.m_NumItems = 1;
    vector.m_Data.resize_fill(4, 0xFF);
    vector.m_Data[0] = 0xFB;
    Quaternionf decoded;
    ASSERT_TRUE(PackedBitVector::UnpackQuaternions(vector, &decoded));
    EXPECT_EQ(decoded.w, 0.0f);
    EXPECT_EQ(decoded.x, 1.0f);
}
} // namespace packedbitvectortests
