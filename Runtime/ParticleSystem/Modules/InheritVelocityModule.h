#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

// Which emitter velocity a particle inherits; stored, so the values are fixed.
enum InheritVelocityMode : int32_t
{
    kInheritVelocityInitial = 0,
    kInheritVelocityCurrent = 1,
};

// Gives particles a share of their emitter's velocity, at birth or every frame.
class InheritVelocityModule : public ParticleSystemModule
{
public:
    InheritVelocityModule();

    static const char* GetTypeString() { return "InheritVelocityModule"; }
    // The curve keeps its mode and keys; only its scalar returns to 0.
    void ResetToDefaults();
    void Validate();
    // Older systems kept one inherit factor in the initial module; above 0 it becomes this module's
    // constant.
    void UpgradeFromLegacyFactor(float factor);
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
            return;
        else
        {
            TransferEnabled(transfer);
            int32_t mode = m_Mode;
            transfer.Transfer(mode, "m_Mode");
            m_Mode = static_cast<InheritVelocityMode>(mode);
            transfer.Transfer(m_Curve, "m_Curve");
        }
    }

    InheritVelocityMode m_Mode = kInheritVelocityInitial;
    MinMaxCurve m_Curve;
};
