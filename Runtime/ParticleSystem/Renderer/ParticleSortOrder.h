#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

class Matrix4x4f;
class ParticleBuffer;

// One particle in drawing order: its index and the key it was sorted by, as float bits.
struct ParticleSortEntry
{
    uint32_t index;
    uint32_t key;
};
static_assert(sizeof(ParticleSortEntry) == 8);

// Fills entries [0, roundedCount) with the buffer's particles in drawing order for the mode (which is not
// kParticleSortNone): by distance the farthest first, then the youngest or the oldest first. The entries
// past the particle count repeat the last one, so four-wide readers need no tail. The matrices are the
// simulation-to-camera matrix and its affine inverse.
void BuildParticleSortOrder(ParticleSystemSortMode mode, const ParticleBuffer& particles,
                            const Matrix4x4f& simulationToCamera, const Matrix4x4f& cameraToSimulation,
                            ParticleSortEntry* entries, size_t roundedCount);

// Orders entries by key read as an unsigned integer, greatest first; not stable. An introsort:
// median-of-three pivots (a median of three medians above 64 entries), heap sort once the depth budget is
// spent, insertion sort for 31 entries or fewer.
void SortParticleEntries(ParticleSortEntry* entries, size_t count);
