#include "Runtime/Core/Math/ColorConversion.h"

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
