#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Mesh/VertexData.h"

namespace
{
// Stored before the channel table existed: bit 5 held the tangents.
uint32_t ChannelsOfMaskOnlyLayout(uint32_t storedMask)
{
    return (storedMask & 31u) | (((storedMask >> 5) & 1u) << kVertexChannelTangent);
}

// The six-entry table had vertices, normals, colors, uv, uv2 and tangents.
void ChannelsOfSixEntryTable(const ChannelInfo* stored, ChannelInfo channels[kVertexChannelCount])
{
    std::memset(channels, 0, sizeof(ChannelInfo) * kVertexChannelCount);
    for (int n = 0; n <= kVertexChannelTexCoord1; n++)
        channels[n] = stored[n];
    channels[kVertexChannelTangent] = stored[5];
    if (channels[kVertexChannelColor].format == kVertexFormatUNorm8)
        channels[kVertexChannelColor].dimension = 4;
}

// Entries from downloaded data index the component size table and size the 8-bit strides.
const char* CheckChannelEntries(const ChannelInfo* channels)
{
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        const ChannelInfo& channel = channels[n];
        if (channel.dimension == 0)
            continue;
        if (channel.format >= kVertexFormatCount)
            return "a channel format above 4";
        if (channel.dimension > 4)
            return "a channel dimension above 4";
        if (channel.stream >= kVertexStreamCount)
            return "a channel stream above 3";
    }
    return nullptr;
}

// With formats and dimensions checked no stream can outgrow its 8-bit stride.
static_assert(kVertexChannelCount * 4 * 4 <= 255);

uint64_t AlignTo16(uint64_t value)
{
    return (value + 15u) & ~uint64_t(15);
}
} // namespace

const char* VertexData::AdoptStoredChannels(const ChannelInfo* stored, uint32_t storedCount, uint64_t& layoutSize)
{
    ChannelInfo channels[kVertexChannelCount];
    std::memcpy(channels, m_Channels, sizeof(channels));
    switch (storedCount)
    {
    case 0:
        m_CurrentChannels = ChannelsOfMaskOnlyLayout(m_CurrentChannels);
        std::memset(channels, 0, sizeof(channels));
        break;
    case 6:
        ChannelsOfSixEntryTable(stored, channels);
        break;
    case kVertexChannelCount:
        std::memcpy(channels, stored, sizeof(channels));
        break;
    default:
        ErrorString("Unknown shader channel count");
        m_CurrentChannels = 0;
        break;
    }
    if (const char* refusal = CheckChannelEntries(channels))
    {
        Reset();
        return refusal;
    }

    uint32_t placed = 0;
    uint32_t streamMasks[kVertexStreamCount] = {};
    ChannelFormat formats[kVertexChannelCount];
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        formats[n] = ChannelFormat{channels[n].format, channels[n].dimension};
        if (channels[n].dimension == 0)
            continue;
        placed |= 1u << n;
        streamMasks[channels[n].stream] |= 1u << n;
    }
    const uint32_t vertexCount = m_VertexCount;
    if (placed != 0)
    {
        UpdateStreams(vertexCount, placed, kAllVertexChannelsMask, streamMasks, formats);
    }
    else
    {
        const uint32_t defaultStreams[kVertexStreamCount] = {kAllVertexChannelsMask, 0, 0, 0};
        UpdateStreams(vertexCount, m_CurrentChannels, kAllVertexChannelsMask, defaultStreams, DefaultChannelFormats());
    }

    // The 32-bit offsets of a huge stored vertex count wrap; the stored size is compared with this instead.
    layoutSize = 0;
    for (const VertexStream& stream : m_Streams)
    {
        if (stream.stride != 0)
            layoutSize = AlignTo16(layoutSize) + uint64_t(vertexCount) * stream.stride;
    }
    return nullptr;
}

uint8_t* VertexData::AcceptStoredBlock(const char* refusal, uint64_t layoutSize, int32_t storedSize, bool stored,
                                       const NamedObject* owner)
{
    if (refusal == nullptr && stored && uint64_t(uint32_t(storedSize)) != layoutSize)
        refusal = "its byte count is not its layout's";
    if (refusal != nullptr)
    {
        Reset();
        char message[256];
        std::snprintf(message, sizeof(message), "The stored vertex data of mesh '%s' is refused: %s.",
                      owner != nullptr ? owner->GetName() : "", refusal);
        ErrorStringObject(message, owner != nullptr ? owner->GetInstanceID() : 0);
        return nullptr;
    }
    FreeData();
    m_DataSize = stored ? uint32_t(storedSize) : 0;
    if (m_DataSize == 0)
        return nullptr;
    AllocateData();
    return m_Data;
}
