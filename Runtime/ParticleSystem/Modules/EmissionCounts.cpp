#include <algorithm>
#include <cstdint>

#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
// Far beyond any particle limit, and small enough that adding the bursts cannot wrap.
constexpr uint64_t kMaxRateCount = uint64_t(1) << 62;

float NextFloat(EmissionState& state)
{
    return ParticleRandomToFloat(state.random.Get());
}

// Takes the whole particles of amount plus the carried fraction and keeps the rest. A huge or
// infinite amount saturates and carries nothing, since the float to integer conversion would be
// undefined and the fraction meaningless.
uint64_t TakeWholeParticles(EmissionState& state, float amount)
{
    const float total = amount + state.accumulator;
    uint64_t count = 0;
    if (!(total > 0))
        state.accumulator = 0;
    else if (total >= static_cast<float>(kMaxRateCount))
    {
        count = kMaxRateCount;
        state.accumulator = 0;
    }
    else
    {
        count = static_cast<uint64_t>(total);
        state.accumulator = total - static_cast<float>(count);
    }
    state.spacing = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    return count;
}
} // namespace

uint64_t EmissionModule::CountOverTime(EmissionState& state, uint64_t& rateCount, float t0, float t1,
                                       float duration) const
{
    const float r = NextFloat(state);
    const float a = std::max(t0, 0.0f);
    const float b = std::max(t1, 0.0f);
    float amount = 0;
    if (rateOverTime.scalar > 0)
    {
        float end = b;
        if (b < a)
        {
            amount = b * std::max(rateOverTime.Evaluate(b / duration, r), 0.0f);
            end = duration;
        }
        amount += (end - a) * std::max(rateOverTime.Evaluate(end / duration, r), 0.0f);
    }
    uint64_t bursts = 0;
    float upper = b;
    if (b < a)
    {
        bursts = CountBursts(state, 0, b);
        // A burst at the very end of the cycle still fires on the wrap.
        upper = duration + 0.0001f;
    }
    bursts += CountBursts(state, a, upper);
    rateCount = TakeWholeParticles(state, amount);
    return rateCount + bursts;
}

uint64_t EmissionModule::CountBursts(EmissionState& state, float from, float to) const
{
    // A count written at run time is not validated; the table has four entries.
    const int bursts = std::clamp(m_BurstCount, 0, int32_t(kMaxBursts));
    uint64_t total = 0;
    for (int i = 0; i < bursts; ++i)
    {
        if (!(from <= burstTimes[i] && burstTimes[i] < to))
            continue;
        const int64_t lo = burstMinCounts[i];
        const int64_t hi = burstMaxCounts[i];
        int64_t count = lo;
        if (lo <= hi)
            count = lo + static_cast<int64_t>(state.random.Get() % static_cast<uint64_t>(hi - lo + 1));
        else if (hi + 1 < lo)
            count = lo - static_cast<int64_t>(state.random.Get() % static_cast<uint64_t>(lo - hi - 1));
        // Counts written at run time may be negative; a burst never takes particles away.
        total += static_cast<uint64_t>(std::max<int64_t>(count, 0));
    }
    return total;
}

uint64_t EmissionModule::CountOverDistance(EmissionState& state, const Vector3f& velocity, float t, float stepLength,
                                           float duration) const
{
    if (rateOverDistance.scalar == 0)
        return 0;
    const float r = NextFloat(state);
    const float rate = rateOverDistance.Evaluate(t / duration, r);
    return TakeWholeParticles(state, std::max(rate, 0.0f) * stepLength * Magnitude(velocity));
}
