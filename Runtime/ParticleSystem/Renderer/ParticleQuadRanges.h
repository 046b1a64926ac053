#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The most quads one billboard draw range holds: every vertex of a range stays addressable through the
// shared 16-bit quad index list.
inline constexpr uint32_t kMaxQuadsPerParticleRange = 0x4000;

// Appends the ranges that draw particleCount quads of four vertices from firstVertexByte in the chunk,
// cut into pieces of at most kMaxQuadsPerParticleRange quads, each indexed from the list's start.
void AppendParticleQuadRanges(uint32_t particleCount, uint32_t stride, uint32_t firstVertexByte,
                              dynamic_array<ChunkDrawRange>& ranges);

// The shared quad index list for devices without quads: (0, 1, 2) and (0, 2, 3) of every four vertices,
// for indexCount / 6 quads.
void WriteSharedQuadIndices(uint16_t* indices, uint32_t indexCount);
