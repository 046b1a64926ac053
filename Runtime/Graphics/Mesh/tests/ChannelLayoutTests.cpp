#include <gtest/gtest.h>

#include "Runtime/Graphics/Mesh/ChannelLayout.h"

namespace
{
constexpr uint32_t kPositions = 1u << kVertexChannelPosition;
constexpr uint32_t kColors = 1u << kVertexChannelColor;
constexpr uint32_t kUV = 1u << kVertexChannelTexCoord0;

TEST(ChannelLayout, LayoutsFromMasksPackTheChannelsInIndexOrder)
{
    uint8_t offsets[kVertexChannelCount] = {};
    EXPECT_EQ(GetChannelsStride(kPositions | kColors | kUV, DefaultChannelFormats(), offsets), 24u);
    EXPECT_EQ(offsets[kVertexChannelColor], 12);
    EXPECT_EQ(offsets[kVertexChannelTexCoord0], 16);

    ChannelFormat halves[kVertexChannelCount] = {};
    halves[kVertexChannelPosition] = {kVertexFormatFloat16, 4};
    halves[kVertexChannelColor] = {kVertexFormatFloat16, 4};
    ChannelInfo layout[kVertexChannelCount] = {};
    layout[kVertexChannelTangent] = ChannelInfo{3, 3, 3, 3};
    EXPECT_EQ(BuildMergedChannelLayout(kPositions, halves, kColors | kUV, DefaultChannelFormats(), layout), 20u);
    EXPECT_EQ(layout[kVertexChannelPosition].format, kVertexFormatFloat16);
    EXPECT_EQ(layout[kVertexChannelColor].offset, 8);
    EXPECT_EQ(layout[kVertexChannelColor].format, kVertexFormatUNorm8) << "from the second table";
    EXPECT_EQ(layout[kVertexChannelTexCoord0].offset, 12);
    EXPECT_EQ(layout[kVertexChannelTangent].stream, 3) << "outside both masks: left alone";

    ChannelInfo other[kVertexChannelCount] = {};
    EXPECT_EQ(BuildChannelLayout(kPositions | kColors | kUV, DefaultChannelFormats(), other), 24u);
    EXPECT_TRUE(ChannelLayoutLess(other, layout));
    EXPECT_FALSE(ChannelLayoutLess(layout, other));
    EXPECT_FALSE(ChannelLayoutLess(other, other));
}
} // namespace
