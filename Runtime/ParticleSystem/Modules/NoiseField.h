#pragma once
#include <cstddef>

class NoiseModule;
class ParticleBuffer;

// One noise job's share of a system's particles and the field offsets every job of the update shares.
struct NoiseJobData
{
    const NoiseModule* module = nullptr;
    ParticleBuffer* particles = nullptr;
    size_t first = 0;
    size_t end = 0;
    float offsets[3] = {0, 0, 0};
};

// The derivative pair (along the first two coordinates; the second 0 in one dimension) of gradient noise
// in `dimensions` (1 to 3) at the point's first coordinates, at frequency f.
void GradientNoiseDerivative(int dimensions, const float point[3], float f, float out[2]);
// The weighted mean of the octaves' derivative pairs: each octave scales the frequency by octaveScale
// and the weight by octaveMultiplier.
void FractalNoiseDerivative(int dimensions, const float point[3], float f, int octaves, float octaveScale,
                            float octaveMultiplier, float out[2]);
// Adds the module's curl-noise velocity to the animated velocity of the job's particles, and of no other.
// dimensions is the module's quality + 1.
void ApplyNoiseJob(const NoiseJobData& job, int dimensions);
