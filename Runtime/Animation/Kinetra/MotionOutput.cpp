#include "Runtime/Animation/Kinetra/MotionOutput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
void InitMotionOutput(MotionOutput& output)
{
    output = MotionOutput{};
}

void AngularVelocityFromDeltaRotation(MotionOutput& output, math::float4 rotation)
{
    const math::float4 n = math::QuatNormalize(rotation);
    const float r = math::Length3(n);
    math::float4 vector{0, 0, 0, 0};
    if (r != 0)
    {
        const float argument = r / std::sqrt(std::max(1 - r * r, 0.0f));
        const float half = argument > 1 ? std::numbers::pi_v<float> / 2 - std::atan(1 / argument) : std::atan(argument);
        vector = math::float4{n.x, n.y, n.z, 0} * (2 * half / r);
    }
    output.m_AngularVelocity = output.m_DT == 0 ? math::float4{0, 0, 0, 0} : vector * (1 / output.m_DT);
}
} // namespace kinetra
