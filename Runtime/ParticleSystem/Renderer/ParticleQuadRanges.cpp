#include "Runtime/ParticleSystem/Renderer/ParticleQuadRanges.h"

#include <algorithm>

void AppendParticleQuadRanges(uint32_t particleCount, uint32_t stride, uint32_t firstVertexByte,
                              dynamic_array<ChunkDrawRange>& ranges)
{
    uint32_t vertexByte = firstVertexByte;
    for (uint32_t done = 0; done < particleCount;)
    {
        const uint32_t piece = std::min(particleCount - done, kMaxQuadsPerParticleRange);
        ranges.push_back({stride, vertexByte, 4 * piece, 0, 6 * piece});
        vertexByte += 4 * piece * stride;
        done += piece;
    }
}

void WriteSharedQuadIndices(uint16_t* indices, uint32_t indexCount)
{
    for (uint32_t quad = 0; quad < indexCount / 6; ++quad)
    {
        const uint16_t first = static_cast<uint16_t>(4 * quad);
        const uint16_t corners[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                     first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)};
        std::copy(corners, corners + 6, indices + 6 * quad);
    }
}
