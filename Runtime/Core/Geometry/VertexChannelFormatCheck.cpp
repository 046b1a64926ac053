#include "Runtime/Core/Geometry/VertexChannelFormatCheck.h"

#include <initializer_list>

bool CheckVertexChannelFormats(const ChannelInfo* channels)
{
    for (const int channel : {kVertexChannelPosition, kVertexChannelNormal, kVertexChannelTangent})
    {
        if (channels[channel].dimension != 0 && channels[channel].format != 0)
            return false;
    }

    unsigned texCoordBytes = 0;
    for (int channel = kVertexChannelTexCoord0; channel <= kVertexChannelTexCoord3; ++channel)
    {
        const ChannelInfo& info = channels[channel];
        if (info.dimension == 0)
            continue;
        if (info.format >= kVertexFormatCount)
            return false;
        texCoordBytes += unsigned(info.dimension) * VertexFormatComponentSize[info.format];
    }
    return texCoordBytes % 4 == 0;
}
