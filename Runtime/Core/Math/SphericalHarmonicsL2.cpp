#include "Runtime/Core/Math/SphericalHarmonicsL2.h"

#include <algorithm>
#include <iterator>

namespace sphericalharmonicsdetail
{
// Convolution with the clamped cosine lobe and normalisation, one factor per basis function.
constexpr float kDirectionalFactors[SphericalHarmonicsL2::kCoefficients] = {
    0.282094777f,  -0.325734973f, 0.325734973f,  -0.325734973f, 0.273137093f,
    -0.273137093f, 0.0788478926f, -0.273137093f, 0.136568546f,
};
constexpr float kDirectionalIntensity = 2.95679307f;
} // namespace sphericalharmonicsdetail

void SphericalHarmonicsL2::Clear()
{
    std::fill(std::begin(sh), std::end(sh), 0.0f);
}

void SphericalHarmonicsL2::Add(const SphericalHarmonicsL2& other)
{
    for (int i = 0; i < kFloats; ++i)
        sh[i] += other.sh[i];
}

void SphericalHarmonicsL2::AddWeighted(const SphericalHarmonicsL2& other, float weight)
{
    for (int i = 0; i < kFloats; ++i)
        sh[i] += other.sh[i] * weight;
}

void SphericalHarmonicsL2::AddAmbient(float red, float green, float blue)
{
    Get(0, 0) += red;
    Get(1, 0) += green;
    Get(2, 0) += blue;
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3f& direction, float red, float green, float blue)
{
    const float x = direction.x, y = direction.y, z = direction.z;
    const float basis[kCoefficients] = {
        0.282094806f * 1.0f,
        0.488602519f * -y,
        0.488602519f * z,
        0.488602519f * -x,
        1.09254849f * (x * y),
        1.09254849f * (-y * z),
        0.946174681f * (z * z - 0.333333343f),
        1.09254849f * (-x * z),
        0.546274245f * (x * x - y * y),
    };
    const float colour[kChannels] = {red, green, blue};
    for (int channel = 0; channel < kChannels; ++channel)
    {
        const float intensity = sphericalharmonicsdetail::kDirectionalIntensity * colour[channel];
        for (int i = 0; i < kCoefficients; ++i)
            Get(channel, i) += basis[i] * sphericalharmonicsdetail::kDirectionalFactors[i] * intensity;
    }
}
