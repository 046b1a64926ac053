#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Runtime/Core/Math/HalfPrecisionTables.h"
#include "Runtime/Core/Math/MathUtility.h"
#include "Runtime/Core/Math/Vector3.h"

namespace vectortests
{
TEST(Vector, NormalizeRobust)
{
    struct Case
    {
        Vector3f input;
        Vector3f expected;
        float inverseLength;
    };
    const Case cases[] = {
        {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f), 0.0f},
        {Vector3f(1e-6f, 0.0f, -1e-5f), Vector3f(0.0f, 1.0f, 0.0f), 0.0f},
        {Vector3f(0.0f, 0.0f, -4.0f), Vector3f(0.0f, 0.0f, -1.0f), 0.25f},
        {Vector3f(3.0f, -4.0f, 0.0f), Vector3f(0.6f, -0.8f, 0.0f), 0.2f},
        // Squaring these would overflow or underflow in single precision.
        {Vector3f(3e30f, 4e30f, 0.0f), Vector3f(0.6f, 0.8f, 0.0f), 2e-31f},
        {Vector3f(3e-4f, 0.0f, 4e-4f), Vector3f(0.6f, 0.0f, 0.8f), 2000.0f},
        // Equal magnitudes: the earlier axis is the pivot, the result is the same either way.
        {Vector3f(-2.0f, 2.0f, 2.0f), Vector3f(-0.57735027f, 0.57735027f, 0.57735027f), 0.28867513f},
        // A component within the dead zone is dropped, not merely small.
        {Vector3f(1.0f, 1e-5f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f), 1.0f},
    };
    for (const Case& c : cases)
    {
        float inverseLength = -1.0f;
        const Vector3f result = NormalizeRobust(c.input, inverseLength);
        EXPECT_FLOAT_EQ(result.x, c.expected.x);
        EXPECT_FLOAT_EQ(result.y, c.expected.y);
        EXPECT_FLOAT_EQ(result.z, c.expected.z);
        EXPECT_FLOAT_EQ(inverseLength, c.inverseLength);
    }
}

TEST(Vector, ScaledAsinClampsItsArgument)
{
    EXPECT_FLOAT_EQ(ScaledAsin(2.0f, 1.0000001f), kPI);
    EXPECT_FLOAT_EQ(ScaledAsin(-1.0f, -5.0f), kPI * 0.5f);
    EXPECT_FLOAT_EQ(ScaledAsin(3.0f, 0.5f), kPI * 0.5f);
    EXPECT_FLOAT_EQ(Atan2(1.0f, -1.0f), kPI * 0.75f);
}

TEST(HalfPrecisionTables, ConvertsByExponentRange)
{
    struct Case
    {
        float input;
        uint16_t expected;
    };
    const Case cases[] = {
        {0.0f, 0x0000},
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {65504.0f, 0x7BFF},
        {65535.0f, 0x7BFF}, // truncated, not rounded
        {65536.0f, 0x7C00},
        {1e20f, 0x7C00},
        {std::ldexp(1.0f, -14), 0x0400},
        {std::ldexp(1.5f, -15), 0x0300},
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.0f, -25), 0x0000},
        {-std::ldexp(1.0f, -30), 0x8000},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {std::bit_cast<float>(0x7FC00000u), 0x7E00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalfByTable(c.input), c.expected) << c.input;

    EXPECT_EQ(kHalfPrecisionTables.base[127], 0x3C00);
    EXPECT_EQ(kHalfPrecisionTables.shift[127 - 20], 19);
    EXPECT_EQ(kHalfPrecisionTables.shift[255], 13);
}

// Every sign and exponent with mantissas at both ends, at the truncation edges and in between, and a
// count that leaves a tail for the table.
TEST(HalfPrecisionTables, ARunConvertsAsEachFloatDoesAlone)
{
    std::vector<float> floats;
    const uint32_t mantissas[] = {0, 1, 0x1FFF, 0x2000, 0x3FF000, 0x400000, 0x7FE000, 0x7FFFFF, 0x123457};
    for (uint32_t signAndExponent = 0; signAndExponent < 512; ++signAndExponent)
        for (uint32_t mantissa : mantissas)
            floats.push_back(std::bit_cast<float>(signAndExponent << 23 | mantissa));
    floats.push_back(1.0f);
    std::vector<uint16_t> halves(floats.size());
    FloatsToHalvesByTable(floats.data(), halves.data(), floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
        ASSERT_EQ(halves[i], FloatToHalfByTable(floats[i])) << std::hex << std::bit_cast<uint32_t>(floats[i]);
}

// Each vector body, the one this processor uses and the other, against the table on the values where
// a hardware conversion or arithmetic most easily parts from it, each value in every lane of a group.
TEST(HalfPrecisionTables, EachVectorBodyGivesTheTablesHalves)
{
    const uint32_t edges[] = {
        0x00000000, 0x80000000,                                     // zeros
        0x00000001, 0x807FFFFF,                                     // float subnormals
        0x33000000, 0x337FFFFF, 0x33800000, 0xB3800001,             // either side of 2^-24, the smallest half
        0x387FC000, 0x387FFFFF, 0x38800000, 0xB8801000,             // either side of 2^-14, the smallest normal half
        0x3F801000, 0x3F803000, 0xBF800FFF,                         // halfways and just below: truncated, not rounded
        0x477FE000, 0x477FEFFF, 0x477FFFFF, 0xC77FF000,             // the largest half and above it, below 65536
        0x47800000, 0xC7800000, 0x47800001, 0x7F7FFFFF,             // 65536 and up: infinite
        0x7F800000, 0xFF800000,                                     // infinities
        0x7FC00000, 0xFFC00001, 0x7F800001, 0x7FA00000, 0xFF801FFF, // quiet and signalling NaNs
    };
    using Body = void (*)(const float*, uint16_t*, size_t);
    struct Set
    {
        const char* name;
        Body body;
        bool available;
    };
    const Set sets[] = {{"SSE2", &FloatsToHalvesByTableSse2, true},
                        {"F16C", &FloatsToHalvesByTableF16c, ProcessorHasF16c()}};
    std::vector<float> floats;
    for (uint32_t edge : edges)
        for (size_t lane = 0; lane < 8; ++lane)
            for (size_t k = 0; k < 8; ++k)
                floats.push_back(k == lane ? std::bit_cast<float>(edge) : 1.5f);
    floats.insert(floats.end(), {std::bit_cast<float>(0x7F800001u), 65536.0f, -0.0f});
    for (const Set& set : sets)
    {
        if (!set.available)
            continue;
        std::vector<uint16_t> halves(floats.size());
        set.body(floats.data(), halves.data(), floats.size());
        for (size_t i = 0; i < floats.size(); ++i)
            ASSERT_EQ(halves[i], FloatToHalfByTable(floats[i]))
                << set.name << ' ' << std::hex << std::bit_cast<uint32_t>(floats[i]) << " at " << std::dec << i;
    }
}
} // namespace vectortests
