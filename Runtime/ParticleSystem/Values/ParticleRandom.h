#pragma once
#include <cstdint>
#include <cstring>

// A generator output as a float in [0, 1]: its low 23 bits times one step above 2^-23, so the largest
// masked value maps to exactly 1.
inline float ParticleRandomToFloat(uint32_t output)
{
    const uint32_t scaleBits = 0x34000001u;
    float scale;
    std::memcpy(&scale, &scaleBits, sizeof(scale));
    return static_cast<float>(output & 0x7FFFFFu) * scale;
}

// A per-particle random factor in [0, 1] from the particle's seed and a salt that tells its place of use
// apart: the first output of a xorshift128 seeded with seed + salt, computed directly, so nothing keeps
// generator state per particle.
inline float ParticleRandom01(uint32_t seed, uint32_t salt)
{
    const uint32_t x = seed + salt;
    // The fourth seeding word, x·1812433253³ + (1812433253² + 1812433253 + 1), folded into constants.
    const uint32_t w = x * 1790253981u + 1900727103u;
    const uint32_t u = x ^ (x << 11);
    return ParticleRandomToFloat(w ^ (w >> 19) ^ u ^ (u >> 8));
}

// The first three outputs of the generator ParticleRandom01 reads, as floats: one factor per axis.
inline void ParticleRandom01x3(uint32_t seed, uint32_t salt, float out[3])
{
    uint32_t x = seed + salt;
    uint32_t y = x * 1812433253u + 1u;
    uint32_t z = x * 88293849u + 1812433254u;
    uint32_t w = x * 1790253981u + 1900727103u;
    for (int k = 0; k < 3; ++k)
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        out[k] = ParticleRandomToFloat(w);
    }
}
