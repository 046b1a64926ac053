#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Runtime/ParticleSystem/Modules/EmissionModule.h"

namespace
{
void SetRate(EmissionModule& module, float rate)
{
    module.rateOverTime.scalar = rate;
    module.rateOverTime.BuildOptimized();
}

// Generator outputs in the order a fresh state seeded like `state` gives them.
uint32_t NthOutput(uint32_t seed, int n)
{
    Rand random(seed);
    uint32_t out = 0;
    for (int i = 0; i <= n; ++i)
        out = random.Get();
    return out;
}
} // namespace

TEST(EmissionCounts, ConstantRatesCarryTheirFractionFromStepToStep)
{
    struct Case
    {
        float rate, step;
        uint64_t counts[4];
        float accumulators[4];
        float spacing;
    };
    const Case cases[] = {
        {2, 0.25f, {0, 1, 0, 1}, {0.5f, 0, 0.5f, 0}, 2.0f},
        {8, 0.125f, {1, 1, 1, 1}, {0, 0, 0, 0}, 1.0f},
    };
    for (const Case& c : cases)
    {
        EmissionModule module;
        SetRate(module, c.rate);
        EmissionState state;
        float t0 = 0;
        for (int i = 0; i < 4; ++i)
        {
            uint64_t rateCount = 99;
            EXPECT_EQ(module.CountOverTime(state, rateCount, t0, t0 + c.step, 4), c.counts[i]) << c.rate << " " << i;
            EXPECT_EQ(rateCount, c.counts[i]);
            EXPECT_FLOAT_EQ(state.accumulator, c.accumulators[i]);
            EXPECT_FLOAT_EQ(state.spacing, c.spacing);
            t0 += c.step;
        }
    }
}

TEST(EmissionCounts, AWrappingStepCountsBothPiecesAndTheBurstsOnEitherSide)
{
    EmissionModule module;
    SetRate(module, 10);
    module.m_BurstCount = 3;
    const float times[3] = {0.05f, 5.0f, 4.85f};
    const int32_t counts[3] = {1, 10, 100};
    for (int i = 0; i < 3; ++i)
    {
        module.burstTimes[i] = times[i];
        module.burstMinCounts[i] = module.burstMaxCounts[i] = counts[i];
    }
    EmissionState state;
    state.accumulator = 0.5f;
    uint64_t rateCount = 0;
    // 0.1 s at the start of the cycle and 0.1 s before its end: 2 particles by rate.
    EXPECT_EQ(module.CountOverTime(state, rateCount, 4.9f, 0.1f, 5), 2u + 1u + 10u);
    EXPECT_EQ(rateCount, 2u);
    EXPECT_NEAR(state.accumulator, 0.5f, 1e-5f);
    EXPECT_NEAR(state.spacing, 0.5f, 1e-5f);
}

TEST(EmissionCounts, ABurstAtZeroFiresOnTheFirstStepAndAfterEveryWrap)
{
    EmissionModule module;
    SetRate(module, 0);
    module.m_BurstCount = 1;
    module.burstTimes[0] = 0;
    module.burstMinCounts[0] = module.burstMaxCounts[0] = 30;
    EmissionState state;
    uint64_t rateCount = 0;
    uint64_t fired[4];
    const float steps[4][2] = {{0, 1}, {1, 2}, {4.5f, 0.5f}, {0.5f, 1.5f}};
    for (int i = 0; i < 4; ++i)
        fired[i] = module.CountOverTime(state, rateCount, steps[i][0], steps[i][1], 5);
    EXPECT_EQ(fired[0], 30u);
    EXPECT_EQ(fired[1], 0u);
    EXPECT_EQ(fired[2], 30u);
    EXPECT_EQ(fired[3], 0u);
    EXPECT_EQ(rateCount, 0u);
}

