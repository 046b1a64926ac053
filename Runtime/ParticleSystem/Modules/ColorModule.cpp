#include "Runtime/ParticleSystem/Modules/ColorModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/GradientColorKernels.h"
#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

void ColorModule::ResetToDefaults()
{
    enabled = false;
    ResetToGradient(gradient);
}

void ColorBySpeedModule::ResetToDefaults()
{
    enabled = false;
    ResetToGradient(gradient);
    range = Vector2f(0, 1);
}

void ColorBySpeedModule::Validate()
{
    range.x = std::min(range.x, range.y - 0.001f);
}

namespace
{
uint8_t& Channel(ColorRGBA32& color, int channel)
{
    return channel == 0 ? color.r : channel == 1 ? color.g : channel == 2 ? color.b : color.a;
}

ColorRGBA32 MultiplySingle(const ColorRGBA32& c, const ColorRGBA32& g)
{
    auto channel = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((uint32_t(x) * (uint32_t(y) + 1)) >> 8); };
    return {channel(c.r, g.r), channel(c.g, g.g), channel(c.b, g.b), channel(c.a, g.a)};
}

void RunKernel(ParticleGradientTimeSource source, const MinMaxGradient& gradient, float rangeMin, float rangeMax,
               const ParticleBuffer& particles, ColorRGBA32* colors)
{
    ParticleGradientKernelData data;
    PrepareGradientKernelData(gradient, rangeMin, rangeMax, data);
    SelectGradientColorKernel(source, gradient)(particles, colors, data);
}
} // namespace

float ReadGradientChannel(const MinMaxGradient& gradient, int index)
{
    if (index < 0 || index > 7)
        return 0;
    ColorRGBA32 color = index < 4 ? gradient.minColor : gradient.maxColor;
    return static_cast<float>(Channel(color, index & 3));
}

void WriteGradientChannel(MinMaxGradient& gradient, int index, float value)
{
    if (index < 0 || index > 7)
        return;
    // Truncated toward zero and held to a byte: 300 stores 255 and −1 stores 0 (a wrap would turn 300
    // into a dim 44). The clamp runs in float, so no value reaches an out-of-range conversion; NaN stores 0.
    const float held = std::clamp(std::trunc(value), 0.0f, 255.0f);
    const uint8_t byte = held == held ? static_cast<uint8_t>(held) : 0;
    Channel(index < 4 ? gradient.minColor : gradient.maxColor, index & 3) = byte;
}

void ColorModule::Update(const ParticleBuffer& particles, ColorRGBA32* colors) const
{
    RunKernel(kParticleGradientByAge, gradient, 0, 1, particles, colors);
}

ColorRGBA32 ColorModule::GetParticleColor(const ParticleRecord& particle, ColorRGBA32& color) const
{
    const float life = particle.startLifetime;
    const float t = life != 0 ? (life - particle.remainingLifetime) / life : 0.0f;
    const ColorRGBA32 g = gradient.Evaluate(t, ParticleRandom01(particle.randomSeed, kColorOverLifetimeRandomSalt));
    color = MultiplySingle(color, g);
    return g;
}

void ColorBySpeedModule::Update(const ParticleBuffer& particles, ColorRGBA32* colors) const
{
    RunKernel(kParticleGradientBySpeed, gradient, range.x, range.y, particles, colors);
}

ColorRGBA32 ColorBySpeedModule::GetParticleColor(const ParticleRecord& particle, ColorRGBA32& color) const
{
    const float t = ComputeSpeedRemap(range.x, range.y).Map(Magnitude(particle.velocity + particle.animatedVelocity));
    const ColorRGBA32 g = gradient.Evaluate(t, ParticleRandom01(particle.randomSeed, kColorBySpeedRandomSalt));
    color = MultiplySingle(color, g);
    return g;
}
