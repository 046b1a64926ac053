#include "Runtime/Graphics/Mesh/VertexData.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Geometry/VertexChannelFormatCheck.h"

namespace
{
constexpr int kDataAlignment = 32;
// Vector code may read or write a whole 16-byte unit at the end of the last stream.
constexpr uint32_t kSpareBytes = 16;

uint32_t AlignTo16(uint32_t value)
{
    return (value + 15u) & ~15u;
}

bool SameLayout(const ChannelInfo* channelsA, const VertexStream* streamsA, const ChannelInfo* channelsB,
                const VertexStream* streamsB)
{
    return std::memcmp(channelsA, channelsB, sizeof(ChannelInfo) * kVertexChannelCount) == 0 &&
           std::equal(streamsA, streamsA + kVertexStreamCount, streamsB);
}
} // namespace

void VertexData::Reset()
{
    FreeData();
    std::memset(m_Channels, 0, sizeof(m_Channels));
    std::memset(m_Streams, 0, sizeof(m_Streams));
    m_TotalStride = 0;
    m_CurrentChannels = 0;
    m_VertexCount = 0;
    m_DataSize = 0;
    m_FloatLayout = true;
}

void VertexData::FreeData()
{
    if (m_OwnsData && m_Data != nullptr)
        FreeWithLabel(m_Data, kMemVertexData);
    m_Data = nullptr;
    m_OwnsData = true;
}

void VertexData::AllocateData()
{
    FreeData();
    m_Data = static_cast<uint8_t*>(
        AllocateWithLabel(m_DataSize + kSpareBytes, kDataAlignment, kMemVertexData, 0, __FILE__, __LINE__));
    if (m_Data != nullptr)
        std::memset(m_Data, 0, m_DataSize + kSpareBytes);
}

void VertexData::UpdateStreams(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                               const uint32_t streamMasks[kVertexStreamCount],
                               const ChannelFormat formats[kVertexChannelCount])
{
    const uint32_t channels = (addChannels | (m_CurrentChannels & ~removeChannels)) & kAllVertexChannelsMask;
    m_CurrentChannels = 0;
    m_TotalStride = 0;
    uint32_t end = 0;
    for (int s = 0; s < kVertexStreamCount; s++)
    {
        VertexStream& stream = m_Streams[s];
        const uint32_t mask = channels & streamMasks[s];
        if (mask == 0)
        {
            stream = VertexStream{};
            continue;
        }
        uint32_t stride = 0;
        for (int n = 0; n < kVertexChannelCount; n++)
        {
            if ((mask & (1u << n)) == 0)
                continue;
            ChannelInfo& channel = m_Channels[n];
            channel.stream = static_cast<uint8_t>(s);
            channel.offset = static_cast<uint8_t>(stride);
            if ((addChannels & (1u << n)) != 0)
            {
                channel.format = formats[n].format;
                channel.dimension = formats[n].dimension;
            }
            stride += GetVertexFormatSize(channel.format) * channel.dimension;
        }
        stream.channelMask = mask;
        stream.stride = static_cast<uint8_t>(stride);
        stream.offset = AlignTo16(end);
        end = stream.offset + vertexCount * stride;
        m_TotalStride += stride;
        m_CurrentChannels |= mask;
    }
    // A channel that no stream holds has no bytes, so it is absent whatever the set asked for.
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        if ((m_CurrentChannels & (1u << n)) == 0)
            m_Channels[n] = ChannelInfo{};
    }
    m_VertexCount = vertexCount;
    m_DataSize = end;
    m_FloatLayout = CheckVertexChannelFormats(m_Channels);
}

void VertexData::Resize(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                        const uint32_t streamMasks[kVertexStreamCount],
                        const ChannelFormat formats[kVertexChannelCount])
{
    ChannelInfo oldChannels[kVertexChannelCount];
    VertexStream oldStreams[kVertexStreamCount];
    std::memcpy(oldChannels, m_Channels, sizeof(m_Channels));
    std::memcpy(oldStreams, m_Streams, sizeof(m_Streams));
    uint8_t* const oldData = m_Data;
    const bool ownedOldData = m_OwnsData;
    const uint32_t oldChannelMask = m_CurrentChannels;
    const uint32_t oldVertexCount = m_VertexCount;
    const uint32_t oldDataSize = m_DataSize;

    UpdateStreams(vertexCount, addChannels, removeChannels, streamMasks, formats);

    if (vertexCount == 0)
    {
        FreeData();
        return;
    }
    if (oldData != nullptr && ownedOldData && SameLayout(oldChannels, oldStreams, m_Channels, m_Streams))
    {
        // A mesh refilled every frame asks again for the layout it has: its block already fits.
        if (m_DataSize == oldDataSize)
            return;
        void* moved = ReallocateWithLabel(oldData, m_DataSize + kSpareBytes, kDataAlignment, kMemVertexData, 0,
                                          __FILE__, __LINE__);
        if (moved != nullptr)
        {
            m_Data = static_cast<uint8_t*>(moved);
            const uint32_t keep = std::min(oldDataSize, m_DataSize);
            std::memset(m_Data + keep, 0, m_DataSize + kSpareBytes - keep);
            return;
        }
    }

    m_Data = nullptr;
    m_OwnsData = true;
    AllocateData();
    if (oldData == nullptr)
        return;
    if (m_Data != nullptr)
        CopyChannels(std::min(oldVertexCount, vertexCount), oldChannelMask & m_CurrentChannels, oldChannels, oldStreams,
                     oldData, m_Channels, m_Streams, m_Data);
    if (ownedOldData)
        FreeWithLabel(oldData, kMemVertexData);
}

