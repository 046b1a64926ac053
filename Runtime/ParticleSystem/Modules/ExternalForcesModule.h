#pragma once
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// Lets the scene's wind zones push particles, scaled by one factor.
class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    void ResetToDefaults()
    {
        enabled = false;
        multiplier = 1;
    }
    // Pushes particles [first, end) by every zone of the state's snapshot, scaled by multiplier.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, const float steps[4]) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(multiplier, "multiplier");
        }
    }

    float multiplier = 1;
};

// The frame's snapshot of the active wind zones: counted and allocated with the time (seconds since the
// scene loaded), filled in list order, freed once the system's update is complete. Main thread.
void PrepareWindZones(ParticleSystemState& state, float time);
void CaptureWindZones(ParticleSystemState& state);
void ReleaseWindZones(ParticleSystemState& state);
// mainStrength × (pulseMagnitude × (cos a + cos 0.375a + cos 0.05a) × 0.333 + 1), a = time·π·pulseFrequency.
float PulsedWindStrength(float mainStrength, float pulseMagnitude, float pulseFrequency, float time);
