#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

class ParticleBuffer;
struct ParticleGeometryJobData;
struct ParticleMeshEntry;
struct ParticleWorkArrays;

// One particle's copy of a mesh as the mesh loop hands it over.
struct MeshParticleInstance
{
    size_t particle = 0;
    ColorRGBA32 color;
    // Rotation, scaled columns and the particle position.
    Matrix4x4f transform;
    // The particle's unscaled rotation, in the upper 3×3.
    Matrix4x4f rotation;
    // Added to every mesh position before the transform.
    Vector3f pivotOffset = Vector3f(0, 0, 0);
};

// Write the mesh's vertices for one particle in the job's stream mask, texCoordSetCount sets after the
// colour, and advance output past them. A channel the mesh lacks reads as zero, or white for colours.
// The sheet variant maps the sets the sheet word selects onto the particle's frame; the plain one copies
// the mesh's coordinates. Any thread; reads only its inputs.
void WriteMeshParticleVertices(uint8_t*& output, const ParticleMeshEntry& mesh, const MeshParticleInstance& instance,
                               const ParticleGeometryJobData& job, int texCoordSetCount,
                               const ParticleBuffer& particles);
void WriteMeshParticleVerticesSheet(uint8_t*& output, const ParticleMeshEntry& mesh,
                                    const MeshParticleInstance& instance, const ParticleGeometryJobData& job,
                                    int texCoordSetCount, const ParticleWorkArrays& work,
                                    const ParticleBuffer& particles);
