#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;

// Salts of each module's place between its two curves or constants.
inline constexpr uint32_t kRotationRandomSalt = 0x6AED452Eu;
inline constexpr uint32_t kRotationBySpeedRandomSalt = 0xDEC4AEA1u;

// +1, or −1 for the share of particles the main module's randomizeRotationDirection picks: the start
// rotation's sign, so a particle turns one way by lifetime and by speed alike.
float RotationDirection(uint32_t seed, float randomizeShare);

// Spins particles over their normalized age, about z alone or about each axis.
class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "RotationModule"; }
    void ResetToDefaults();
    // Adds the curves at each particle's normalized age, in its direction, to the angular velocity of
    // particles [first, end); z alone without separate axes. A buffer without angular velocity is left.
    void Update(ParticleBuffer& particles, float randomizeShare, size_t first, size_t end) const;
    // For particles created with part of their life gone: turns each by the curves' integral over it.
    void ApplyAtBirth(ParticleBuffer& particles, float randomizeShare) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(x, "x");
            transfer.Transfer(y, "y");
            transfer.Transfer(curve, "curve");
            transfer.Transfer(separateAxes, "separateAxes");
            transfer.Align();
        }
    }

    MinMaxCurve x;
    MinMaxCurve y;
    // About z, the only axis without separate axes.
    MinMaxCurve curve;
    bool separateAxes = false;
};

// Spins particles by their speed, mapped from range.x..range.y to curve time 0..1.
class RotationBySpeedModule : public ParticleSystemModule
{
public:
    RotationBySpeedModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    void ResetToDefaults();
    // Keeps the range's end above its start.
    void CheckConsistency();
    // As the rotation over lifetime, with the curves read at each particle's speed mapped by range.
    void Update(ParticleBuffer& particles, float randomizeShare, size_t first, size_t end) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(x, "x");
            transfer.Transfer(y, "y");
            transfer.Transfer(curve, "curve");
            transfer.Transfer(separateAxes, "separateAxes");
            transfer.Align();
            transfer.Transfer(range, "range");
        }
    }

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve curve;
    bool separateAxes = false;
    Vector2f range{0, 1};
};
