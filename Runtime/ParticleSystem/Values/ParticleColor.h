#pragma once
#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

// Particle colour arithmetic is 8 bits per channel; these are its rounding rules.

// Stored colours are read from files: NaN, which the clamp would let through to an undefined
// conversion, is 0.
constexpr uint8_t ParticleColorChannelToByte(float value)
{
    return value == value ? static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f) : 0;
}

inline ColorRGBA32 ParticleColorToBytes(const ColorRGBAf& color)
{
    return {ParticleColorChannelToByte(color.r), ParticleColorChannelToByte(color.g),
            ParticleColorChannelToByte(color.b), ParticleColorChannelToByte(color.a)};
}

// c0 + (c1 − c0)·w8/256 per channel, rounded, for a weight w8 in 0..255.
inline ColorRGBA32 ParticleColorLerpByWeight(const ColorRGBA32& c0, const ColorRGBA32& c1, int w8)
{
    auto channel = [w8](uint8_t from, uint8_t to)
    { return static_cast<uint8_t>(static_cast<int16_t>(from + (((to - from) * w8 + 128) >> 8))); };
    return {channel(c0.r, c1.r), channel(c0.g, c1.g), channel(c0.b, c1.b), channel(c0.a, c1.a)};
}

// The weight of a random factor is taken in 1/255 steps, truncated.
inline ColorRGBA32 ParticleColorLerp(const ColorRGBA32& c0, const ColorRGBA32& c1, float r)
{
    return ParticleColorLerpByWeight(c0, c1, static_cast<int>(r * 255.0f));
}

// The exact x·y/255 for bytes.
inline uint8_t ParticleColorMultiplyChannel(uint8_t x, uint8_t y)
{
    const uint32_t product = uint32_t(x) * y + 128;
    return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

inline ColorRGBA32 ParticleColorMultiply(const ColorRGBA32& x, const ColorRGBA32& y)
{
    return {ParticleColorMultiplyChannel(x.r, y.r), ParticleColorMultiplyChannel(x.g, y.g),
            ParticleColorMultiplyChannel(x.b, y.b), ParticleColorMultiplyChannel(x.a, y.a)};
}
