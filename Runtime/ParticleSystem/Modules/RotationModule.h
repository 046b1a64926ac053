#pragma once
#include <type_traits>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

// Spins particles over their normalized age, about z alone or about each axis.
class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "RotationModule"; }
    void ResetToDefaults();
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
