#pragma once
#include <cstdint>

// The vertex streams a particle renderer can ask for, as bits of its stream mask. Vertices hold the
// present streams in the order of kParticleVertexStreamOrder: the tangent comes last although its bit is
// the third.
enum ParticleVertexStream : uint32_t
{
    kStreamPosition = 0x1,
    kStreamNormal = 0x2,
    kStreamTangent = 0x4,
    kStreamColor = 0x8,
    kStreamUV = 0x10,
    kStreamUV2Blend = 0x20,
    kStreamCenter = 0x40,
    kStreamSize = 0x80,
    kStreamRotation = 0x100,
    kStreamVelocity = 0x200,
    kStreamLifetime = 0x400,
    kStreamCustom1 = 0x800,
    kStreamCustom2 = 0x1000,
    kStreamRandom = 0x2000,
};

// Position, normal, colour and one texture coordinate.
inline constexpr uint32_t kDefaultParticleStreamMask = 0x1B;
inline constexpr int kParticleVertexStreamCount = 14;

struct ParticleVertexStreamInfo
{
    ParticleVertexStream stream;
    uint8_t size;
};

inline constexpr ParticleVertexStreamInfo kParticleVertexStreamOrder[kParticleVertexStreamCount] = {
    {kStreamPosition, 12}, {kStreamNormal, 12},  {kStreamColor, 4},     {kStreamUV, 8},        {kStreamUV2Blend, 16},
    {kStreamCenter, 16},   {kStreamSize, 12},    {kStreamRotation, 12}, {kStreamVelocity, 12}, {kStreamLifetime, 8},
    {kStreamCustom1, 16},  {kStreamCustom2, 16}, {kStreamRandom, 16},   {kStreamTangent, 16},
};

// The bytes of one vertex of the mask; the position is always there.
constexpr uint32_t GetParticleVertexStride(uint32_t mask)
{
    mask |= kStreamPosition;
    uint32_t stride = 0;
    for (const ParticleVertexStreamInfo& info : kParticleVertexStreamOrder)
    {
        if ((mask & info.stream) != 0)
            stride += info.size;
    }
    return stride;
}

// Where a stream starts inside the vertex of the mask.
constexpr uint32_t GetParticleVertexStreamOffset(uint32_t mask, ParticleVertexStream stream)
{
    mask |= kStreamPosition;
    uint32_t offset = 0;
    for (const ParticleVertexStreamInfo& info : kParticleVertexStreamOrder)
    {
        if (info.stream == stream)
            break;
        if ((mask & info.stream) != 0)
            offset += info.size;
    }
    return offset;
}
