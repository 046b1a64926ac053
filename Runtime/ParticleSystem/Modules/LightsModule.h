#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Math/Random.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;

// Gives a share of the particles a real-time light each, copied from one template light.
class LightsModule : public ParticleSystemModule
{
public:
    LightsModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "LightsModule"; }
    // Keeps the template light.
    void ResetToDefaults();
    void CheckConsistency();
    // Restarts the choice of lit particles: the generator from the system's seed, the even share from 0.
    void SeedRandom(uint32_t seed);
    // Decides which particles from first on carry a light: evenly, ratio at a time over the count new
    // ones with the remainder carried to the next call, or each at random with chance ratio.
    void MarkNewParticles(ParticleBuffer& particles, size_t first, size_t count);
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    float ratio = 0;
    bool randomDistribution = true;
    PPtr<Light> light;
    bool useParticleColor = true;
    bool sizeAffectsRange = true;
    bool alphaAffectsIntensity = true;
    MinMaxCurve rangeCurve;
    MinMaxCurve intensityCurve;
    int32_t maxLights = 20;
    // Not stored.
    Rand random;
    float ratioAccumulator = 0;
};

template <class TransferFunction> void LightsModule::Transfer(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        transfer.Transfer(light, "light");
    else
    {
        TransferEnabled(transfer);
        transfer.Transfer(ratio, "ratio");
        transfer.Transfer(light, "light");
        transfer.Transfer(randomDistribution, "randomDistribution");
        transfer.Transfer(useParticleColor, "color");
        transfer.Transfer(sizeAffectsRange, "range");
        transfer.Transfer(alphaAffectsIntensity, "intensity");
        transfer.Align();
        transfer.Transfer(rangeCurve, "rangeCurve");
        transfer.Transfer(intensityCurve, "intensityCurve");
        transfer.Transfer(maxLights, "maxLights");
    }
}
