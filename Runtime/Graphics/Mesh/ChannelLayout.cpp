#include "Runtime/Graphics/Mesh/ChannelLayout.h"

#include <cstring>

uint32_t GetChannelsStride(uint32_t channelMask, const ChannelFormat formats[kVertexChannelCount],
                           uint8_t offsets[kVertexChannelCount])
{
    uint32_t stride = 0;
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        if ((channelMask & (1u << n)) == 0)
            continue;
        if (offsets != nullptr)
            offsets[n] = static_cast<uint8_t>(stride);
        stride += GetVertexFormatSize(formats[n].format) * formats[n].dimension;
    }
    return stride;
}

uint32_t BuildMergedChannelLayout(uint32_t maskA, const ChannelFormat formatsA[kVertexChannelCount], uint32_t maskB,
                                  const ChannelFormat formatsB[kVertexChannelCount],
                                  ChannelInfo layout[kVertexChannelCount])
{
    uint32_t stride = 0;
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        const uint32_t bit = 1u << n;
        if (((maskA | maskB) & bit) == 0)
            continue;
        const ChannelFormat& format = (maskA & bit) != 0 ? formatsA[n] : formatsB[n];
        layout[n] = ChannelInfo{0, static_cast<uint8_t>(stride), format.format, format.dimension};
        stride += GetVertexFormatSize(format.format) * format.dimension;
    }
    return stride;
}

uint32_t BuildChannelLayout(uint32_t channelMask, const ChannelFormat formats[kVertexChannelCount],
                            ChannelInfo layout[kVertexChannelCount])
{
    return BuildMergedChannelLayout(channelMask, formats, 0, formats, layout);
}

bool ChannelLayoutLess(const ChannelInfo a[kVertexChannelCount], const ChannelInfo b[kVertexChannelCount])
{
    return std::memcmp(a, b, sizeof(ChannelInfo) * kVertexChannelCount) < 0;
}
