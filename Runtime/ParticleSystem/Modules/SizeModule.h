#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;
struct ParticleRecord;

// Salts of a particle's place between the two curves or constants.
inline constexpr uint32_t kSizeOverLifetimeRandomSalt = 2368504881u;
inline constexpr uint32_t kSizeBySpeedRandomSalt = 0xF3857F6Fu;

// Scales particles over their normalized age, on every axis or per axis.
class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "SizeModule"; }
    void ResetToDefaults();
    // Multiplies the drawn sizes (one array per axis the buffer keeps; a null axis is skipped) by the
    // curves at each particle's normalized age; a negative value draws the particle at size 0.
    void ApplySizeOverLifetime(const ParticleBuffer& particles, float* sizeX, float* sizeY, float* sizeZ) const;
    // The same multiplier for one particle copied out of the buffer: sizes holds one value, or three
    // with threeAxes. A particle of no lifetime is read at age 0.
    void EvaluateParticleSize(const ParticleRecord& particle, bool threeAxes, float* sizes) const;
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
    // As the size over lifetime, with the curves read at each particle's speed mapped by range.
    void EvaluateSizes(const ParticleBuffer& particles, float* sizeX, float* sizeY, float* sizeZ) const;
    // The same multiplier for one particle copied out of the buffer, as SizeModule's.
    void EvaluateParticleSize(const ParticleRecord& particle, bool threeAxes, float* sizes) const;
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
