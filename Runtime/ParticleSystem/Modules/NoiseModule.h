#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

// Pushes particles through a scrolling noise field of one to four octaves.
class NoiseModule : public ParticleSystemModule
{
public:
    NoiseModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "NoiseModule"; }
    void ResetToDefaults();
    void CheckConsistency();
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(strength, "strength");
            transfer.Transfer(strengthY, "strengthY");
            transfer.Transfer(strengthZ, "strengthZ");
            transfer.Transfer(separateAxes, "separateAxes");
            transfer.Align();
            transfer.Transfer(frequency, "frequency");
            transfer.Transfer(damping, "damping");
            transfer.Align();
            transfer.Transfer(octaves, "octaves");
            transfer.Transfer(octaveMultiplier, "octaveMultiplier");
            transfer.Transfer(octaveScale, "octaveScale");
            transfer.Transfer(quality, "quality");
            transfer.Transfer(scrollSpeed, "scrollSpeed");
            transfer.Transfer(remap, "remap");
            transfer.Transfer(remapY, "remapY");
            transfer.Transfer(remapZ, "remapZ");
            transfer.Transfer(remapEnabled, "remapEnabled");
        }
    }

    MinMaxCurve strength;
    MinMaxCurve strengthY;
    MinMaxCurve strengthZ;
    bool separateAxes = false;
    float frequency = 0.5f;
    bool damping = true;
    int32_t octaves = 1;
    float octaveMultiplier = 0.5f;
    float octaveScale = 2;
    // 0 one-dimensional, 1 two-dimensional, 2 three-dimensional noise.
    int32_t quality = 2;
    MinMaxCurve scrollSpeed;
    MinMaxCurve remap;
    MinMaxCurve remapY;
    MinMaxCurve remapZ;
    bool remapEnabled = false;
};
