#pragma once
#include <type_traits>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

// Scales particles over their normalized age, on every axis or per axis.
class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "SizeModule"; }
    void ResetToDefaults();
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(curve, "curve");
            transfer.Transfer(y, "y");
            transfer.Transfer(z, "z");
            transfer.Transfer(separateAxes, "separateAxes");
            transfer.Align();
        }
    }

    MinMaxCurve curve;
    MinMaxCurve y;
    MinMaxCurve z;
    bool separateAxes = false;
};

// Scales particles by their speed, mapped from range.x..range.y to curve time 0..1.
class SizeBySpeedModule : public ParticleSystemModule
{
public:
    SizeBySpeedModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    void ResetToDefaults();
    // Keeps the range's start below its end.
    void CheckConsistency();
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(curve, "curve");
            transfer.Transfer(y, "y");
            transfer.Transfer(z, "z");
            transfer.Transfer(range, "range");
            transfer.Transfer(separateAxes, "separateAxes");
            transfer.Align();
        }
    }

    MinMaxCurve curve;
    MinMaxCurve y;
    MinMaxCurve z;
    Vector2f range{0, 1};
    bool separateAxes = false;
};
