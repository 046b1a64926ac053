#pragma once
#include <type_traits>

#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"
#include "Runtime/Transfer/TransferFunctions.h"
#include "Runtime/Transform/Transform.h"

// The main settings as the particle system's transfer stores them, directly inside the system's own
// field: the converting read asks that field's stored version. Version 1 kept the start delay as a
// float and had no scaling mode, version 4 and earlier the simulation space as a world-space bool
// (true meaning local), version 3 and earlier no automatic seed switch, which a stored seed implied.
template <class TransferFunction>
void TransferParticleSystemMainSettings(ParticleSystemMainSettings& settings, TransferFunction& transfer)
{
    constexpr bool kConverting = std::is_same_v<TransferFunction, SafeReadTransfer>;
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.Transfer(settings.moveWithCustomTransform, "moveWithCustomTransform");
        return;
    }
    transfer.Transfer(settings.lengthInSec, "lengthInSec");
    transfer.Transfer(settings.simulationSpeed, "simulationSpeed");
    transfer.Transfer(settings.looping, "looping");
    transfer.Transfer(settings.prewarm, "prewarm");
    transfer.Transfer(settings.playOnAwake, "playOnAwake");
    transfer.Transfer(settings.autoRandomSeed, "autoRandomSeed");
    transfer.Align();

    bool oldDelay = false;
    bool oldSpace = false;
    bool oldSeed = false;
    if constexpr (kConverting)
    {
        oldDelay = transfer.IsStoredVersionAtMost(1);
        oldSpace = transfer.IsStoredVersionAtMost(4);
        oldSeed = transfer.IsStoredVersionAtMost(3);
    }
    if (oldDelay)
    {
        float delay = settings.startDelay.scalar;
        transfer.Transfer(delay, "startDelay");
        settings.startDelay.minMaxState = kMinMaxCurveConstant;
        settings.startDelay.scalar = delay;
        settings.startDelay.BuildOptimized();
    }
    else
        transfer.Transfer(settings.startDelay, "startDelay");
    transfer.Align();

    if (oldSpace)
    {
        bool local = settings.moveWithTransform == kParticleSimulationLocal;
        transfer.Transfer(local, "moveWithTransform");
        settings.moveWithTransform = local ? kParticleSimulationLocal : kParticleSimulationWorld;
    }
    else
    {
        int32_t space = settings.moveWithTransform;
        transfer.Transfer(space, "moveWithTransform");
        settings.moveWithTransform = static_cast<ParticleSimulationSpace>(space);
    }
    transfer.Align();

    transfer.Transfer(settings.moveWithCustomTransform, "moveWithCustomTransform");
    if (oldDelay)
        settings.scalingMode = 2;
    else
        transfer.Transfer(settings.scalingMode, "scalingMode");
    int32_t seed = oldSeed ? 0 : static_cast<int32_t>(settings.randomSeed);
    transfer.Transfer(seed, "randomSeed");
    settings.randomSeed = static_cast<uint32_t>(seed);
    if (oldSeed)
        settings.autoRandomSeed = settings.randomSeed == 0;
    settings.CheckConsistency();
}
