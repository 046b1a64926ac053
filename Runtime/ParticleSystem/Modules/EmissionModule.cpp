#include "Runtime/ParticleSystem/Modules/EmissionModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

EmissionModule::EmissionModule() : ParticleSystemModule(false)
{
    ResetToDefaults();
}

void EmissionModule::ResetToDefaults()
{
    enabled = true;
    ResetToConstant(rateOverTime, 10);
    ResetToConstant(rateOverDistance, 0);
    for (int i = 0; i < kMaxBursts; ++i)
    {
        burstTimes[i] = 0;
        burstMinCounts[i] = 30;
        burstMaxCounts[i] = 30;
    }
    m_BurstCount = 0;
}

void EmissionModule::Validate()
{
    rateOverTime.scalar = std::max(rateOverTime.scalar, 0.0f);
    rateOverTime.BuildOptimized();
    rateOverDistance.scalar = std::max(rateOverDistance.scalar, 0.0f);
    rateOverDistance.BuildOptimized();
    // The table has four entries; a stored count beyond them would index past it.
    m_BurstCount = std::clamp(m_BurstCount, 0, int32_t(kMaxBursts));
    for (int i = 0; i < m_BurstCount; ++i)
    {
        // Also turns a NaN time into 0.
        burstTimes[i] = burstTimes[i] > 0 ? burstTimes[i] : 0;
        burstMinCounts[i] = std::max(burstMinCounts[i], 0);
        burstMaxCounts[i] = std::max(burstMaxCounts[i], burstMinCounts[i]);
    }
}
