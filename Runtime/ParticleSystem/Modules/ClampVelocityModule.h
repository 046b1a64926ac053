#pragma once
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// Salt of a particle's place between the two curves or constants of each limit.
inline constexpr uint32_t kClampVelocityRandomSalt = 322376503u;

// Limits particle speed per axis or in magnitude, removing a share of the excess.
class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    void ResetToDefaults();
    void Validate();
    // Limits the total velocity of particles [first, end), first a multiple of 4, writing the result less
    // the animated velocity back into velocity.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, const float steps[4]) const;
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
            transfer.Transfer(magnitude, "magnitude");
            transfer.Transfer(separateAxis, "separateAxis");
            transfer.Transfer(inWorldSpace, "inWorldSpace");
            transfer.Align();
            transfer.Transfer(dampen, "dampen");
        }
    }

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    MinMaxCurve magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    // The share of the excess speed removed per 1/30 s.
    float dampen = 1;
};
