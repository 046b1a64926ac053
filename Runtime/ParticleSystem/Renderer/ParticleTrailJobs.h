#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/ParticleSystem/Renderer/ParticleTrailGeometry.h"

class GfxDevice;
class VertexChannelLayout;

// The trail records of one scheduled group with the device's headers, in one block of temporary job
// memory that the group's release frees.
struct ParticleTrailJobBlock
{
    DynamicGeometryJobSet set;
    uint32_t count;
    uint32_t capacity;
    ParticleTrailJobData* records;
};

// Room for capacity jobs, the set's fence from the device; null when no memory can be had.
ParticleTrailJobBlock* CreateParticleTrailJobBlock(GfxDevice& device, uint32_t capacity);
// The next record with its header of vertexCount trail vertices; the block must have room.
ParticleTrailJobData& AddParticleTrailRecord(ParticleTrailJobBlock& block, uint32_t vertexCount);
// Gives back a block that was never scheduled, dropping its references.
void DestroyParticleTrailJobBlock(ParticleTrailJobBlock* block);

// One renderer's trails, on a worker; a header the device gave no memory writes nothing.
void GenerateParticleTrails(void* set, unsigned index);
// After the group's last job: drops every record's reference and frees the block.
void ReleaseParticleTrailJobs(void* set);

// Position, colour and the first texture coordinate of ParticleTrailVertex.
VertexChannelLayout& GetParticleTrailVertexLayout();
