#include "Runtime/ParticleSystem/Renderer/ParticleVertexFormat.h"

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"

namespace
{
void SetChannel(ParticleVertexFormat& format, int channel, uint32_t offset, uint8_t vertexFormat, uint8_t dimension)
{
    format.channels[channel] = {0, static_cast<uint8_t>(offset), vertexFormat, dimension};
}

// The mesh particles' vertex: position, normal, colour, the mesh's texture-coordinate sets, tangent.
ParticleVertexFormat MeshParticleFormat(const Mesh* mesh)
{
    ParticleVertexFormat format;
    format.streamMask = kStreamPosition | kStreamColor;
    if (mesh != nullptr && mesh->HasChannel(kVertexChannelNormal))
        format.streamMask |= kStreamNormal;
    if (mesh != nullptr && mesh->HasChannel(kVertexChannelTangent))
        format.streamMask |= kStreamTangent;
    for (int set = 0; set < 4; ++set)
    {
        if (mesh != nullptr && mesh->HasChannel(kVertexChannelTexCoord0 + set))
            format.texCoordSetCount = static_cast<uint16_t>(set + 1);
    }
    uint32_t offset = 0;
    SetChannel(format, kVertexChannelPosition, offset, kVertexFormatFloat, 3);
    offset += 12;
    if (format.streamMask & kStreamNormal)
    {
        SetChannel(format, kVertexChannelNormal, offset, kVertexFormatFloat, 3);
        offset += 12;
    }
    SetChannel(format, kVertexChannelColor, offset, kVertexFormatUNorm8, 4);
    offset += 4;
    for (int set = 0; set < format.texCoordSetCount; ++set)
    {
        const uint8_t dimension = set == 1 ? 4 : 2;
        SetChannel(format, kVertexChannelTexCoord0 + set, offset, kVertexFormatFloat, dimension);
        offset += 4u * dimension;
    }
    if (format.streamMask & kStreamTangent)
    {
        SetChannel(format, kVertexChannelTangent, offset, kVertexFormatFloat, 4);
        offset += 16;
    }
    format.stride = static_cast<uint16_t>(offset);
    return format;
}
} // namespace

ParticleVertexFormat ComputeParticleVertexFormat(bool customStreams, uint32_t customMask, bool meshParticles,
                                                 const Mesh* firstMesh)
{
    if (!customStreams && meshParticles)
        return MeshParticleFormat(firstMesh);
    ParticleVertexFormat format;
    format.streamMask = (customStreams ? customMask : kDefaultParticleStreamMask) | kStreamPosition;
    const uint32_t mask = format.streamMask;
    format.stride = static_cast<uint16_t>(GetParticleVertexStride(mask));
    format.texCoordSetCount =
        static_cast<uint16_t>(((mask & kStreamUV) != 0 ? 1 : 0) + ((mask & kStreamUV2Blend) != 0 ? 1 : 0));
    int texCoordChannel = kVertexChannelTexCoord0;
    for (const ParticleVertexStreamInfo& info : kParticleVertexStreamOrder)
    {
        if ((mask & info.stream) == 0)
            continue;
        const uint32_t offset = GetParticleVertexStreamOffset(mask, info.stream);
        switch (info.stream)
        {
        case kStreamPosition:
            SetChannel(format, kVertexChannelPosition, offset, kVertexFormatFloat, 3);
            break;
        case kStreamNormal:
            SetChannel(format, kVertexChannelNormal, offset, kVertexFormatFloat, 3);
            break;
        case kStreamColor:
            SetChannel(format, kVertexChannelColor, offset, kVertexFormatUNorm8, 4);
            break;
        case kStreamTangent:
            SetChannel(format, kVertexChannelTangent, offset, kVertexFormatFloat, 4);
            break;
        default:
            // Every other stream is a texture coordinate of its float count.
            SetChannel(format, texCoordChannel, offset, kVertexFormatFloat, static_cast<uint8_t>(info.size / 4));
            if (texCoordChannel < kVertexChannelTexCoord3)
                ++texCoordChannel;
            break;
        }
    }
    return format;
}
