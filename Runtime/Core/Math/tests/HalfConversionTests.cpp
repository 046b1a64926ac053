#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <cstring>

#include "Runtime/Core/Math/HalfConversion.h"

namespace
{
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

float FromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Every half in one run: eight at a time, and the last few alone.
TEST(HalfConversion, ARunOfHalvesConvertsAsEachHalfDoesAlone)
{
    std::vector<uint16_t> halves(65536 + 5);
    for (size_t i = 0; i < halves.size(); ++i)
        halves[i] = static_cast<uint16_t>(i);
    std::vector<float> floats(halves.size());
    HalvesToFloats(halves.data(), floats.data(), halves.size());
    for (size_t i = 0; i < halves.size(); ++i)
        ASSERT_EQ(Bits(floats[i]), Bits(HalfToFloat(halves[i]))) << std::hex << halves[i];
}

TEST(HalfConversion, EveryHalfConvertsToFloatAndBack)
{
    for (uint32_t half = 0; half < 65536; half++)
    {
        const float value = HalfToFloat(static_cast<uint16_t>(half));
        // Negative zero comes back as positive zero: zero always converts to 0.
        const uint16_t expected = half == 0x8000 ? 0 : static_cast<uint16_t>(half);
        ASSERT_EQ(FloatToHalfFast(value), expected) << std::hex << half;
        ASSERT_EQ(FloatToHalf(Bits(value)), expected) << std::hex << half;
        const uint32_t exponent = (half >> 10) & 0x1F;
        const uint32_t mantissa = half & 0x3FF;
        const float sign = (half & 0x8000) != 0 ? -1.0f : 1.0f;
        if (exponent == 31)
        {
            ASSERT_EQ(std::isnan(value), mantissa != 0) << std::hex << half;
            ASSERT_TRUE(mantissa != 0 || value == sign * INFINITY) << std::hex << half;
            continue;
        }
        const float significand = static_cast<float>(mantissa) + (exponent != 0 ? 1024.0f : 0.0f);
        ASSERT_EQ(value, sign * std::ldexp(significand, static_cast<int>(std::max<uint32_t>(exponent, 1)) - 25))
            << std::hex << half;
    }
}

TEST(HalfConversion, FloatsRoundAndSaturateAsHalves)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    const Case cases[] = {
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7C00},
        {-65520.0f, 0xFC00},
        {-0.0f, 0x0000},
        {std::ldexp(1.0f, -14), 0x0400},
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.0f, -25), 0x0001},
        {-std::ldexp(1.0f, -24), 0x8001},
        {std::ldexp(1.0f, -26), 0x0000},
        {-std::ldexp(1.0f, -26), 0x0000},
        {1.0f + std::ldexp(1.0f, -11), 0x3C01},
        {1.0f, 0x3C00},
        {INFINITY, 0x7C00},
        {-INFINITY, 0xFC00},
        {FromBits(0x7FC00000u), 0x7E00},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FloatToHalfFast(c.value), c.half) << c.value;
        EXPECT_EQ(FloatToHalf(Bits(c.value)), c.value == 0.0f ? 0 : c.half) << c.value;
    }
}

TEST(HalfConversion, ExponentTableCoversNormalHalvesOnly)
{
    const HalfConversionTables& tables = HalfConversionTables::Get();
    EXPECT_EQ(tables.exponentTable[113], 1 << 10);
    EXPECT_EQ(tables.exponentTable[141], 29 << 10);
    EXPECT_EQ(tables.exponentTable[256 + 127], 0x8000 | (15 << 10));
    EXPECT_EQ(tables.exponentTable[112], 0);
    EXPECT_EQ(tables.exponentTable[142], 0);
    EXPECT_EQ(tables.halfToFloat[0x3C00], Bits(1.0f));
}
} // namespace