void VertexData::CopyWithChannels(const VertexData& source, uint32_t channelMask)
{
    Reset();
    ChannelFormat formats[kVertexChannelCount];
    uint32_t streamMasks[kVertexStreamCount];
    source.GetChannelFormats(formats);
    source.GetStreamMasks(streamMasks);
    UpdateStreams(source.m_VertexCount, channelMask & source.m_CurrentChannels, 0, streamMasks, formats);
    if (source.m_Data == nullptr || m_VertexCount == 0)
        return;
    AllocateData();
    if (m_Data == nullptr)
        return;
    if (m_DataSize == source.m_DataSize)
        std::memcpy(m_Data, source.m_Data, m_DataSize);
    else
        CopyChannels(m_VertexCount, m_CurrentChannels, source.m_Channels, source.m_Streams, source.m_Data, m_Channels,
                     m_Streams, m_Data);
}

void VertexData::InitSingleChannel(void* data, uint32_t vertexCount, int channel, uint8_t format, uint8_t dimension)
{
    Reset();
    const uint32_t stride = GetVertexFormatSize(format) * dimension;
    m_Channels[channel] = ChannelInfo{0, 0, format, dimension};
    m_Streams[0] = VertexStream{1u << channel, 0, static_cast<uint8_t>(stride)};
    m_CurrentChannels = 1u << channel;
    m_TotalStride = stride;
    m_VertexCount = vertexCount;
    m_DataSize = vertexCount * stride;
    m_Data = static_cast<uint8_t*>(data);
    m_OwnsData = false;
    m_FloatLayout = CheckVertexChannelFormats(m_Channels);
}

void VertexData::CopyChannelsTo(VertexData& destination, uint32_t channelMask, uint32_t vertexCount) const
{
    if (m_Data == nullptr || destination.m_Data == nullptr)
        return;
    CopyChannels(vertexCount, channelMask, m_Channels, m_Streams, m_Data, destination.m_Channels, destination.m_Streams,
                 destination.m_Data);
}

void VertexData::FillNewVertices(uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask)
{
    if (m_Data == nullptr)
        return;
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        if ((channelMask & (1u << n)) == 0 || !HasChannel(n))
            continue;
        const ChannelInfo& channel = m_Channels[n];
        const StridedPointer start = GetChannelPointer(n, firstVertex);
        const uint32_t size = GetVertexFormatSize(channel.format) * channel.dimension;
        const int fill = n == kVertexChannelColor ? 0xFF : 0;
        for (uint32_t v = 0; v < vertexCount; v++)
            std::memset(start.pointer + v * start.stride, fill, size);
    }
}

void VertexData::SwapEndianness()
{
    if (m_Data == nullptr)
        return;
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        const ChannelInfo& channel = m_Channels[n];
        if (channel.dimension == 0 || m_Streams[channel.stream].stride == 0)
            continue;
        if (channel.format != kVertexFormatFloat && channel.format != kVertexFormatFloat16)
            continue;
        const uint32_t size = GetVertexFormatSize(channel.format);
        const StridedPointer start = GetChannelPointer(n, 0);
        for (uint32_t v = 0; v < m_VertexCount; v++)
        {
            uint8_t* element = start.pointer + v * start.stride;
            for (uint32_t c = 0; c < channel.dimension; c++)
                std::reverse(element + c * size, element + (c + 1) * size);
        }
    }
}

void VertexData::GetChannelFormats(ChannelFormat formats[kVertexChannelCount]) const
{
    for (int n = 0; n < kVertexChannelCount; n++)
        formats[n] = ChannelFormat{m_Channels[n].format, m_Channels[n].dimension};
}

void VertexData::GetStreamMasks(uint32_t streamMasks[kVertexStreamCount]) const
{
    for (int s = 0; s < kVertexStreamCount; s++)
        streamMasks[s] = m_Streams[s].channelMask;
}

void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_TotalStride, other.m_TotalStride);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
    std::swap(m_FloatLayout, other.m_FloatLayout);
    std::swap(m_OwnsData, other.m_OwnsData);
}

StridedPointer VertexData::GetChannelPointer(int channel, uint32_t firstVertex) const
{
    if (channel < 0 || m_Data == nullptr || m_Channels[channel].dimension == 0)
        return StridedPointer{nullptr, 1};
    const ChannelInfo& info = m_Channels[channel];
    const VertexStream& stream = m_Streams[info.stream];
    return StridedPointer{m_Data + stream.offset + info.offset + size_t(firstVertex) * stream.stride, stream.stride};
}
