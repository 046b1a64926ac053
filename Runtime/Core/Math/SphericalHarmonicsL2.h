#pragma once
#include <cstddef>
#include <type_traits>

#include "Runtime/Core/Math/Vector3.h"

// Second-order spherical harmonics of a light probe: nine coefficients for each of red, green and
// blue, channel-major, as serialized for SphericalHarmonicsL2.
struct SphericalHarmonicsL2
{
    static constexpr int kCoefficients = 9;
    static constexpr int kChannels = 3;
    static constexpr int kFloats = kCoefficients * kChannels;

    float sh[kFloats];

    float& Get(int channel, int coefficient) { return sh[channel * kCoefficients + coefficient]; }
    float Get(int channel, int coefficient) const { return sh[channel * kCoefficients + coefficient]; }

    void Clear();
    void Add(const SphericalHarmonicsL2& other);
    void AddWeighted(const SphericalHarmonicsL2& other, float weight);
    // Constant light of the colour (red, green, blue) from every direction.
    void AddAmbient(float red, float green, float blue);
    // Light of the colour (red, green, blue) arriving from the unit vector direction.
    void AddDirectionalLight(const Vector3f& direction, float red, float green, float blue);
};

static_assert(std::is_standard_layout_v<SphericalHarmonicsL2>);
static_assert(sizeof(SphericalHarmonicsL2) == 108 && offsetof(SphericalHarmonicsL2, sh) == 0);
