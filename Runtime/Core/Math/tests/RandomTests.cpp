#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Core/Math/Random.h"

namespace randomtests
{
// Expected values computed apart from the engine, from the seeding rule and Marsaglia's xorshift128.
TEST(Random, FirstOutputsForFixedSeeds)
{
    struct Case
    {
        uint32_t seed;
        uint32_t outputs[5];
    };
    const Case cases[] = {
        {0u, {1900725526u, 1900725046u, 559298752u, 107093222u, 556206921u}},
        {12345u, {692788716u, 3673367756u, 558115199u, 1391799970u, 589364589u}},
        {0xFFFFFFFFu, {110471304u, 1451848272u, 305508131u, 3111582328u, 302830646u}},
    };
    for (const Case& c : cases)
    {
        Rand rand(c.seed);
        for (uint32_t expected : c.outputs)
            EXPECT_EQ(rand.Get(), expected) << "seed " << c.seed;

        rand.SetSeed(c.seed);
        EXPECT_EQ(rand.Get(), c.outputs[0]);
    }
}

TEST(Random, FourLanesRunSeedsSpacedBy367)
{
    const uint32_t seed = 4000000000u;
    Rand4 lanes(seed);
    Rand single[Rand4::kLanes] = {Rand(seed), Rand(seed + 367u), Rand(seed + 734u), Rand(seed + 1101u)};
    for (int step = 0; step < 100; ++step)
    {
        uint32_t out[Rand4::kLanes];
        lanes.Get(out);
        for (int lane = 0; lane < Rand4::kLanes; ++lane)
            ASSERT_EQ(out[lane], single[lane].Get()) << "lane " << lane << " step " << step;
    }
}
} // namespace randomtests
