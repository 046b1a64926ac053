#include "Runtime/ParticleSystem/Values/CurveCubic.h"

#include <algorithm>
#include <cmath>

CurveCubic CurveCubic::FromKeys(const Keyframe& from, const Keyframe& to)
{
    if (std::isinf(from.outSlope) || std::isinf(to.inSlope))
        return Constant(from.value);
    const float dt = std::max(to.time - from.time, 1e-4f);
    const float dv = to.value - from.value;
    const float m0 = from.outSlope;
    const float m1 = to.inSlope;
    CurveCubic cubic;
    cubic.a = (m0 * dt + m1 * dt - 2 * dv) / (dt * dt * dt);
    cubic.b = (3 * dv - 2 * m0 * dt - m1 * dt) / (dt * dt);
    cubic.c = m0;
    cubic.d = from.value;
    return cubic;
}
