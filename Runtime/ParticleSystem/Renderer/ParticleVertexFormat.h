#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/ChannelInfo.h"

class Mesh;

// The vertex a particle renderer's geometry is written in: its stream mask, size, texture-coordinate
// set count and the channels a device declaration binds. At most four texture-coordinate streams are
// declared; a later one takes the last texture-coordinate channel over, while the stride counts them all.
struct ParticleVertexFormat
{
    uint32_t streamMask = 0;
    uint16_t stride = 0;
    uint16_t texCoordSetCount = 0;
    ChannelInfo channels[kVertexChannelCount] = {};
};

// Custom streams give exactly the custom mask. Otherwise quads use position, normal, colour and one
// texture coordinate, and mesh particles position and colour with the first mesh's normals, tangents and
// texture-coordinate sets (the second set four floats wide).
ParticleVertexFormat ComputeParticleVertexFormat(bool customStreams, uint32_t customMask, bool meshParticles,
                                                 const Mesh* firstMesh);
