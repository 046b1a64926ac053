#pragma once
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystem/Values/Random4.h"

// A constant, curved or random acceleration over each particle's life, in local or world axes.
class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "ForceModule"; }
    // Keeps the switch: a reset system keeps its force module on or off.
    void ResetToDefaults();
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
            return;
        else
        {
            TransferEnabled(transfer);
            transfer.Transfer(x, "x");
            transfer.Transfer(y, "y");
            transfer.Transfer(z, "z");
            transfer.Transfer(inWorldSpace, "inWorldSpace");
            transfer.Transfer(randomizePerFrame, "randomizePerFrame");
            transfer.Align();
        }
    }

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    // Not stored; the system seeds it from its random seed whenever it restarts.
    Random4 random;
};
