#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Core/Math/HalfPrecisionTables.h"
#include "Runtime/Graphics/Mesh/VertexData.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// The bytes of one channel of `count` vertices after copying it from a source array to a destination array.
template <class To, class From>
std::vector<To> Convert(int channel, const std::vector<From>& source, uint8_t fromFormat, uint8_t fromDimension,
                        uint8_t toFormat, uint8_t toDimension)
{
    const uint32_t count = static_cast<uint32_t>(source.size() / fromDimension);
    std::vector<From> input = source;
    std::vector<To> output(size_t(count) * toDimension, To(0x55));
    VertexData from, to;
    from.InitSingleChannel(input.data(), count, channel, fromFormat, fromDimension);
    to.InitSingleChannel(output.data(), count, channel, toFormat, toDimension);
    from.CopyChannelsTo(to, 1u << channel, count);
    return output;
}

uint16_t Half(float value)
{
    return FloatToHalf(std::bit_cast<uint32_t>(value));
}

TEST(VertexFormatConversion, FloatsNarrowToEightBitsAndMissingComponentsTakeTheirDefaults)
{
    const struct
    {
        const char* what;
        int channel;
        uint8_t format;
        std::vector<float> source; // two components per vertex
        uint8_t dimension;
        std::vector<int> expected;
    } cases[] = {
        {"signed: rounded down after adding a half",
         kVertexChannelNormal,
         kVertexFormatSNorm8,
         {0.5f, -0.25f},
         2,
         {64, -32}},
        {"signed: clamped", kVertexChannelNormal, kVertexFormatSNorm8, {-1.5f, 3.0f}, 2, {-127, 127}},
        {"signed, positions widened: w = 127",
         kVertexChannelPosition,
         kVertexFormatSNorm8,
         {0.5f, -0.25f},
         4,
         {64, -32, 0, 127}},
        {"signed, other channels widened: w = 0",
         kVertexChannelNormal,
         kVertexFormatSNorm8,
         {0.5f, -0.25f},
         4,
         {64, -32, 0, 0}},
        {"unsigned: clamped, rounded", kVertexChannelColor, kVertexFormatUNorm8, {0.5f, -2.0f}, 2, {128, 0}},
        {"unsigned, positions widened: w = 255",
         kVertexChannelPosition,
         kVertexFormatUNorm8,
         {1.0f, 0.2f},
         4,
         {255, 51, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<int> got;
        if (c.format == kVertexFormatSNorm8)
            for (int8_t value : Convert<int8_t>(c.channel, c.source, kVertexFormatFloat, 2, c.format, c.dimension))
                got.push_back(value);
        else
            for (uint8_t value : Convert<uint8_t>(c.channel, c.source, kVertexFormatFloat, 2, c.format, c.dimension))
                got.push_back(value);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(VertexFormatConversion, WideningToFloatsFillsZerosAndTheDefaultW)
{
    const std::vector<uint16_t> halves = {Half(0.5f), Half(-2.0f)};
    EXPECT_EQ(Convert<float>(kVertexChannelPosition, halves, kVertexFormatFloat16, 2, kVertexFormatFloat, 4),
              (std::vector<float>{0.5f, -2.0f, 0, 1}));
    EXPECT_EQ(Convert<float>(kVertexChannelTexCoord0, halves, kVertexFormatFloat16, 2, kVertexFormatFloat, 4),
              (std::vector<float>{0.5f, -2.0f, 0, 0}));
    EXPECT_EQ(Convert<float>(kVertexChannelColor, std::vector<uint8_t>{255, 51}, kVertexFormatUNorm8, 2,
                             kVertexFormatFloat, 2),
              (std::vector<float>{1.0f, 0.2f}));
    const std::vector<float> snorm = Convert<float>(kVertexChannelNormal, std::vector<int8_t>{-128, 127},
                                                    kVertexFormatSNorm8, 2, kVertexFormatFloat, 2);
    EXPECT_NEAR(snorm[0], -1.0079f, 1e-4f) << "not clamped";
    EXPECT_EQ(snorm[1], 1.0f);
    // Float to half truncates the mantissa; positions get w = 1.0 (0x3C00).
    const float justBelowTwo = std::bit_cast<float>(0x3FFFFFFFu);
    EXPECT_EQ(Convert<uint16_t>(kVertexChannelPosition, std::vector<float>{justBelowTwo, 1e9f}, kVertexFormatFloat, 2,
                                kVertexFormatFloat16, 4),
              (std::vector<uint16_t>{0x3FFF, 0x7C00, 0, 0x3C00}));
}

// Five packed vertices are one run of fifteen components: eight converted together, seven alone.
TEST(VertexFormatConversion, APackedChannelConvertsAsEachComponentAlone)
{
    const std::vector<float> floats = {1.0f,    -2.5f, 65535.0f, 1e-6f,  -1e-9f, 1e20f,   0.0f,  -0.0f,
                                       3.1e-5f, 7.0f,  -65504.f, 0.333f, 1e-7f,  -4096.f, 123.4f};
    std::vector<uint16_t> halves;
    for (float value : floats)
        halves.push_back(FloatToHalfByTable(value));
    EXPECT_EQ(Convert<uint16_t>(kVertexChannelPosition, floats, kVertexFormatFloat, 3, kVertexFormatFloat16, 3),
              halves);
    std::vector<uint32_t> widened;
    for (uint16_t half : halves)
        widened.push_back(std::bit_cast<uint32_t>(HalfToFloat(half)));
    std::vector<uint32_t> converted;
    for (float value : Convert<float>(kVertexChannelPosition, halves, kVertexFormatFloat16, 3, kVertexFormatFloat, 3))
        converted.push_back(std::bit_cast<uint32_t>(value));
    EXPECT_EQ(converted, widened);
}

TEST(VertexFormatConversion, SameFormatsCopyWhatFitsAndZeroTheRest)
{
    EXPECT_EQ(Convert<float>(kVertexChannelPosition, std::vector<float>{1, 2, 3, 4, 5, 6}, kVertexFormatFloat, 3,
                             kVertexFormatFloat, 4),
              (std::vector<float>{1, 2, 3, 0, 4, 5, 6, 0}))
        << "zeros, not the default w";
    EXPECT_EQ(Convert<float>(kVertexChannelTangent, std::vector<float>{1, 2, 3, 4}, kVertexFormatFloat, 4,
                             kVertexFormatFloat, 2),
              (std::vector<float>{1, 2}));
    EXPECT_EQ(Convert<uint32_t>(kVertexChannelTexCoord1, std::vector<uint32_t>{0xDEADBEEF}, kVertexFormatOpaque32, 1,
                                kVertexFormatOpaque32, 1),
              (std::vector<uint32_t>{0xDEADBEEF}));
}

// The unsupported channel is reported once for all its vertices and left as it was; the others copy.
TEST(VertexFormatConversion, AnUnsupportedPairIsReportedOnceAndSkipsOnlyItsChannel)
{
    const uint32_t both = (1u << kVertexChannelNormal) | (1u << kVertexChannelTexCoord0);
    const uint32_t normalsFirst[kVertexStreamCount] = {kAllVertexChannelsMask, 0, 0, 0};
    ChannelFormat sourceFormats[kVertexChannelCount] = {};
    ChannelFormat destinationFormats[kVertexChannelCount] = {};
    sourceFormats[kVertexChannelNormal] = {kVertexFormatFloat16, 2};
    sourceFormats[kVertexChannelTexCoord0] = {kVertexFormatFloat, 2};
    destinationFormats[kVertexChannelNormal] = {kVertexFormatUNorm8, 4};
    destinationFormats[kVertexChannelTexCoord0] = {kVertexFormatFloat, 2};
    VertexData source, destination;
    source.Resize(3, both, 0, normalsFirst, sourceFormats);
    destination.Resize(3, both, 0, normalsFirst, destinationFormats);
    std::memset(source.GetDataPtr(), 0x3C, source.GetDataSize());

    LogCapture log;
    source.CopyChannelsTo(destination, both, 3);
    EXPECT_EQ(log.Count("Unsupported conversion of vertex formats"), 1);
    const StridedPointer normals = destination.GetChannelPointer(kVertexChannelNormal, 0);
    const StridedPointer uvs = destination.GetChannelPointer(kVertexChannelTexCoord0, 0);
    for (uint32_t v = 0; v < 3; v++)
    {
        EXPECT_EQ(std::memcmp(normals.pointer + v * normals.stride, "\0\0\0\0", 4), 0);
        EXPECT_EQ(uvs.pointer[v * uvs.stride], 0x3C);
    }
}

TEST(VertexFormatConversion, SwappingEndiannessReversesOnlyFloatComponents)
{
    ChannelFormat formats[kVertexChannelCount] = {};
    formats[kVertexChannelPosition] = {kVertexFormatFloat, 1};
    formats[kVertexChannelNormal] = {kVertexFormatFloat16, 2};
    formats[kVertexChannelColor] = {kVertexFormatUNorm8, 4};
    const uint32_t streams[kVertexStreamCount] = {kAllVertexChannelsMask, 0, 0, 0};
    VertexData data;
    data.Resize(1, 7, 0, streams, formats);
    const uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::memcpy(data.GetDataPtr(), bytes, sizeof(bytes));
    data.SwapEndianness();
    const uint8_t swapped[12] = {4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12};
    EXPECT_EQ(std::memcmp(data.GetDataPtr(), swapped, sizeof(swapped)), 0);
}
} // namespace
