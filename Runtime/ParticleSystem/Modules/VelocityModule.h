#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

// Salt of a particle's three places between the two curves or constants, one per axis.
inline constexpr uint32_t kVelocityRandomSalt = 3774601268u;

// A velocity over each particle's life, added to the one it was born with.
class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "VelocityModule"; }
    void ResetToDefaults();
    // Adds the curves' velocity at each particle's normalized age to the animated velocity of particles
    // [first, end), first a multiple of 4; a local-space velocity of a world system turns with it.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end) const;
    // For particles created with part of their life gone: moves each by the curves' integral over that
    // part, and gives it the velocity of its age.
    void ApplyAtBirth(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                      ParticleBuffer& particles) const;
    // The box the curves can carry a particle by over duration; a world-space box goes through matrix.
    void GetVelocityBounds(Vector3f& outMin, Vector3f& outMax, const Matrix4x4f& matrix, float duration) const;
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
