#include "Runtime/Graphics/BuiltinTextureContents.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace builtintextures
{
namespace
{
// The float 0x34000001: the step of the generator's 23 random bits.
constexpr float kRandomBitScale = 1.1920930e-7f;
constexpr float kTwoPi = 6.2831855f;
// One step above the float nearest 0.64, where the attenuation starts fading to 0.
constexpr float kAttenuationFadeStart = 0.64000005f;
constexpr float kAttenuationFadeLength = -0.36f;

XorShift128 s_RotationRandom;

float RoundHalfUp(float scaled)
{
    return scaled < 0.0f ? scaled - 0.99999994f : scaled;
}

void FillRGBA(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

float Saturate(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

float HaloValue(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const float halfWidth = float(width >> 1);
    const float halfHeight = float(height >> 1);
    const float dx = (float(x) - halfWidth + 0.5f) / halfWidth;
    const float dy = (float(y) - halfHeight + 0.5f) / halfHeight;
    return 1.0f - std::min(dx * dx + dy * dy, 1.0f);
}

float LinearToSRGB(float v)
{
    return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

float NHxRoughnessValue(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const float nh = std::pow(float(x) / float(width - 1), 0.25f);
    const float r = float(y) / (float(height) - 0.5f);
    const float exponent = 10.0f / std::log2((1.0f - r) * 0.968f + 0.03f);
    const float p = exponent * exponent * 0.25f;
    float v = std::pow(nh, p) * ((p + 2.0f) / kTwoPi) / 445.72195f;
    v = LinearToSRGB(Saturate(v));
    // The last column fades out towards no roughness.
    if (x >= width - 1 && r <= 0.05f)
        v *= r / 0.05f;
    return v;
}
} // namespace

uint8_t FloatToByte(float value)
{
    return uint8_t(int32_t(RoundHalfUp(value * 255.0f + 0.5f)));
}

uint16_t FloatToUnorm16(float value)
{
    return uint16_t(int32_t(RoundHalfUp(value * 65535.0f + 0.5f)));
}

uint32_t XorShift128::Next()
{
    const uint32_t t = m_X ^ (m_X << 11);
    m_X = m_Y;
    m_Y = m_Z;
    m_Z = m_W;
    m_W = m_W ^ (m_W >> 19) ^ t ^ (t >> 8);
    return m_W;
}

void FillNormalMap(uint8_t* pixel, int32_t, int32_t, int32_t, int32_t)
{
    FillRGBA(pixel, 127, 127, 255, 127);
}

void FillWhite(uint8_t* pixel, int32_t, int32_t, int32_t, int32_t)
{
    FillRGBA(pixel, 255, 255, 255, 255);
}

void FillBlack(uint8_t* pixel, int32_t, int32_t, int32_t, int32_t)
{
    FillRGBA(pixel, 0, 0, 0, 0);
}

void FillRed(uint8_t* pixel, int32_t, int32_t, int32_t, int32_t)
{
    FillRGBA(pixel, 255, 0, 0, 0);
}

void FillGrey(uint8_t* pixel, int32_t, int32_t, int32_t, int32_t)
{
    FillRGBA(pixel, 127, 127, 127, 127);
}

void FillDefault(uint8_t* pixel, int32_t, int32_t, int32_t, int32_t)
{
    FillRGBA(pixel, 128, 128, 128, 128);
}

void FillGrayscaleRamp(uint8_t* pixel, int32_t x, int32_t, int32_t, int32_t)
{
    const uint8_t value = uint8_t(x);
    FillRGBA(pixel, value, value, value, value);
}

void FillRandomRotation(uint8_t* pixel, int32_t, int32_t, int32_t, int32_t)
{
    const float angle = float(s_RotationRandom.Next() & 0x7FFFFFu) * kRandomBitScale * kTwoPi;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const uint8_t red = FloatToByte(Saturate(0.5f + 0.5f * c));
    FillRGBA(pixel, red, FloatToByte(Saturate(0.5f - 0.5f * s)), FloatToByte(Saturate(0.5f + 0.5f * s)), red);
}

void FillHalo(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height)
{
    *pixel = FloatToByte(HaloValue(x, y, width, height));
}

float LightAttenuation(float t)
{
    if (t < kAttenuationFadeStart)
        return 1.0f / (1.0f + 25.0f * t);
    if (t > 1.0f)
        return 0.0f;
    return 1.0f / (1.0f + 25.0f * t) * ((t - 0.64f) / kAttenuationFadeLength + 1.0f);
}

void FillAttenuation(uint8_t* pixel, int32_t x, int32_t, int32_t width, int32_t)
{
    *pixel = FloatToByte(LightAttenuation(float(x) / float(width)));
}

void FillAttenuation16(uint16_t* pixel, int32_t x, int32_t, int32_t width, int32_t)
{
    *pixel = FloatToUnorm16(LightAttenuation(float(x) / float(width)));
}

void FillNHxRoughness(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height)
{
    *pixel = FloatToByte(NHxRoughnessValue(x, y, width, height));
}

void FillNHxRoughness16(uint16_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height)
{
    *pixel = FloatToUnorm16(NHxRoughnessValue(x, y, width, height));
}

void FillDitherMasks(uint8_t* layers)
{
    // The order in which a layer's pixels light up; 9 lights in the upper half only.
    static constexpr uint8_t kThresholds[kDitherLayerBytes] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    for (int32_t i = 0; i < kDitherLayerCount / 2; ++i)
    {
        uint8_t* lower = layers + i * kDitherLayerBytes;
        uint8_t* upper = layers + (kDitherLayerCount - 1 - i) * kDitherLayerBytes;
        for (int32_t j = 0; j < kDitherLayerBytes; ++j)
        {
            lower[j] = kThresholds[j] < i ? 255 : 0;
            upper[j] = kThresholds[j] >= i ? 255 : 0;
        }
    }
}
} // namespace builtintextures
