#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"

class Transform;

// Where a system simulates its particles; stored, so the values are fixed.
enum ParticleSimulationSpace : int32_t
{
    kParticleSimulationLocal = 0,
    kParticleSimulationWorld = 1,
    kParticleSimulationCustom = 2,
};

// Where the system's scale comes from; stored, so the values are fixed.
enum ParticleScalingMode : int32_t
{
    // The emitter's whole world scale.
    kParticleScalingHierarchy = 0,
    // Only the emitter's own local scale.
    kParticleScalingLocal = 1,
    // The world scale shapes the emission only.
    kParticleScalingShape = 2,
};

// The particle system's own serialized settings beside its modules: duration, looping, start delay,
// simulation space and random seed. Transferred inside the system's transfer, whose stored version
// decides the upgrades of older data (ParticleSystemMainSettingsTransfer.h).
struct ParticleSystemMainSettings
{
    MinMaxCurve startDelay;
    float lengthInSec = 5.0f;
    float simulationSpeed = 1.0f;
    uint32_t randomSeed = 0;
    bool autoRandomSeed = true;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    ParticleSimulationSpace moveWithTransform = kParticleSimulationLocal;
    int32_t scalingMode = 1;
    PPtr<Transform> moveWithCustomTransform;

    ParticleSystemMainSettings() { ResetToDefaults(); }

    // The defaults; the custom transform is left as it is.
    void ResetToDefaults();
    // The clamps every transfer ends with.
    void CheckConsistency();
};
