#pragma once
#include <cstdint>

class ParticleBuffer;
class ParticleSystemRenderer;
class SharedMeshData;

// The salt of the per-particle random that picks a particle's mesh.
inline constexpr uint32_t kParticleMeshRandomSalt = 0xBC524E5Fu;

// One run of mesh particles drawn with 16-bit indices: where it ends in particles, and the running
// vertex and index totals at its end.
struct ParticleMeshBatch
{
    uint32_t endParticle;
    uint32_t vertexEnd;
    uint32_t indexEnd;
};

struct ParticleMeshEntry
{
    uint32_t indexCount;
    const uint16_t* indices;
    uint32_t vertexCount;
    // Held for the geometry job, which reads the mesh on a worker thread.
    SharedMeshData* sharedData;
};

// How a mesh-particle renderer's particles split into batches below 65535 vertices each. A table with
// no meshes belongs to a billboard renderer.
struct ParticleMeshBatchTable
{
    static constexpr int kMaxBatches = 8;
    static constexpr int kMaxMeshes = 4;
    static constexpr uint32_t kMaxBatchVertices = 0xFFFF;

    uint16_t meshCount = 0;
    uint16_t batchCount = 0;
    uint32_t largestVertexCount = 0;
    ParticleMeshBatch batches[kMaxBatches] = {};
    ParticleMeshEntry meshes[kMaxMeshes] = {};
};

// The mesh a particle draws, out of meshCount, for its random value in [0, 1]: the first whose share of
// the range holds it, so a value on a boundary takes the lower mesh.
int ChooseParticleMesh(float random, int meshCount);

// Fills the table from the renderer's leading resolved meshes that have vertices, taking a reference on
// each mesh's shared data, and plans the particles' batches. Particles that would need a ninth batch are
// left out, with a warning. Main thread.
void PlanParticleMeshBatches(const ParticleSystemRenderer& renderer, const ParticleBuffer& particles,
                             ParticleMeshBatchTable& table);

// Drops the table's references on the meshes' shared data, as the geometry job does at its end.
void ReleaseParticleMeshBatchTable(ParticleMeshBatchTable& table);
