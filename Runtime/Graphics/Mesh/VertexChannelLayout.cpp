#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"

namespace
{
constexpr uint32_t kTexCoordChannelsMask = 0x78;

bool IsTexCoordChannel(int channel)
{
    return channel >= kVertexChannelTexCoord0 && channel <= kVertexChannelTexCoord3;
}

// Default stream kind 1 holds normals and tangents, kind 0 colours and texture coordinates.
int DefaultStreamKind(int channel)
{
    return channel == kVertexChannelNormal || channel == kVertexChannelTangent ? 1 : 0;
}
} // namespace

VertexChannelLayout::VertexChannelLayout(uint32_t id, const ChannelInfo channels[kVertexChannelCount])
    : m_ID(id), m_Declarations(DeclarationMap::allocator_type())
{
    std::memcpy(m_Channels, channels, sizeof(m_Channels));
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        if (m_Channels[n].dimension != 0)
            m_ChannelMask |= 1u << n;
    }
}

int VertexChannelLayout::GetStreamCount() const
{
    int count = 0;
    for (const ChannelInfo& channel : m_Channels)
    {
        if (channel.dimension != 0)
            count = std::max(count, channel.stream + 1);
    }
    return count;
}

VertexDeclaration* VertexChannelLayout::GetDeclaration(GfxDevice& device, uint32_t requestedMask,
                                                       const VertexChannelLayout* second)
{
    const uint32_t defaulted = GraphicsCapsInstance()->defaultedVertexChannels;
    const uint32_t mask = requestedMask & (m_ChannelMask | defaulted | kTexCoordChannelsMask);
    const uint64_t key = second != nullptr ? (uint64_t{second->m_ID} << 32) | mask : mask;

    std::lock_guard<std::mutex> lock(m_Mutex);
    const DeclarationMap::const_iterator found = m_Declarations.find(key);
    if (found != m_Declarations.end())
        return found->second;

    int nextStream = GetStreamCount();
    ChannelInfo secondChannels[kVertexChannelCount] = {};
    if (second != nullptr)
    {
        for (int n = 0; n < kVertexChannelCount; n++)
        {
            secondChannels[n] = second->m_Channels[n];
            if (secondChannels[n].dimension != 0)
                secondChannels[n].stream = static_cast<uint8_t>(secondChannels[n].stream + nextStream);
        }
        nextStream += second->GetStreamCount();
    }

    VertexDeclarationKey entries{};
    ChannelInfo latestTexCoord{};
    int defaultStreams[2] = {-1, -1};
    for (int n = 0; n < kVertexChannelCount && (1u << n) <= mask; n++)
    {
        const ChannelInfo* present = nullptr;
        if (secondChannels[n].dimension != 0)
            present = &secondChannels[n];
        else if (m_Channels[n].dimension != 0)
            present = &m_Channels[n];
        if (present != nullptr && IsTexCoordChannel(n))
            latestTexCoord = *present;
        if ((mask & (1u << n)) == 0)
            continue;
        if (present != nullptr)
        {
            entries.channels[n] = *present;
        }
        else if (IsTexCoordChannel(n) && latestTexCoord.dimension != 0)
        {
            entries.channels[n] = latestTexCoord;
        }
        else if ((defaulted & (1u << n)) != 0)
        {
            int& stream = defaultStreams[DefaultStreamKind(n)];
            if (stream < 0)
                stream = nextStream++;
            entries.channels[n] =
                ChannelInfo{static_cast<uint8_t>(stream), static_cast<uint8_t>(n <= 2 ? 0 : 4), kVertexFormatUNorm8, 4};
        }
    }
    VertexDeclaration* declaration = device.LookupVertexDeclaration(entries);
    m_Declarations.emplace(key, declaration);
    return declaration;
}

void VertexChannelLayout::ForgetDeclarations()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Declarations.clear();
}
