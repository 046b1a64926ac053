#pragma once
#include <type_traits>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradientTransfer.h"

class ParticleBuffer;
struct ParticleRecord;

// The eight colour bindings of a gradient: minColor r, g, b, a, then maxColor r, g, b, a, each the
// channel byte as a float. A write keeps the low 8 bits of the value truncated toward zero.
float ReadGradientChannel(const MinMaxGradient& gradient, int index);
void WriteGradientChannel(MinMaxGradient& gradient, int index, float value);

// Tools show a field with this flag in one line.
inline constexpr uint32_t kParticleVectorFieldMetaFlag = 0x200000;

// Tints particles by a gradient over their normalized age.
class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "ColorModule"; }
    void ResetToDefaults();
    // Multiplies every particle's colour in colors (the count rounded up to 4) by the gradient at its
    // normalized age.
    void Update(const ParticleBuffer& particles, ColorRGBA32* colors) const;
    // One particle's colour times the gradient, rounded as c·(g + 1) >> 8; returns the gradient colour.
    ColorRGBA32 GetParticleColor(const ParticleRecord& particle, ColorRGBA32& color) const;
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
    // As the colour over lifetime, with the gradient read at each particle's speed mapped by range.
    void Update(const ParticleBuffer& particles, ColorRGBA32* colors) const;
    ColorRGBA32 GetParticleColor(const ParticleRecord& particle, ColorRGBA32& color) const;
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
