#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/EmissionState.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

// How many particles a system emits: a rate over cycle time, a rate over distance travelled, and up to
// four bursts at fixed times in the cycle.
class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxBursts = 4;
    static constexpr int kVersion = 3;

    EmissionModule();

    static const char* GetTypeString() { return "EmissionModule"; }
    void ResetToDefaults();
    // The clamps every load ends with.
    void Validate();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // The particles of a step from cycle time t0 to t1 (a t1 below t0 wrapped the cycle once): the
    // rate part, spread over the step by state.spacing, goes to rateCount; the result adds the bursts.
    uint64_t CountOverTime(EmissionState& state, uint64_t& rateCount, float t0, float t1, float duration) const;
    // The summed counts of the bursts with from <= time < to.
    uint64_t CountBursts(EmissionState& state, float from, float to) const;
    // The particles for the distance an emitter at velocity covers in stepLength, the rate read at
    // cycle time t.
    uint64_t CountOverDistance(EmissionState& state, const Vector3f& velocity, float t, float stepLength,
                               float duration) const;

    MinMaxCurve rateOverTime;
    MinMaxCurve rateOverDistance;
    float burstTimes[kMaxBursts];
    int32_t burstMinCounts[kMaxBursts];
    int32_t burstMaxCounts[kMaxBursts];
    int32_t m_BurstCount;

private:
    template <class TransferFunction> void UpgradeSingleRate(TransferFunction& transfer);
};

template <class TransferFunction> void EmissionModule::Transfer(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        return;
    else
    {
        static const char* const kMinNames[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
        static const char* const kMaxNames[kMaxBursts] = {"cntmax0", "cntmax1", "cntmax2", "cntmax3"};
        static const char* const kTimeNames[kMaxBursts] = {"time0", "time1", "time2", "time3"};
        transfer.SetFieldVersion(kVersion);
        TransferEnabled(transfer);
        transfer.Transfer(rateOverTime, "rateOverTime");
        transfer.Transfer(rateOverDistance, "rateOverDistance");
        for (int i = 0; i < kMaxBursts; ++i)
            transfer.Transfer(burstMinCounts[i], kMinNames[i]);
        for (int i = 0; i < kMaxBursts; ++i)
            transfer.Transfer(burstMaxCounts[i], kMaxNames[i]);
        for (int i = 0; i < kMaxBursts; ++i)
            transfer.Transfer(burstTimes[i], kTimeNames[i]);
        transfer.Transfer(m_BurstCount, "m_BurstCount");
        transfer.Align();
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            // Version 1 had one count per burst.
            if (transfer.IsStoredVersionAtMost(1))
                for (int i = 0; i < kMaxBursts; ++i)
                    burstMaxCounts[i] = burstMinCounts[i];
            if (transfer.IsStoredVersionAtMost(2))
                UpgradeSingleRate(transfer);
        }
    }
}

// Version 2 and earlier stored one "rate" and whether it counted by time or by distance; a distance
// rate had no bursts.
template <class TransferFunction> void EmissionModule::UpgradeSingleRate(TransferFunction& transfer)
{
    int32_t type = 0;
    transfer.Transfer(type, "m_Type");
    MinMaxCurve& rate = type != 0 ? rateOverDistance : rateOverTime;
    MinMaxCurve& other = type != 0 ? rateOverTime : rateOverDistance;
    transfer.Transfer(rate, "rate");
    other.scalar = 0;
    other.BuildOptimized();
    if (type != 0)
        m_BurstCount = 0;
}
