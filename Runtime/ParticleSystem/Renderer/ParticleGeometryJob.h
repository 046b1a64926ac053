#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJobData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleMeshBatches.h"

class GfxDevice;
struct ParticleSharedData;

// One renderer's geometry for one camera as its job reads it. The shared quad index list is a record
// without particles.
struct ParticleGeometryRecord
{
    ParticleGeometryJobData data;
    ParticleSystemSortMode sortMode = kParticleSortNone;
    float normalDirection = 1;
    // One reference held from preparation until the jobs' release; null for the index list.
    ParticleSharedData* shared = nullptr;
    // Mesh particles only: the planned batches, holding their meshes until the release.
    ParticleMeshBatchTable meshes;
    uint16_t texCoordSetCount = 0;
};

// The records of one scheduled group with the device's headers beside them, in one block of temporary
// job memory that the group's release frees.
struct ParticleGeometryJobBlock
{
    DynamicGeometryJobSet set;
    uint32_t count;
    uint32_t capacity;
    ParticleGeometryRecord* records;
};

// Room for capacity jobs, the set's fence from the device; null when no memory can be had.
ParticleGeometryJobBlock* CreateParticleGeometryJobBlock(GfxDevice& device, uint32_t capacity);
// The next record with its header; the block must have room.
ParticleGeometryRecord& AddParticleGeometryRecord(ParticleGeometryJobBlock& block, uint32_t vertexCount,
                                                  uint32_t indexCount, uint32_t stride);
// Gives back a block that was never scheduled, dropping its references.
void DestroyParticleGeometryJobBlock(ParticleGeometryJobBlock* block);

// The job of one record, on a worker: the shared quad indices, the particles' quads through the
// billboard kernels, or each particle's copy of its mesh with the mesh's indices moved to its batch. A header the
// device gave no memory writes nothing.
void RunParticleGeometryJob(void* set, unsigned index);
// After the group's last job: drops every record's references and frees the block.
void ReleaseParticleGeometryJobs(void* set);

// The camera-space quantities, sheet constants and flags a job works with, from the record as the
// preparation filled it. Public for the tests.
void SetUpParticleGeometryJob(ParticleGeometryRecord& record);
