#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "Runtime/Core/Geometry/VertexChannelFormatCheck.h"

namespace vertexchannelformatchecktests
{
using Layout = std::array<ChannelInfo, kVertexChannelCount>;

Layout PositionOnly()
{
    Layout layout{};
    layout[kVertexChannelPosition] = ChannelInfo{0, 0, 0, 3};
    return layout;
}

TEST(VertexChannelFormatCheck, ComponentSizeTable)
{
    const std::uint8_t expected[kVertexFormatCount] = {4, 2, 1, 1, 4};
    for (int format = 0; format < kVertexFormatCount; ++format)
        EXPECT_EQ(VertexFormatComponentSize[format], expected[format]) << format;
}

TEST(VertexChannelFormatCheck, PositionNormalTangentNeedFormatZero)
{
    EXPECT_TRUE(CheckVertexChannelFormats(PositionOnly().data()));
    for (const int channel : {kVertexChannelPosition, kVertexChannelNormal, kVertexChannelTangent})
    {
        Layout layout = PositionOnly();
        layout[channel] = ChannelInfo{0, 12, 1, 3};
        EXPECT_FALSE(CheckVertexChannelFormats(layout.data())) << channel;
        // Absent: the format byte is not looked at.
        layout[channel].dimension = 0;
        EXPECT_TRUE(CheckVertexChannelFormats(layout.data())) << channel;
    }
}

TEST(VertexChannelFormatCheck, TexCoordsFillWholeWords)
{
    struct Case
    {
        ChannelInfo texCoords[4];
        bool expected;
    };
    const Case cases[] = {
        {{{0, 0, 1, 2}, {}, {}, {}}, true},
        {{{0, 0, 1, 3}, {}, {}, {}}, false},
        {{{0, 0, 1, 3}, {0, 0, 1, 1}, {}, {}}, true},
        {{{}, {}, {}, {0, 0, 2, 3}}, false},
        {{{0, 0, 2, 1}, {0, 0, 3, 1}, {0, 0, 2, 1}, {0, 0, 3, 1}}, true},
        {{{0, 0, 0, 2}, {0, 0, 4, 1}, {}, {}}, true},
        // Absent channels count nothing whatever their format byte.
        {{{0, 0, 2, 0}, {0, 0, 1, 2}, {}, {}}, true},
        // A format the size table does not know cannot be sized.
        {{{0, 0, 5, 4}, {}, {}, {}}, false},
        {{{0, 0, 255, 2}, {}, {}, {}}, false},
    };
    for (const Case& c : cases)
    {
        Layout layout = PositionOnly();
        for (int i = 0; i < 4; ++i)
            layout[kVertexChannelTexCoord0 + i] = c.texCoords[i];
        EXPECT_EQ(CheckVertexChannelFormats(layout.data()), c.expected)
            << int(c.texCoords[0].format) << "/" << int(c.texCoords[0].dimension);
    }
}

TEST(VertexChannelFormatCheck, ColourAndStreamOffsetDoNotMatter)
{
    Layout passing = PositionOnly();
    Layout failing = PositionOnly();
    failing[kVertexChannelTexCoord0] = ChannelInfo{0, 0, 1, 3};
    for (const ChannelInfo colour : {ChannelInfo{0, 0, 2, 3}, ChannelInfo{1, 7, 9, 1}, ChannelInfo{0, 0, 1, 1}})
    {
        passing[kVertexChannelColor] = colour;
        failing[kVertexChannelColor] = colour;
        EXPECT_TRUE(CheckVertexChannelFormats(passing.data()));
        EXPECT_FALSE(CheckVertexChannelFormats(failing.data()));
    }
    passing[kVertexChannelPosition] = ChannelInfo{3, 200, 0, 3};
    passing[kVertexChannelTexCoord1] = ChannelInfo{2, 99, 1, 2};
    EXPECT_TRUE(CheckVertexChannelFormats(passing.data()));
}
} // namespace vertexchannelformatchecktests
