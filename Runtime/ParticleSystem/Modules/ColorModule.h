#pragma once
#include <type_traits>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradientTransfer.h"

// Tools show a field with this flag in one line.
inline constexpr uint32_t kParticleVectorFieldMetaFlag = 0x200000;

// Tints particles by a gradient over their normalized age.
class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "ColorModule"; }
    void ResetToDefaults();
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(gradient, "gradient");
        }
    }

    MinMaxGradient gradient;
};

// Tints particles by a gradient over their speed, mapped from range.x..range.y to 0..1.
class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    void ResetToDefaults();
    // Keeps the range's start below its end.
    void Validate();
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(gradient, "gradient");
            transfer.Transfer(range, "range", kParticleVectorFieldMetaFlag);
        }
    }

    MinMaxGradient gradient;
    Vector2f range{0, 1};
};
