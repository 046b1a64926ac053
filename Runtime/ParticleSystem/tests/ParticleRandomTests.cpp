#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Math/Random.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

TEST(ParticleRandom01, IsTheFirstXorshiftOutputOfSeedPlusSaltScaledIntoTheUnitRange)
{
    EXPECT_NEAR(ParticleRandom01(0, 0), 0.5841396f, 1e-7f);
    EXPECT_NEAR(ParticleRandom01(0, 1), 0.9996847f, 1e-7f);
    EXPECT_EQ(ParticleRandom01(1, 0), ParticleRandom01(0, 1));
    EXPECT_EQ(ParticleRandom01(0xFFFFFFFFu, 1), ParticleRandom01(0, 0));
    // The same first output as the engine's generator seeded with seed + salt.
    const uint32_t scaleBits = 0x34000001u;
    float scale;
    std::memcpy(&scale, &scaleBits, sizeof(scale));
    EXPECT_EQ(0x7FFFFF * scale, 1.0f);
    for (uint32_t seed : {7u, 12345u, 0x80000000u})
    {
        Rand rand(seed + 3);
        EXPECT_EQ(ParticleRandom01(seed, 3), float(rand.Get() & 0x7FFFFF) * scale) << seed;
    }
}
