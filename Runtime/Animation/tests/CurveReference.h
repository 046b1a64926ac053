#pragma once
#include <cmath>
#include <cstddef>

#include "Runtime/Core/Math/AnimationCurve.h"

// Curves the tests build from keys, and their values computed in double precision.
namespace curvereference
{
// One key of a test curve, in double precision for the reference.
struct Key
{
    double time;
    double value;
    double inSlope;
    double outSlope;
};

// The cubic Hermite segment between two keys, or the left value when a slope is infinite.
inline double Hermite(const Key& left, const Key& right, double t)
{
    if (std::isinf(left.outSlope) || std::isinf(right.inSlope))
        return left.value;
    const double dt = right.time - left.time;
    const double s = (t - left.time) / dt;
    const double s2 = s * s;
    const double s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * left.value + (s3 - 2 * s2 + s) * dt * left.outSlope +
           (-2 * s3 + 3 * s2) * right.value + (s3 - s2) * dt * right.inSlope;
}

template <size_t N> double Reference(const Key (&keys)[N], double t)
{
    size_t i = 0;
    while (i + 2 < N && t >= keys[i + 1].time)
        ++i;
    return t >= keys[N - 1].time ? keys[N - 1].value : Hermite(keys[i], keys[i + 1], t);
}

// A Vector3 curve whose axis carries keys and whose other axes hold rest.
template <size_t N> AnimationCurveVec3 OnAxis(const Key (&keys)[N], int axis, float rest)
{
    AnimationCurveVec3 curve;
    for (const Key& key : keys)
    {
        Vector3f value(rest, rest, rest), in(0, 0, 0), out(0, 0, 0);
        (&value.x)[axis] = float(key.value);
        (&in.x)[axis] = float(key.inSlope);
        (&out.x)[axis] = float(key.outSlope);
        curve.AddKey(KeyframeTpl<Vector3f>(float(key.time), value, in, out));
    }
    return curve;
}

template <size_t N> AnimationCurve Scalar(const Key (&keys)[N])
{
    AnimationCurve curve;
    for (const Key& key : keys)
        curve.AddKey(KeyframeTpl<float>(float(key.time), float(key.value), float(key.inSlope), float(key.outSlope)));
    return curve;
}

} // namespace curvereference