TEST(EmissionCounts, BurstCountsDrawBetweenTheirBoundsAndToleratePoorWrites)
{
    EmissionModule module;
    SetRate(module, 0);
    module.m_BurstCount = 1;
    module.burstMinCounts[0] = module.burstMaxCounts[0] = 30;
    // Equal bounds still draw once.
    EmissionState state;
    state.random.SetSeed(7);
    EXPECT_EQ(module.CountBursts(state, 0, 1), 30u);
    EXPECT_EQ(state.random.Get(), NthOutput(7, 1));

    // Bounds written the wrong way round at run time: 10 − (draw mod 4).
    module.burstMinCounts[0] = 10;
    module.burstMaxCounts[0] = 5;
    bool seen[11] = {};
    for (int i = 0; i < 200; ++i)
    {
        const uint64_t count = module.CountBursts(state, 0, 1);
        ASSERT_GE(count, 7u);
        ASSERT_LE(count, 10u);
        seen[count] = true;
    }
    EXPECT_TRUE(seen[7] && seen[8] && seen[9] && seen[10]);

    // One apart the wrong way round: the minimum, nothing drawn.
    module.burstMaxCounts[0] = 9;
    state.random.SetSeed(3);
    EXPECT_EQ(module.CountBursts(state, 0, 1), 10u);
    EXPECT_EQ(state.random.Get(), NthOutput(3, 0));

    // A burst count written beyond the table reads only its four entries; huge bounds neither wrap
    // nor go negative.
    module.m_BurstCount = 1000;
    for (int i = 0; i < EmissionModule::kMaxBursts; ++i)
    {
        module.burstTimes[i] = 0;
        module.burstMinCounts[i] = std::numeric_limits<int32_t>::max();
        module.burstMaxCounts[i] = std::numeric_limits<int32_t>::max();
    }
    EXPECT_EQ(module.CountBursts(state, 0, 1), 4u * uint64_t(std::numeric_limits<int32_t>::max()));
    module.burstMinCounts[0] = -50;
    module.burstMaxCounts[0] = -50;
    EXPECT_EQ(module.CountBursts(state, 0, 1), 3u * uint64_t(std::numeric_limits<int32_t>::max()));
    module.burstMinCounts[1] = 0;
    module.burstMaxCounts[1] = std::numeric_limits<int32_t>::max();
    EXPECT_LE(module.CountBursts(state, 0, 1), 3u * uint64_t(std::numeric_limits<int32_t>::max()));
}

TEST(EmissionCounts, DistanceCountsFollowTheEmitterAndDrawOnlyWithARate)
{
    EmissionModule module;
    SetRate(module, 0);
    EmissionState state;
    state.random.SetSeed(5);
    state.accumulator = 0.25f;
    EXPECT_EQ(module.CountOverDistance(state, Vector3f(3, 4, 0), 0, 1, 5), 0u);
    EXPECT_EQ(state.accumulator, 0.25f);
    EXPECT_EQ(state.random.Get(), NthOutput(5, 0));

    module.rateOverDistance.scalar = 2;
    module.rateOverDistance.BuildOptimized();
    EXPECT_EQ(module.CountOverDistance(state, Vector3f(0, 0, 0), 0, 1, 5), 0u);
    EXPECT_EQ(state.spacing, 1.0f);
    EXPECT_FLOAT_EQ(state.accumulator, 0.25f);
    // 5 units at 2 per unit over half a second.
    EXPECT_EQ(module.CountOverDistance(state, Vector3f(3, 4, 0), 0, 0.5f, 5), 5u);
    EXPECT_FLOAT_EQ(state.spacing, 0.2f);
    EXPECT_FLOAT_EQ(state.accumulator, 0.25f);
}

TEST(EmissionCounts, HugeAndBrokenRatesSaturateOrEmitNothing)
{
    struct Case
    {
        float rate;
        bool saturates;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::max(), true},
        {std::numeric_limits<float>::infinity(), true},
        {std::numeric_limits<float>::quiet_NaN(), false},
        {-5, false},
    };
    for (const Case& c : cases)
    {
        EmissionModule module;
        SetRate(module, c.rate);
        EmissionState state;
        uint64_t rateCount = 0;
        const uint64_t total = module.CountOverTime(state, rateCount, 0, 1, 5);
        EXPECT_EQ(total, rateCount);
        if (c.saturates)
            EXPECT_GT(rateCount, uint64_t(1) << 60) << c.rate;
        else
            EXPECT_EQ(rateCount, 0u) << c.rate;
        EXPECT_EQ(state.accumulator, 0) << c.rate;
        EXPECT_GE(state.spacing, 0) << c.rate;
        // The next step still counts sensibly.
        EXPECT_EQ(module.CountOverTime(state, rateCount, 1, 2, 5), rateCount);
        EXPECT_EQ(state.accumulator, 0) << c.rate;
    }
}
