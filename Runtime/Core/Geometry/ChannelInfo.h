#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One vertex channel of a mesh layout; a layout holds eight, indexed by the channel numbers below.
// A channel is present when its dimension is not 0.
struct ChannelInfo
{
    std::uint8_t stream;
    std::uint8_t offset;
    std::uint8_t format;
    std::uint8_t dimension;
};

static_assert(std::is_standard_layout_v<ChannelInfo>);
static_assert(sizeof(ChannelInfo) == 4 && offsetof(ChannelInfo, offset) == 1 && offsetof(ChannelInfo, format) == 2 &&
              offsetof(ChannelInfo, dimension) == 3);

enum VertexChannel
{
    kVertexChannelPosition = 0,
    kVertexChannelNormal = 1,
    kVertexChannelColor = 2,
    kVertexChannelTexCoord0 = 3,
    kVertexChannelTexCoord1 = 4,
    kVertexChannelTexCoord2 = 5,
    kVertexChannelTexCoord3 = 6,
    kVertexChannelTangent = 7,
    kVertexChannelCount = 8,
};

inline constexpr int kVertexFormatCount = 5;

// Bytes per component, by vertex format code (0 to kVertexFormatCount - 1).
inline constexpr std::uint8_t VertexFormatComponentSize[kVertexFormatCount] = {4, 2, 1, 1, 4};
