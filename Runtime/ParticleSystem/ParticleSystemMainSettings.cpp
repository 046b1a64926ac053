#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

void ParticleSystemMainSettings::ResetToDefaults()
{
    lengthInSec = 5.0f;
    simulationSpeed = 1.0f;
    randomSeed = 0;
    autoRandomSeed = true;
    looping = true;
    prewarm = false;
    playOnAwake = true;
    moveWithTransform = kParticleSimulationLocal;
    scalingMode = 1;
    ResetToConstant(startDelay, 0.0f);
}

void ParticleSystemMainSettings::CheckConsistency()
{
    lengthInSec = std::clamp(lengthInSec, 0.1f, 100000.0f);
    startDelay.scalar = std::max(startDelay.scalar, 0.0f);
    startDelay.BuildOptimized();
    simulationSpeed = std::clamp(simulationSpeed, 0.0f, 100.0f);
    if (!looping)
        prewarm = false;
    // A prewarmed loop is already running when it starts.
    if (looping && prewarm)
        ResetToConstant(startDelay, 0.0f);
}
