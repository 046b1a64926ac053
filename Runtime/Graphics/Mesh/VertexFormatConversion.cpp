#include <algorithm>
#include <bit>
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

// The w a destination element gets when the source has no fourth component: 1 for positions, else 0.
float DefaultW(int channel)
{
    return channel == kVertexChannelPosition ? 1.0f : 0.0f;
}

// Converts the first min(source, destination) components and fills the rest: 0, and defaultW as w. The
// converter is a function object, so the per-component work inlines into the vertex loop.
template <class From, class To, class Convert>
void ConvertComponents(const ChannelCursor& c, uint32_t vertexCount, uint32_t sourceDimension,
                       uint32_t destinationDimension, Convert convert, To defaultW)
{
    const uint32_t converted = std::min(sourceDimension, destinationDimension);
    for (uint32_t v = 0; v < vertexCount; v++)
    {
        const uint8_t* from = c.source + size_t(v) * c.sourceStride;
        uint8_t* to = c.destination + size_t(v) * c.destinationStride;
        for (uint32_t i = 0; i < converted; i++)
        {
            From x;
            std::memcpy(&x, from + i * sizeof(From), sizeof(From));
            const To y = convert(x);
            std::memcpy(to + i * sizeof(To), &y, sizeof(To));
        }
        for (uint32_t i = converted; i < destinationDimension; i++)
        {
            const To y = i == 3 ? defaultW : To(0);
            std::memcpy(to + i * sizeof(To), &y, sizeof(To));
        }
    }
}

struct HalfFromFloat
{
    uint16_t operator()(float value) const
    {
        const uint32_t bits = std::bit_cast<uint32_t>(value);
        const uint32_t exponent = (bits >> 23) & 0xFF;
        return static_cast<uint16_t>(((bits >> 16) & 0x8000) | kHalfPrecisionTables.base[exponent] |
                                     ((bits & 0x7FFFFF) >> kHalfPrecisionTables.shift[exponent]));
    }
};

struct FloatFromHalf
{
    const HalfConversionTables& tables = HalfConversionTables::Get();
    float operator()(uint16_t half) const { return std::bit_cast<float>(tables.halfToFloat[half]); }
};

// A channel alone in both its streams, with the same component count, is one run of components.
template <class From, class To>
bool PackedRun(const ChannelCursor& c, uint32_t sourceDimension, uint32_t destinationDimension)
{
    return sourceDimension == destinationDimension && c.sourceStride == sourceDimension * sizeof(From) &&
           c.destinationStride == destinationDimension * sizeof(To) &&
           reinterpret_cast<uintptr_t>(c.source) % alignof(From) == 0 &&
           reinterpret_cast<uintptr_t>(c.destination) % alignof(To) == 0;
}

// False for a pair of formats that has no conversion.
bool ConvertChannel(const ChannelCursor& c, uint32_t vertexCount, const ChannelInfo& from, const ChannelInfo& to,
                    int channel)
{
    const uint32_t sd = from.dimension;
    const uint32_t dd = to.dimension;
    const float w = DefaultW(channel);
    if (to.format == kVertexFormatFloat)
    {
        switch (from.format)
        {
        case kVertexFormatFloat16:
            if (PackedRun<uint16_t, float>(c, sd, dd))
                HalvesToFloats(reinterpret_cast<const uint16_t*>(c.source), reinterpret_cast<float*>(c.destination),
                               size_t(vertexCount) * sd);
            else
                ConvertComponents<uint16_t, float>(c, vertexCount, sd, dd, FloatFromHalf(), w);
            return true;
        case kVertexFormatUNorm8:
            ConvertComponents<uint8_t, float>(
                c, vertexCount, sd, dd, [](uint8_t x) { return float(x) / 255.0f; }, w);
            return true;
        case kVertexFormatSNorm8:
            ConvertComponents<int8_t, float>(
                c, vertexCount, sd, dd, [](int8_t x) { return float(x) * (1.0f / 127.0f); }, w);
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
        if (PackedRun<float, uint16_t>(c, sd, dd))
        {
            FloatsToHalvesByTable(reinterpret_cast<const float*>(c.source), reinterpret_cast<uint16_t*>(c.destination),
                                  size_t(vertexCount) * sd);
            return true;
        }
        ConvertComponents<float, uint16_t>(c, vertexCount, sd, dd, HalfFromFloat(), HalfFromFloat()(w));
        return true;
    case kVertexFormatUNorm8:
        ConvertComponents<float, uint8_t>(
            c, vertexCount, sd, dd, [](float x) { return FloatToUNorm8(x); }, FloatToUNorm8(w));
        return true;
    case kVertexFormatSNorm8:
        ConvertComponents<float, int8_t>(
            c, vertexCount, sd, dd, [](float x) { return FloatToSNorm8(x); }, FloatToSNorm8(w));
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
