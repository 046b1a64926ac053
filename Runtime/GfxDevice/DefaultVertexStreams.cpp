#include "Runtime/GfxDevice/DefaultVertexStreams.h"

#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
constexpr uint32_t kDefaultStreamStride = 8;
constexpr int kChannelCount = 8;
constexpr int kNormalChannel = 1;
constexpr int kTangentChannel = 7;
} // namespace

void AddDefaultStreams(GfxDeviceBase& device, VertexStreamSource* streams, int32_t& streamCount, int32_t maxStreams,
                       int32_t vertexCount, uint32_t requestedChannels, uint32_t availableChannels)
{
    const uint32_t missing = requestedChannels & ~availableChannels & GraphicsCapsInstance()->defaultedVertexChannels;
    bool added[2] = {false, false};
    for (int n = 0; n < kChannelCount && streamCount < maxStreams; n++)
    {
        if ((missing & (1u << n)) == 0)
            continue;
        const int kind = n == kNormalChannel || n == kTangentChannel ? 1 : 0;
        if (added[kind])
            continue;
        added[kind] = true;
        streams[streamCount++] =
            VertexStreamSource{device.GetDefaultVertexChannelBuffer(kind, vertexCount), kDefaultStreamStride};
    }
}
