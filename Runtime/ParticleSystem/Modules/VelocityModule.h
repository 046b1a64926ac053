#pragma once
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

// A velocity over each particle's life, added to the one it was born with.
class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "VelocityModule"; }
    void ResetToDefaults();
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(x, "x");
            transfer.Transfer(y, "y");
            transfer.Transfer(z, "z");
            transfer.Transfer(inWorldSpace, "inWorldSpace");
            transfer.Align();
        }
    }

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
};
