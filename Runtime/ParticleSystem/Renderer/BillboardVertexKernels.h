#pragma once
#include <cstdint>

class ParticleBuffer;
struct ParticleGeometryJobData;
struct ParticleWorkArrays;

// The texture sheet's mirroring probabilities, in [0, 1].
struct ParticleFlipChances
{
    float flipU = 0;
    float flipV = 0;
};

// Write four vertices of the job's stream mask for every particle up to the count rounded up to four,
// in the order the quad's triangles (0, 1, 2) and (0, 2, 3) need, for render modes 0 to 3; other modes
// write nothing. The padding quads are written but never drawn. The uniform entry is for particles whose
// X and Y sizes agree and a negligible pivot: it leaves the pivot out except in facing alignment. Any
// thread; reads only its inputs and writes only the output.
void GenerateParticleQuadsGeneral(uint8_t* output, const ParticleGeometryJobData& job, const ParticleFlipChances& flips,
                                  const ParticleBuffer& particles, const ParticleWorkArrays& work);
void GenerateParticleQuadsUniform(uint8_t* output, const ParticleGeometryJobData& job, const ParticleFlipChances& flips,
                                  const ParticleBuffer& particles, const ParticleWorkArrays& work);
