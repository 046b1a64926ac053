#include "Runtime/GfxDevice/BatchVertexTransform.h"

#include <cstring>

#include "Runtime/Core/Math/VertexKernels/TransformVerticesStrided.h"

int32_t CopyIndicesWithOffset(uint16_t* dst, const uint16_t* src, uint32_t byteOffset, int32_t n, int32_t firstVertex,
                              int32_t baseVertex, bool connectStrips)
{
    src = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(src) + byteOffset);
    const int32_t delta = baseVertex - firstVertex;
    int32_t written = 0;
    if (connectStrips && baseVertex != 0 && n > 0)
    {
        dst[0] = dst[-1];
        dst[1] = uint16_t(src[0] + delta);
        written = 2;
    }
    for (int32_t i = 0; i < n; ++i)
        dst[written + i] = uint16_t(src[i] + delta);
    written += n;
    if (connectStrips && (n & 1) != 0)
    {
        dst[written] = dst[written - 1];
        ++written;
    }
    return written;
}

bool CanTransformBatchVertices(const BatchVertexSource& source, uint32_t channelMask)
{
    const ChannelInfo& position = source.channels[kVertexChannelPosition];
    if (position.format != 0 || position.dimension != 3 || position.stream >= kMaxBatchVertexStreams)
        return false;
    const uint32_t stride = source.strides[position.stream];
    uint32_t extraBytes = 0;
    for (int channel = 1; channel < kVertexChannelCount; ++channel)
    {
        const ChannelInfo& info = source.channels[channel];
        if ((channelMask & (1u << channel)) == 0 || info.dimension == 0)
            continue;
        if (info.stream >= kMaxBatchVertexStreams || source.strides[info.stream] != stride ||
            info.format >= kVertexFormatCount)
            return false;
        if (channel == kVertexChannelNormal &&
            (info.stream != position.stream || info.offset != position.offset + 12 || info.format != 0))
            return false;
        if (channel == kVertexChannelTangent && (info.format != 0 || info.dimension != 4))
            return false;
        if (channel >= kVertexChannelColor && channel <= kVertexChannelTexCoord3)
            extraBytes += uint32_t(VertexFormatComponentSize[info.format]) * info.dimension;
    }
    return extraBytes % 4 == 0 && extraBytes / 4 < uint32_t(kTransformVerticesStridedGroupSize);
}

int32_t TransformBatchVertices(void* destination, const Matrix4x4f& matrix, const BatchVertexSource& source,
                               int32_t firstVertex, int32_t vertexCount, uint32_t channelMask)
{
    if (vertexCount <= 0 || !CanTransformBatchVertices(source, channelMask))
        return 0;
    const ChannelInfo& position = source.channels[kVertexChannelPosition];
    const bool normals =
        (channelMask & (1u << kVertexChannelNormal)) != 0 && source.channels[kVertexChannelNormal].dimension != 0;
    const bool tangents = normals && (channelMask & (1u << kVertexChannelTangent)) != 0 &&
                          source.channels[kVertexChannelTangent].dimension != 0;
    const size_t stride = source.strides[position.stream];
    const uint8_t* base = source.streams[position.stream] + size_t(firstVertex) * stride;

    // The copied channels travel as one block from the first one's offset.
    uint32_t extraBytes = 0;
    const uint8_t* extra = nullptr;
    for (int channel = kVertexChannelColor; channel <= kVertexChannelTexCoord3; ++channel)
    {
        const ChannelInfo& info = source.channels[channel];
        if ((channelMask & (1u << channel)) == 0 || info.dimension == 0)
            continue;
        if (extra == nullptr)
            extra = source.streams[info.stream] + size_t(firstVertex) * source.strides[info.stream] + info.offset;
        extraBytes +=
            uint32_t(VertexFormatComponentSize[info.format < kVertexFormatCount ? info.format : 0]) * info.dimension;
    }
    if (extraBytes % 4 != 0 || extraBytes / 4 >= uint32_t(kTransformVerticesStridedGroupSize))
        return 0;
    const uint8_t* tangent = nullptr;
    if (tangents)
    {
        const ChannelInfo& info = source.channels[kVertexChannelTangent];
        tangent = source.streams[info.stream] + size_t(firstVertex) * source.strides[info.stream] + info.offset;
    }
    const int group = tangents  ? kTransformVerticesStridedTangentsGroup
                      : normals ? kTransformVerticesStridedNormalsGroup
                                : 0;
    TransformVerticesStrided[group + int(extraBytes / 4)](base + position.offset,
                                                          base + position.offset + stride * size_t(vertexCount), extra,
                                                          matrix, destination, stride, tangent);
    return vertexCount;
}

size_t TransformVertices(void* destination, const Matrix4x4f& matrix, const TransformVerticesSource& source)
{
    const bool hasExtra = source.extra != nullptr && source.extraSize > 0;
    const uint32_t extraWords = hasExtra ? source.extraSize / 4 : 0;
    const bool vectorised =
        source.generation == 0 &&
        (!hasExtra || (source.extraSize % 4 == 0 && extraWords < uint32_t(kTransformVerticesStridedGroupSize) &&
                       source.extraStride == source.stride)) &&
        (source.normalOffset < 0 ? source.tangentOffset < 0 : source.normalOffset == 12) && source.stride >= 12;
    if (!vectorised)
        return TransformVerticesScalar(destination, matrix, source);
    if (source.vertexCount == 0)
        return 0;
    const int group = source.tangentOffset >= 0  ? kTransformVerticesStridedTangentsGroup
                      : source.normalOffset >= 0 ? kTransformVerticesStridedNormalsGroup
                                                 : 0;
    const uint8_t* begin = static_cast<const uint8_t*>(source.vertices);
    const uint8_t* tangent = source.tangentOffset >= 0 ? begin + source.tangentOffset : nullptr;
    TransformVerticesStrided[group + int(extraWords)](begin, begin + size_t(source.vertexCount) * source.stride,
                                                      hasExtra ? source.extra : nullptr, matrix, destination,
                                                      source.stride, tangent);
    return size_t(source.vertexCount) * TransformVerticesOutputStride(source);
}
