#include "Runtime/Core/Math/ColorConversion.h"

#include <cmath>

namespace colorconversiondetail
{
uint8_t ChannelToByte(float channel)
{
    // Written so that a NaN fails both comparisons and lands on 0.
    float clamped = channel > 0.0f ? channel : 0.0f;
    clamped = clamped < 1.0f ? clamped : 1.0f;
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}
} // namespace colorconversiondetail

ColorRGBA32 ColorRGBA32FromColorRGBAf(const ColorRGBAf& color)
{
    using colorconversiondetail::ChannelToByte;
    return ColorRGBA32(ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b), ChannelToByte(color.a));
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    if (value == 1.0f)
        return 1.0f;
    return std::pow(value, 2.2f);
}

float LinearToGammaSpace(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return 1.055f * std::pow(value, 0.41666667f) - 0.055f;
    if (value == 1.0f)
        return 1.0f;
    return std::pow(value, 0.45454547f);
}
