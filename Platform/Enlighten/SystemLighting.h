#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "Platform/Enlighten/SolverLights.h"

namespace Enlighten
{
// A sample of a system's surface: where it is and which way it faces (unit length).
struct InputPoint
{
    float m_Position[3];
    float m_Normal[3];
};
static_assert(sizeof(InputPoint) == 6 * sizeof(float));

// The normalised distances (distance / range) at which the 16 entries of a light's falloff table hold
// the light's attenuation, from the end of the range to the light itself. Between two of them the
// attenuation is interpolated linearly.
extern const float kFalloffTableDistances[16];

// The light a system's points receive. This solve is a local one, and says so: a point sees every
// light unoccluded (no visibility) and no light travels from one point to another. A point gets, per
// channel:
//   direct   = sum over lights of colour x max(0, N . L), times the falloff over the range for point
//              and spot lights and the cone factor for spot lights (1 inside the inner angle, 0
//              outside the outer one, linear in the angle's cosine between);
//   ambient  = the mean of the environment cube's texels (0 without an environment);
//   output   = direct + ambient + the point's emission
//              + bounce scale x the system's mean albedo x the system's mean of (direct + ambient).
struct SolveInput
{
    std::span<const LightRecord> m_Lights;
    float m_Ambient[3] = {};
    float m_BounceScale = 0.0f;
};

// The mean colour of an environment cube's texels.
void EnvironmentMean(const EnvironmentRecord& environment, float (&mean)[3]);
// A light's direct contribution to a point, per channel.
void DirectLight(const LightRecord& light, const InputPoint& point, float (&light3)[3]);
// The light reaching a place from the light, without a facing term, and the unit direction towards the
// light; false when none arrives.
bool ArrivingLight(const LightRecord& light, const float (&position)[3], float (&light3)[3], float (&toLight)[3]);
// Spherical-harmonics coefficients a probe holds per channel: the nine of bands 0 to 2 in the order
// (0,0), (1,-1), (1,0), (1,1), (2,-2), (2,-1), (2,0), (2,1), (2,2), over x, y, z of the arriving
// direction; 27 floats per probe, red's nine, then green's, then blue's.
constexpr int kProbeCoefficients = 9;
constexpr int kProbeFloats = 3 * kProbeCoefficients;

// The real basis functions at a unit direction.
void EvaluateSHBasis(const float (&direction)[3], float (&basis)[kProbeCoefficients]);

// The light arriving at each probe (three floats of position each), projected on the basis: every
// light as light from its direction (colour, with falloff and cone, no facing term), the ambient as
// light arriving evenly from everywhere (its integral: only the first coefficient, ambient x 4 pi x
// Y(0,0)). Writes kProbeFloats floats per probe to the output.
void SolveProbeLighting(const SolveInput& input, std::span<const float> positions, float* output);

// Irradiance per point (three floats each) for the points with their albedo and emission (three floats
// per point each; either may be empty, meaning black).
void SolveSystemLighting(const SolveInput& input, std::span<const InputPoint> points, std::span<const float> albedo,
                         std::span<const float> emission, std::vector<float>& output);
} // namespace Enlighten
