#pragma once
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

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
