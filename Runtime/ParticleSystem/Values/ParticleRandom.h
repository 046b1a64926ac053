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
