#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Core/Math/HalfPrecisionTables.h"
#include "Runtime/Graphics/Mesh/VertexData.h"

namespace
{
struct ChannelCursor
{
    const uint8_t* source;
    uint32_t sourceStride;
    uint8_t* destination;
    uint32_t destinationStride;
};

// A constant size lets the copy become one to three float moves; strides need not keep floats aligned.
template <int kFloats> void CopyFloats(const ChannelCursor& c, uint32_t vertexCount)
{
    for (uint32_t v = 0; v < vertexCount; v++)
        std::memcpy(c.destination + size_t(v) * c.destinationStride, c.source + size_t(v) * c.sourceStride,
                    kFloats * sizeof(float));
}

void CopySameFormat(const ChannelCursor& c, uint32_t vertexCount, uint32_t sourceSize, uint32_t destinationSize)
{
    if (sourceSize == destinationSize)
    {
        switch (sourceSize)
        {
        case 4:
            return CopyFloats<1>(c, vertexCount);
        case 8:
            return CopyFloats<2>(c, vertexCount);
        case 12:
            return CopyFloats<3>(c, vertexCount);
        default:
            break;
        }
    }
    const uint32_t copied = std::min(sourceSize, destinationSize);
    for (uint32_t v = 0; v < vertexCount; v++)
    {
        uint8_t* to = c.destination + size_t(v) * c.destinationStride;
        std::memcpy(to, c.source + size_t(v) * c.sourceStride, copied);
        std::memset(to + copied, 0, destinationSize - copied);
    }
}

uint8_t FloatToUNorm8(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

int8_t FloatToSNorm8(float value)
{
    return static_cast<int8_t>(std::floor(std::clamp(value, -1.0f, 1.0f) * 127.0f + 0.5f));
}

// One component of a destination element the source does not have: w is 1 for positions, the rest 0.
float DefaultComponent(int channel, uint32_t component)
{
    return component == 3 && channel == kVertexChannelPosition ? 1.0f : 0.0f;
}

template <class From, class To, class Convert>
void ConvertComponents(const ChannelCursor& c, uint32_t vertexCount, uint32_t sourceDimension,
                       uint32_t destinationDimension, int channel, Convert convert, To (*fromFloat)(float))
{
    const uint32_t converted = std::min(sourceDimension, destinationDimension);
    To defaults[4];
    for (uint32_t i = 0; i < 4; i++)
        defaults[i] = fromFloat(DefaultComponent(channel, i));
    for (uint32_t v = 0; v < vertexCount; v++)
    {
        From from[4];
        std::memcpy(from, c.source + size_t(v) * c.sourceStride, sizeof(From) * converted);
        To to[4];
        for (uint32_t i = 0; i < converted; i++)
            to[i] = convert(from[i]);
        for (uint32_t i = converted; i < destinationDimension; i++)
            to[i] = defaults[i];
        std::memcpy(c.destination + size_t(v) * c.destinationStride, to, sizeof(To) * destinationDimension);
    }
}

float Identity(float value)
{
    return value;
}

// False for a pair of formats that has no conversion.
bool ConvertChannel(const ChannelCursor& c, uint32_t vertexCount, const ChannelInfo& from, const ChannelInfo& to,
                    int channel)
{
    const uint32_t sd = from.dimension;
    const uint32_t dd = to.dimension;
    if (to.format == kVertexFormatFloat)
    {
        switch (from.format)
        {
        case kVertexFormatFloat16:
            ConvertComponents<uint16_t, float>(c, vertexCount, sd, dd, channel, &HalfToFloat, &Identity);
            return true;
        case kVertexFormatUNorm8:
            ConvertComponents<uint8_t, float>(
                c, vertexCount, sd, dd, channel, [](uint8_t x) { return float(x) / 255.0f; }, &Identity);
            return true;
        case kVertexFormatSNorm8:
            ConvertComponents<int8_t, float>(
                c, vertexCount, sd, dd, channel, [](int8_t x) { return float(x) * (1.0f / 127.0f); }, &Identity);
            return true;
        default:
            return false;
        }
    }
    if (from.format != kVertexFormatFloat)
        return false;
    switch (to.format)
    {
    case kVertexFormatFloat16:
        ConvertComponents<float, uint16_t>(c, vertexCount, sd, dd, channel, &FloatToHalfByTable, &FloatToHalfByTable);
        return true;
    case kVertexFormatUNorm8:
        ConvertComponents<float, uint8_t>(c, vertexCount, sd, dd, channel, &FloatToUNorm8, &FloatToUNorm8);
        return true;
    case kVertexFormatSNorm8:
        ConvertComponents<float, int8_t>(c, vertexCount, sd, dd, channel, &FloatToSNorm8, &FloatToSNorm8);
        return true;
    default:
        return false;
    }
}
} // namespace

void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const ChannelInfo* sourceChannels,
                  const VertexStream* sourceStreams, const uint8_t* sourceData, const ChannelInfo* destinationChannels,
                  const VertexStream* destinationStreams, uint8_t* destinationData)
{
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        if ((channelMask & (1u << n)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[n];
        const ChannelInfo& to = destinationChannels[n];
        if (from.dimension == 0 || to.dimension == 0)
            continue;
        const VertexStream& fromStream = sourceStreams[from.stream];
        const VertexStream& toStream = destinationStreams[to.stream];
        const ChannelCursor cursor{sourceData + fromStream.offset + from.offset, fromStream.stride,
                                   destinationData + toStream.offset + to.offset, toStream.stride};
        if (from.format == to.format)
            CopySameFormat(cursor, vertexCount, GetVertexFormatSize(from.format) * from.dimension,
                           GetVertexFormatSize(to.format) * to.dimension);
        else if (!ConvertChannel(cursor, vertexCount, from, to, n))
            ErrorString("Unsupported conversion of vertex formats");
    }
}
