#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/ChannelInfo.h"

// Element formats of vertex channels, as stored in ChannelInfo::format.
enum VertexFormat : uint8_t
{
    kVertexFormatFloat = 0,
    kVertexFormatFloat16 = 1,
    kVertexFormatUNorm8 = 2,
    kVertexFormatSNorm8 = 3,
    // Four bytes that are only ever copied between channels of this same format.
    kVertexFormatOpaque32 = 4,
};

// A channel's element format and component count; a re-layout takes one per channel.
struct ChannelFormat
{
    uint8_t format;
    uint8_t dimension;
};

inline constexpr int kVertexStreamCount = 4;
inline constexpr uint32_t kAllVertexChannelsMask = (1u << kVertexChannelCount) - 1;

// Positions, normals and tangents: the values that skinning and blend shapes rewrite.
inline constexpr uint32_t kSkinnedStreamChannelsMask = 131;
// Colours and the four texture coordinate sets.
inline constexpr uint32_t kUnskinnedStreamChannelsMask = 124;

inline uint32_t GetVertexFormatSize(uint8_t format)
{
    return VertexFormatComponentSize[format];
}

// The formats a channel gets when only a channel mask says what a vertex holds.
const ChannelFormat* DefaultChannelFormats();

// The channel's name as messages give it ("vertices", "normals", "colors", "uv" to "uv4", "tangents").
const char* VertexChannelName(int channel);
