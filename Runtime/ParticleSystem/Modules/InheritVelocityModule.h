#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// Salt of a particle's place between the two curves or constants.
inline constexpr uint32_t kInheritVelocityRandomSalt = 3401255u;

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
    // The birth share of particles [first, count) born at normalized cycle time t while the emitter
    // moved at emitterVelocity: a constant factor goes into velocity for good, a curve keeps the
    // velocity for the per-frame part to scale by age.
    void ApplyAtBirth(ParticleBuffer& particles, size_t first, const Vector3f& emitterVelocity, float t) const;
    // The per-frame share into animatedVelocity of particles [first, end); world simulation only.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end) const;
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
