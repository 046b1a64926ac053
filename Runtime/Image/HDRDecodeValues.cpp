#include "Runtime/Image/HDRDecodeValues.h"

#include "Runtime/Core/Math/ColorConversion.h"

namespace
{
// 2 and 5 to the power 2.2: the RGBM ranges as linear space sees them.
constexpr float kTwoToTheGamma = 4.5947938f;
constexpr float kFiveToTheGamma = 34.493244f;
} // namespace

Vector4f ComputeHDRDecodeValues(int32_t usageMode, bool linear)
{
    switch (usageMode)
    {
    case 1:
    case 7:
        return Vector4f(linear ? kTwoToTheGamma : 2.0f, 1.0f, 0.0f, 0.0f);
    case 2:
    case 5:
        return linear ? Vector4f(kFiveToTheGamma, 2.2f, 0.0f, 1.0f) : Vector4f(5.0f, 1.0f, 0.0f, 1.0f);
    case 4:
        return Vector4f(2.0f, 1.0f, -1.0f, 0.0f);
    default:
        return Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    }
}

Vector4f ComputeHDRDecodeValuesScaled(int32_t usageMode, bool linear, bool convert, float intensity)
{
    const float converted = convert ? GammaToLinearSpace(intensity) : intensity;
    switch (usageMode)
    {
    case 0:
        return Vector4f(converted, 1.0f, 0.0f, 0.0f);
    case 1:
    case 7:
        return Vector4f(linear ? GammaToLinearSpace(2.0f * intensity) : 2.0f * intensity, 1.0f, 0.0f, 0.0f);
    case 2:
    case 5:
        return linear ? Vector4f(GammaToLinearSpace(intensity) * kFiveToTheGamma, 2.2f, 0.0f, 1.0f)
                      : Vector4f(5.0f * converted, 1.0f, 0.0f, 1.0f);
    case 4:
        return Vector4f(2.0f, 1.0f, -1.0f, 0.0f);
    default:
        return Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    }
}
